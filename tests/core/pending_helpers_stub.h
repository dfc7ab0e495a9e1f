#pragma once
// Test doubles for the log and the monotonic clock until their modules land.
#include <string>
#include <vector>

std::vector<std::string>& LoggedLines();
void SetFakeMonotonic(double seconds);
