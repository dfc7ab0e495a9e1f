#include "gl/pending_calls.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "platform/message_box.h"
#include "platform/window.h"

namespace pending {

void LogMsg(const std::string& text, bool force) {
    if (force || Settings.Log) std::fprintf(stderr, "%s\n", text.c_str());
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec) &&
           std::filesystem::file_size(path, ec) > 0 && !ec;
}

void SafeFileCopy(const std::string& from, const std::string& to) {
    if (!FileExists(from)) return;
    std::error_code ec;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
}

void DoIni() {}
void SetFlightDisplayDefaults() {}
void ResetLayoutPage() {}
void LoadWindowLayout() {}
WindowPlacement SavedWindowPlacement() {
    return {};
}
void Relist() {}
void CloseLoaderWindow() {}
void mainProc() {}

void FatalError(const std::string& text) {
    std::string title = Program.MainWindow ? Program.MainWindow->caption() : "lmfd";
    ShowMessageBox("Fatal Error: " + text, "Fatal Error In " + title);
    std::exit(1);
}

}  // namespace pending
