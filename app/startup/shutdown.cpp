#include "app/startup/shutdown.h"

#include <GL/gl.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <exception>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>

#include "app/base/core_services.h"
#include "app/startup/throttle_file.h"
#include "core/link_calls.h"
#include "core/setting_overrides.h"
#include "core/state/display_state.h"
#include "core/state/layout.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "gl/rendering_context.h"
#include "platform/outline_font.h"
#include "platform/process.h"
#include "platform/trusted_file.h"
#include "platform/window.h"

namespace {

ShutdownServices defaultServices;
ShutdownServices* services = &defaultServices;

bool handingOver = false;  // an update copy is being installed or watched
bool quitNoted = false;    // a quit came meanwhile

void StoreWindowGeometry() {
    Window* window = Program.MainWindow;
    if (!window) return;
    // The start-up benchmark shows page 1 in a maximised window: the user's page is the one
    // it returns to, and the user's window is the one the record still holds.
    if (!Program.RunWithData) {
        Layout.Page = Display.PageBeforeNoData;
        return;
    }
    WindowState state = window->state();
    Layout.WindowState = state == WindowState::Maximised   ? 2
                         : state == WindowState::Minimised ? 1
                                                           : 0;
    if (state == WindowState::Minimised) return;
    if (Layout.Page > 10) Layout.Page = 1;
    int p = Layout.Page < 0 ? 0 : Layout.Page;
    Layout.WinTop[p] = window->top();
    Layout.WinLeft[p] = window->left();
    Layout.WinWidth[p] = window->width();
    Layout.WinHeight[p] = window->height();
}

// A value that does not fit keeps the record's previous one; the others are still stored.
void StoreRounded(int16_t& field, double value) {
    try {
        field = ToInt16(value);
    } catch (const std::exception& e) {
        LogMsg(std::string("shutdown: layout value left as it was: ") + e.what());
    }
}

void StoreNavigationState() {
    Layout.NDMode = Display.NDMode;
    Layout.NDPlanIndex = Display.NDPlanIndex;
    StoreRounded(Layout.SavedNDRange, Display.NDRange);
    StoreRounded(Layout.SavedEfisOptions, Display.EfisOptionBits);
    StoreRounded(Layout.SavedSdPage, Display.SdPageSel);
}

// The machine powers off only when the settings allow it; either way the log says so.
void PowerOffIfAllowed() {
    if (!Settings.AllowPowerOff) {
        LogMsg("power-off asked for but not done: the setting AllowPowerOff is Off", true);
        return;
    }
    services->RequestPowerOff();
}

// A file is written back only once start-up is done: a quit during start-up would otherwise
// write start values, or a window not yet in its saved place, over the user's file.
template <class Save>
void SaveAfterStartup(const std::string& file, Save&& save) {
    if (!Program.StartupDone) {
        LogMsg(file + " not saved: the program ended during start-up", true);
    } else if (KeptUnread(file)) {
        LogMsg(file + " not saved: it could not be read, so it is kept as it is", true);
    } else {
        save();
    }
}

}  // namespace

void ShutdownServices::Wait(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void ShutdownServices::BlankWindow() {
    Window* window = Program.MainWindow;
    if (!window || !Program.OpenGLReady) return;
    glLoadIdentity();
    glCallList(1);
    glFinish();
    window->swapBuffers();
    glLoadIdentity();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glCallList(1);
    glFinish();
}

void ShutdownServices::RemoveFonts() {
    if (Program.FontFile.empty()) return;
    RemoveApplicationFonts();  // both working copies, "fmfd.qot" and "fmfdd.qot"
}

void ShutdownServices::SaveSettings() {
    // The operator's values, not the run's own overrides, go into the settings file.
    WithOperatorSettings([] { SaveIni(); });
}

void ShutdownServices::SaveLayout() {
    StoreWindowGeometry();
    StoreNavigationState();
    if (Program.MainWindow && Program.MainWindow->state() == WindowState::Minimised) return;
    ::SaveLayout();
}

void ShutdownServices::CloseLink() {
    Program.LinkResult = static_cast<int16_t>(LinkSeam().Initialize(0));
}

// The cleaner of the program's own folder, only when it passes the checks an update passes
// (platform/trusted_file.h), started by descriptor; it works in the current folder.
void ShutdownServices::StartCleaner() {
    const std::string path = FindFileNoCase(Program.ProgramFolder, "cleaner");
    if (path.empty()) return;
    std::string why;
    const TrustedFile cleaner = TrustedFile::Open(path, geteuid(), why);
    if (!cleaner.isOpen()) {
        LogMsg("cleaner " + path + " not started: " + why, true);
        return;
    }
    if (!Processes().StartFile(cleaner.fd(), {path}, why))
        LogMsg("cleaner could not be started: " + why);
}

void ShutdownServices::RequestPowerOff() {
    LogMsg("power-off requested", true);
    if (!Processes().RequestPowerOff()) LogMsg("power-off request failed", true);
}

void ShutdownServices::ReleaseContext() {
    if (Program.MainWindow) ReleaseRenderingContext();
}

void SetShutdownServices(ShutdownServices* s) {
    services = s ? s : &defaultServices;
}

namespace {

// Each step runs whether or not the previous ones succeeded.
template <class Fn>
void Step(const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        LogMsg(std::string("shutdown: ") + what + ": " + e.what());
    }
}

void SaveThrottleTable() {
    Step("throttle table",
         [] { SaveAfterStartup("throttleset.txt", [] { WriteThrottleFile("throttleset.txt"); }); });
}

void RemoveRunningMarker() {
    Step("running marker", [] {
        if (!FileExists("start.txt")) return;
        std::error_code ec;
        std::filesystem::remove("start.txt", ec);
    });
}

void SaveSettingsAndLayout(int pause) {
    Step("settings",
         [] { SaveAfterStartup(SettingsFileName(), [] { services->SaveSettings(); }); });
    services->Wait(pause);
    Step("layout", [] { SaveAfterStartup(LayoutFileName(), [] { services->SaveLayout(); }); });
    services->Wait(pause);
}

void ReleaseAndEnd() {
    services->Wait(1000);
    Step("rendering context", [] { services->ReleaseContext(); });
    FlushLogRepeats();
}

}  // namespace

void ExitProgram() {
    if (handingOver) {
        if (!quitNoted)
            LogMsg("quit noted: the program ends once the update copy is watched", true);
        quitNoted = true;
        return;
    }
    if (Program.Exiting) {
        // A quit while the shutdown runs: serve the queue once, then the program ends.
        ProcessMainWindowMessages();
        return;
    }
    Program.Exiting = -1;
    SaveThrottleTable();
    Step("blank window", [] { services->BlankWindow(); });
    RemoveRunningMarker();
    Step("fonts", [] { services->RemoveFonts(); });
    SaveSettingsAndLayout(500);
    Step("link", [] { services->CloseLink(); });
    Step("cleaner", [] { services->StartCleaner(); });
    if (Program.ShutdownWindows) Step("power-off", [] { PowerOffIfAllowed(); });
    ReleaseAndEnd();
}

void SaveBeforeHandOver() {
    SaveThrottleTable();
    RemoveRunningMarker();
    SaveSettingsAndLayout(0);
}

void EndAfterHandOver() {
    if (Program.Exiting) return;
    Program.Exiting = -1;
    Step("blank window", [] { services->BlankWindow(); });
    Step("fonts", [] { services->RemoveFonts(); });
    Step("link", [] { services->CloseLink(); });
    ReleaseAndEnd();
}

void BeginHandOver() {
    handingOver = true;
    quitNoted = false;
}

bool EndHandOver() {
    handingOver = false;
    return std::exchange(quitNoted, false);
}

bool QuitNotedInHandOver() {
    return handingOver && quitNoted;
}

void Form_Unload() {
    ExitProgram();
}
