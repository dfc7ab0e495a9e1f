/*
 * Holds one process-wide log callback in a function-local static and writes each message-box text
 * to standard error and, once a callback is set, to it as well.
 */
#include "platform/message_box.h"

#include <cstdio>

namespace {
std::function<void(const std::string&)>& LogSink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}
}  // namespace

void SetMessageBoxLog(std::function<void(const std::string&)> log) {
    LogSink() = std::move(log);
}

void ShowMessageBox(const std::string& text, const std::string& title) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    std::fflush(stderr);
    if (LogSink()) LogSink()(title + ": " + text);
}
