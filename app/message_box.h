#pragma once
// Message boxes never block: the text goes to standard error and the log at once, and the
// caller then acts as documented.
#include <string>

void ShowMessageBox(const std::string& text, const std::string& title);
