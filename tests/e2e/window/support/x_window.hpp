#pragma once

// Finding a program's window on the X server, as the window's tests and its
// figures both must: with no window manager on their server, nothing else
// says which top-level window a process has opened. Include this after the
// other headers, for Xlib's macros would break them.

#include <sys/types.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace torvo::testing {

// The mapped window whose _NET_WM_PID (which SDL sets) names the process,
// at the top level or, where a window manager has reparented it, inside
// its frame (a level or two down); 0 while it has none.
inline Window mappedWindowOf(Display* display, pid_t pid, Window parentWindow = 0, int depth = 0) {
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Window found = 0;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    XQueryTree(display, parentWindow != 0 ? parentWindow : DefaultRootWindow(display), &root, &parent, &children,
               &count);
    for (unsigned i = 0; i < count && found == 0; ++i) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                               &data) == Success &&
            data) {
            XWindowAttributes attributes {};
            XGetWindowAttributes(display, children[i], &attributes);
            if (items == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid &&
                attributes.map_state == IsViewable) {
                found = children[i];
            }
            XFree(data);
        } else if (depth < 2) {
            found = mappedWindowOf(display, pid, children[i], depth + 1);
        }
    }
    if (children) XFree(children);
    return found;
}

}  // namespace torvo::testing
