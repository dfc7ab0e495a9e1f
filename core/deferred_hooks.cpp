#include "core/deferred_hooks.h"

namespace {
std::string& Caption() {
    static std::string caption;
    return caption;
}
}  // namespace

void ProcessPendingMessages() {}
void Relist() {}
void CheckFont() {}
float DisplayFontDeviation() {
    return 0;
}
void ToggleTitleBar() {}
void ToggleFrame() {}
void SetMainWindowTitle(const std::string& title) {
    Caption() = title;
}
std::string MainWindowTitle() {
    return Caption();
}
MainWindowPlacement MainWindowPlace() {
    return {};
}
bool NavaidDatabaseEmpty() {
    return false;
}
void EnableNavaidsLoaderTimer() {}
void NavaidsLoader_Timer() {}
void MeasureFmaWidths(const std::string&) {}
