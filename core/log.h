#pragma once
// The program log: one stamped line per event, written while the Log setting is on
// or when the caller forces the line.
#include <string_view>

void LogMsg(std::string_view text, bool force = false);
