/*
 * Shows a fatal message with a caption built from ProductTitle; EndWithFatalError shows it and
 * exits with status 1.
 */
#include "core/fatal_error.h"

#include <cstdlib>

#include "core/build_number.h"
#include "platform/message_box.h"

void FatalError(const std::string& message) {
    ShowMessageBox("Fatal Error: " + message, std::string("Fatal Error In ") + ProductTitle);
}

void EndWithFatalError(const std::string& message) {
    FatalError(message);
    std::exit(1);
}
