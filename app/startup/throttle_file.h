#pragma once
// "throttleset.txt": one line per detent entry, the entry times ten.
#include <string>

// Reads at most the table's 101 entries; missing lines leave their entries 0. A line beyond
// +-1e7 tenths is limited to that (and logged), the range a 32-bit float entry writes
// back unchanged.
void ReadThrottleFile(const std::string& path);
// Writes all 101 entries, each rounded down and with its sign; false when it cannot write.
bool WriteThrottleFile(const std::string& path);
