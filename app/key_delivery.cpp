#include "app/key_delivery.h"

#include "app/shutdown.h"
#include "core/state/layout.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "platform/window.h"

namespace {

constexpr int16_t kF1 = 112;
constexpr int16_t kF12 = 123;
constexpr int16_t kKeyQ = 81;
constexpr int16_t kShift = 1;
constexpr int16_t kCtrl = 2;
constexpr int16_t kAlt = 4;

// F1 to F10 select pages 1 to 10, F11 and F12 page 1. The frame rebuilds its lists when it
// sees the new page.
void PageSwitch(int16_t keyCode) {
    if (Layout.Page > 10 || Layout.Page < 1) Layout.Page = 1;
    const int n = keyCode - kF1 + 1;
    Layout.Page = static_cast<int16_t>(n <= 10 ? n : 1);
    if (Program.MainWindow) Program.MainWindow->processPendingMessages();
}

// Q and Shift+Q end the program; Alt+Q also powers the computer off, from this window only.
void Quit(int16_t shift, KeyOrigin origin) {
    if (shift == kAlt && KeyMayPowerOff(origin)) Program.ShutdownWindows = -1;
    ExitProgram();
}

}  // namespace

bool KeyMayPowerOff(KeyOrigin origin) {
    return origin == KeyOrigin::Window;
}

bool KeyMayOpenModalInput(KeyOrigin origin) {
    return origin == KeyOrigin::Window;
}

void Form_KeyDown(int16_t keyCode, int16_t shift, KeyOrigin origin) {
    if (keyCode >= kF1 && keyCode <= kF12 && shift != kCtrl && !Settings.LockDisplays) {
        PageSwitch(keyCode);
        return;
    }
    if (keyCode == kKeyQ && (shift == 0 || shift == kShift || shift == kAlt)) Quit(shift, origin);
}
