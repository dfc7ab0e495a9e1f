/*
 * Writes a message box's title and text to standard error, flushed at once, and to the log.
 */
#include "app/message_box.h"

#include <cstdio>

#include "app/core_pending.h"

void ShowMessageBox(const std::string& text, const std::string& title) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    std::fflush(stderr);
    LogMsg(title + ": " + text, true);
}
