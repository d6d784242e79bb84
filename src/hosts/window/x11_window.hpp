#pragma once

// What SDL does not tell of its window on an X server: the size the window
// really has, whether another client destroyed it, and X errors that must
// not end the program. Elsewhere than on X11 each answer falls back on
// SDL's own.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <SDL.h>

namespace torvo {

// Takes the place of Xlib's error handler, which would print the error and
// end the process with status 1. Called before SDL starts.
void takeXErrors();

// Asks SDL for the X events of the window, so that its destruction by
// another client is seen. Does nothing off X11.
void watchXWindow(SDL_Window* window);

// On a display of deep colour (30 bits, 10 a channel), whose pixels SDL
// has no format for, has SDL open its window with a visual of 8 bits a
// channel, which such displays offer beside their own. Called after
// SDL has started on X11 and before it opens the window.
void chooseXVisual();

// One of the window's icons: a square, 0xAARRGGBB row by row.
struct WindowIconImage {
    int side = 0;
    std::vector<std::uint32_t> pixels;
};

// Gives the window every icon at once (_NET_WM_ICON), which SDL gives only
// one; false off X11.
bool setXWindowIcons(const std::vector<WindowIconImage>& images);

// The bits of a pixel on the window's X display; 0 off X11.
int xDisplayDepth();

// The window's size in pixels as the X server has it. SDL gives a window
// it asked to make full screen the screen's size at once, whether or not a
// window manager grants the request; with none, the window keeps its size
// and nothing ever corrects SDL. Off X11, SDL's size in pixels.
std::pair<int, int> realWindowSize(SDL_Window* window);

// Whether a window manager manages the screen, which grants full screen
// and gives the window its size back after it; always off X11, where the
// compositor is the window manager.
bool windowManaged();

// The window is gone: the event says another client destroyed it, or a
// request about it failed because it no longer exists (or an event said
// so before). SDL must then leave the window alone.
bool destroysXWindow(const SDL_Event& event);
bool xWindowLost();

}  // namespace torvo
