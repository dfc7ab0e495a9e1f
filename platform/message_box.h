#pragma once
// Message boxes never block: the text goes to standard error and to the program's log,
// and the caller goes on as if the operator had confirmed it.
#include <functional>
#include <string>

// Where message-box texts are logged besides standard error (the program's log helper).
void SetMessageBoxLog(std::function<void(const std::string&)> log);
void ShowMessageBox(const std::string& text, const std::string& title);
