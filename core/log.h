#pragma once
// The program log: one stamped line per event, written while the Log setting is on
// or when the caller forces the line.
#include <string>

void LogMsg(const std::string& text, bool force = false);
