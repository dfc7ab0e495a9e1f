/*
 * Opens its own display connection, reads the root window's _NET_SUPPORTING_WM_CHECK property, and
 * reports a manager only when exactly one window value comes back.
 */
#include "platform/x11_desktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

bool X11WindowManagerRunning() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    bool running = false;
    // With True, an atom nobody created gives None, and so false.
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check != None) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                               &type, &format, &count, &after, &data) == Success &&
            data) {
            running = count == 1;
            XFree(data);
        }
    }
    XCloseDisplay(display);
    return running;
}
