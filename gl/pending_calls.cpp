#include "gl/pending_calls.h"

#include <cstdlib>
#include <string>

#include "core/build_number.h"
#include "platform/message_box.h"

namespace pending {

void SetFlightDisplayDefaults() {}
void ApplySavedDisplayModes() {}
void CloseLoaderWindow() {}
void mainProc() {}

void FatalError(const std::string& text) {
    ShowMessageBox("Fatal Error: " + text, std::string("Fatal Error In ") + ProductTitle);
    std::exit(1);
}

}  // namespace pending
