#pragma once

// The desktop host: a window with the VGA look on SDL2. Keys come from the
// window's events, the screen is the VGA picture scaled by a whole number
// (or filling the window, at the player's choice), tones go to SDL's audio.

#include <memory>
#include <string>

#include "console/host.hpp"

namespace torvo {

class WindowHost : public Host {
public:
    // Opens the window. Where there is no display to open it on, it gives
    // nullptr with the reason in error, one line.
    static std::unique_ptr<WindowHost> open(std::string& error);
};

}  // namespace torvo
