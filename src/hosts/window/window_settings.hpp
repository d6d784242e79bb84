#pragma once

// What the window remembers between games: its size, the picture's aspect
// (F12) and scaling (F10), and whether it was full screen (F11), kept where
// desktop programs keep such things, $XDG_CONFIG_HOME/torvo/window.conf
// (~/.config/torvo/window.conf where the variable is unset).
//
// The file is the player's choice: the window writes it only once the
// player has pressed one of the window's own keys, and from then on at the
// end of every game, since the file says the player chose. A size alone
// does not count, for a window manager changes it as well as the player.
//
// The file is text, a setting a line ("size 1440 800", "aspect crt",
// "scaling fill", "full-screen yes"); a line the window does not know, or
// a value out of range, is passed over, so that the file of another
// release reads.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "console/language.hpp"
#include "hosts/window/picture_layout.hpp"

namespace torvo {

struct WindowSettings {
    std::optional<std::pair<int, int>> size {};  // the window's, out of full screen
    PictureAspect aspect = PictureAspect::SquarePixels;
    PictureScaling scaling = PictureScaling::WholeScale;
    bool fullScreen = false;

    friend bool operator==(const WindowSettings&, const WindowSettings&) = default;
};

std::string formatWindowSettings(const WindowSettings& settings);
WindowSettings parseWindowSettings(std::string_view text);

// The file's place, or nothing where neither XDG_CONFIG_HOME (an absolute
// path) nor HOME names a folder.
std::optional<std::filesystem::path> windowSettingsPath(const EnvironmentLookup& lookup);

// The settings in the file, or nothing where there is none that reads.
std::optional<WindowSettings> readWindowSettings(const std::filesystem::path& path);
// Writes the file whole (a new file renamed over the old one), making its
// folder; false where that failed.
bool writeWindowSettings(const std::filesystem::path& path, const WindowSettings& settings);

}  // namespace torvo
