#include "hosts/window/x11_window.hpp"

#include <string>

// Last: Xlib's macros (None, Status, Bool) would break the headers above.
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace torvo {

namespace {

// The one window of the program, for Xlib's error handler, which is given
// no context of its own.
Display* watchedDisplay = nullptr;
Window watchedWindow = 0;
bool windowLost = false;

// A request about a window that another client has destroyed fails with
// one of these; the game then ends as if the window had been closed. Any
// other error is one request that did nothing, which the window survives:
// the picture is drawn whole again at the next change.
int onXError(Display*, XErrorEvent* error) {
    if ((error->error_code == BadWindow || error->error_code == BadDrawable) && error->resourceid == watchedWindow) {
        windowLost = true;
    }
    return 0;
}

}  // namespace

void takeXErrors() {
    // Installed before SDL opens the display, this is the handler that
    // SDL's own passes errors on to (after giving the display its modes
    // back, which a window full screen on the desktop's own mode never
    // changed) and the one it puts back as it closes the display, when the
    // errors of the last requests arrive.
    XSetErrorHandler(&onXError);
}

void chooseXVisual() {
    // The visual the player named has the last word.
    const char* named = SDL_getenv(SDL_HINT_VIDEO_X11_WINDOW_VISUALID);
    if (named != nullptr && *named != '\0') return;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return;
    const int screen = DefaultScreen(display);
    if (DefaultDepth(display, screen) > 24) {
        // Of 8 bits a channel: 24 bits deep, or else 32, whose top byte is
        // the alpha that a compositor reads (the window draws it opaque).
        XVisualInfo wanted {};
        wanted.screen = screen;
        wanted.c_class = TrueColor;
        int count = 0;
        XVisualInfo* visuals = XGetVisualInfo(display, VisualScreenMask | VisualClassMask, &wanted, &count);
        const XVisualInfo* chosen = nullptr;
        for (int i = 0; i < count; ++i) {
            const XVisualInfo& visual = visuals[i];
            if (visual.red_mask != 0xFF0000 || visual.green_mask != 0xFF00 || visual.blue_mask != 0xFF) continue;
            if (visual.depth == 24 || (visual.depth == 32 && chosen == nullptr)) chosen = &visual;
        }
        if (chosen != nullptr) {
            SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, std::to_string(chosen->visualid).c_str());
        }
        if (visuals != nullptr) XFree(visuals);
    }
    XCloseDisplay(display);
}

bool setXWindowIcons(const std::vector<WindowIconImage>& images) {
    if (watchedDisplay == nullptr) return false;
    // Format 32 goes to Xlib as longs: each image's width and height, then
    // its pixels.
    std::vector<unsigned long> values;
    for (const WindowIconImage& image : images) {
        values.push_back(static_cast<unsigned long>(image.side));
        values.push_back(static_cast<unsigned long>(image.side));
        values.insert(values.end(), image.pixels.begin(), image.pixels.end());
    }
    XChangeProperty(watchedDisplay, watchedWindow, XInternAtom(watchedDisplay, "_NET_WM_ICON", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(values.data()),
                    static_cast<int>(values.size()));
    XFlush(watchedDisplay);
    return true;
}

int xDisplayDepth() {
    return watchedDisplay != nullptr ? DefaultDepth(watchedDisplay, DefaultScreen(watchedDisplay)) : 0;
}

void watchXWindow(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
    watchedDisplay = info.info.x11.display;
    watchedWindow = info.info.x11.window;
    // The window's DestroyNotify comes as a system event, which SDL drops
    // unless asked for it.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

std::pair<int, int> realWindowSize(SDL_Window* window) {
    if (watchedDisplay != nullptr && !windowLost) {
        Window root = 0;
        int x = 0;
        int y = 0;
        unsigned width = 0;
        unsigned height = 0;
        unsigned border = 0;
        unsigned depth = 0;
        if (XGetGeometry(watchedDisplay, watchedWindow, &root, &x, &y, &width, &height, &border, &depth) != 0) {
            return {static_cast<int>(width), static_cast<int>(height)};
        }
    }
    std::pair<int, int> size {0, 0};
    SDL_GetWindowSizeInPixels(window, &size.first, &size.second);
    return size;
}

bool windowManaged() {
    if (watchedDisplay == nullptr) return true;
    // A window manager owns the screen's WM_Sn selection while it runs.
    const std::string selection = "WM_S" + std::to_string(DefaultScreen(watchedDisplay));
    return XGetSelectionOwner(watchedDisplay, XInternAtom(watchedDisplay, selection.c_str(), False)) != 0;
}

bool destroysXWindow(const SDL_Event& event) {
    if (event.type != SDL_SYSWMEVENT || watchedDisplay == nullptr) return false;
    const SDL_SysWMmsg* message = event.syswm.msg;
    if (message == nullptr || message->subsystem != SDL_SYSWM_X11) return false;
    const XEvent& x = message->msg.x11.event;
    if (x.type != DestroyNotify || x.xdestroywindow.window != watchedWindow) return false;
    windowLost = true;
    return true;
}

bool xWindowLost() { return windowLost; }

}  // namespace torvo
