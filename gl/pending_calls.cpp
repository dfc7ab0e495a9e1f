#include "gl/pending_calls.h"

#include <cstdlib>

#include "core/state/program_state.h"
#include "platform/message_box.h"
#include "platform/window.h"

namespace pending {

void SetFlightDisplayDefaults() {}
void ApplySavedDisplayModes() {}
void CloseLoaderWindow() {}
void mainProc() {}

void FatalError(const std::string& text) {
    std::string title = Program.MainWindow ? Program.MainWindow->caption() : "lmfd";
    ShowMessageBox("Fatal Error: " + text, "Fatal Error In " + title);
    std::exit(1);
}

}  // namespace pending
