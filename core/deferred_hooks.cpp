/*
 * Forwards core's upward calls to the functions that upper modules store in the global Hooks,
 * doing nothing when a function is empty. The window caption falls back to a string kept here,
 * which MainWindowTitle reads back until a title hook is installed.
 */
#include "core/deferred_hooks.h"

UpperHooks Hooks;

namespace {
std::string& Caption() {
    // Function-local static, created on first use.
    static std::string caption;
    return caption;
}

template <typename Fn, typename... Args>
void CallIfInstalled(const Fn& fn, Args&&... args) {
    if (fn) fn(std::forward<Args>(args)...);
}
}  // namespace

namespace hook {
void ProcessPendingMessages() { CallIfInstalled(Hooks.ProcessPendingMessages); }
void Relist() { CallIfInstalled(Hooks.Relist); }
void CheckFont() { CallIfInstalled(Hooks.CheckFont); }
void ToggleTitleBar() { CallIfInstalled(Hooks.ToggleTitleBar); }
void ToggleFrame() { CallIfInstalled(Hooks.ToggleFrame); }
void SetMainWindowTitle(const std::string& title) {
    if (Hooks.SetMainWindowTitle)
        Hooks.SetMainWindowTitle(title);
    else
        Caption() = title;
}
std::string MainWindowTitle() {
    return Hooks.MainWindowTitle ? Hooks.MainWindowTitle() : Caption();
}
MainWindowPlacement MainWindowPlace() {
    // Without a hook the placement is not minimised, at 0, 0.
    return Hooks.MainWindowPlace ? Hooks.MainWindowPlace() : MainWindowPlacement{};
}
// An uninstalled hook counts as not empty.
bool NavaidDatabaseEmpty() { return Hooks.NavaidDatabaseEmpty && Hooks.NavaidDatabaseEmpty(); }
void EnableNavaidsLoaderTimer() { CallIfInstalled(Hooks.EnableNavaidsLoaderTimer); }
void NavaidsLoader_Timer() { CallIfInstalled(Hooks.NavaidsLoader_Timer); }
void MeasureFmaWidths(const std::string& fontFace) {
    CallIfInstalled(Hooks.MeasureFmaWidths, fontFace);
}
}  // namespace hook
