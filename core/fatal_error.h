#pragma once
// The fatal-error message of the program: "Fatal Error: <text>" in a box titled "Fatal Error In
// Lumenfold". The box never blocks (standard error and the log); the caller then ends.
#include <string>

void FatalError(const std::string& message);
// Shows the fatal-error message and ends the program with exit code 1.
[[noreturn]] void EndWithFatalError(const std::string& message);
