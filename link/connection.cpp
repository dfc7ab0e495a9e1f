// Opening and closing the link, and which kind of simulator answered.
#include <string>

#include "link/exports.h"
#include "link/link_state.h"
#include "link/sim_link.h"

namespace lumvex {
namespace {

// Window from the last connection attempt, or 0 when none is held; DropFoundWindow is the only
// place it is released.
IpcWindow foundWindow = 0;  // window of the last connection attempt

// Releases the last found window unless the open link uses it.
void DropFoundWindow() {
    // A window that Link() is currently using is left alone so the open link keeps it; any other
    // found window is released before being forgotten.
    if (foundWindow != 0 && foundWindow != Link().Window()) IpcReleaseWindow(foundWindow);
    foundWindow = 0;
}

// The test is exact, so 0.0, 2.0 or 0.999 all count as a close request rather than an open.
bool IsExactlyOne(const double* mode) {
    return *mode == 1.0;
}

// Returns 0 after a close or a successful open, and 1 when no window is found or opening fails;
// windowOut may be null and is written only once a window is found.
int32_t Connect(const double* mode, const char* firstClass, const char* secondClass,
                int32_t blockSize, uint32_t timeoutMs, int32_t* windowOut) {
    if (!IsExactlyOne(mode)) {
        DropFoundWindow();
        Link().Close();
        fsConnected = 0;
        return 0;
    }
    // Any earlier window is dropped before searching, so repeated opens do not pile up found
    // windows.
    DropFoundWindow();
    std::string title;
    foundWindow = IpcFindWindow(firstClass, &title);
    if (foundWindow == 0) foundWindow = IpcFindWindow(secondClass, &title);
    if (foundWindow == 0) {
        fsConnected = 0;
        return 1;
    }
    if (windowOut) *windowOut = foundWindow;
    // whichFS reads titleChar; an empty title stores 0, which makes whichFS treat the title test
    // as failed.
    titleChar = title.empty() ? 0 : static_cast<int8_t>(title[0]);
    if (Link().Open(foundWindow, blockSize, timeoutMs) == SimLink::OpenResult::Failed) {
        // The failed Open has already released the window, so it is zeroed here instead of going
        // through DropFoundWindow.
        foundWindow = 0;  // released by the failed opening
        fsConnected = 0;
        return 1;
    }
    Link().Begin();
    ClearTrafficBuffers();
    fsConnected = 1;
    return 0;
}

}  // namespace
}  // namespace lumvex

using namespace lumvex;

extern "C" {

LUMVEX_EXPORT int32_t fsInitialize(const double* mode) {
    // fsInitialize and fsInitializeH search UIPCMAIN before FS98MAIN, with a fixed 0x10000 block
    // and a 500 ms timeout.
    return Connect(mode, "UIPCMAIN", "FS98MAIN", 0x10000, 500, nullptr);
}

LUMVEX_EXPORT int32_t fsInitializeH(const double* mode, int32_t* window) {
    return Connect(mode, "UIPCMAIN", "FS98MAIN", 0x10000, 500, window);
}

LUMVEX_EXPORT int32_t fsInitializeEx(const double* mode, const int32_t* blockSize,
                                     const int32_t* timeoutMs, int32_t* window) {
    // Search order is reversed here, and both size pointers are dereferenced; a negative timeout
    // wraps on the cast, so -1 becomes 4294967295.
    return Connect(mode, "FS98MAIN", "UIPCMAIN", *blockSize, static_cast<uint32_t>(*timeoutMs),
                   window);
}

// Example: title "W..." with a nonzero word at 0x1278 gives 1, and any other positive first
// character gives 2; bit 1 of PeerBlock byte 0x050E then forces 1.
LUMVEX_EXPORT int32_t whichFS(const void* /*unused*/) {
    int16_t kind = 0;
    if (titleChar > 0) {
        kind = 1;
        if (U16(Copy::Base7, 0x1278) != 0) kind = titleChar == 'W' ? 1 : 2;
    }
    if (U8(Copy::PeerBlock, 0x050E) & 2) kind = 1;
    fsKind = kind;
    return kind;
}

LUMVEX_EXPORT int32_t setFS(const double* kind) {
    // Any value is accepted and stored after TruncI16, and 2 is returned every time, so the result
    // carries no status.
    fsKind = TruncI16(*kind);
    return 2;
}

}  // extern "C"
