#pragma once

// The window's icons, in the icon theme's sizes up to 256 pixels: the
// title's logo, and its first letter where the logo would be too small to
// read. Compiled in, written at build time by tools/window_icon.cpp as runs
// of VGA palette indices, so that the program needs no file to show them.

#include <cstddef>
#include <cstdint>

namespace torvo {

struct WindowIcon {
    int side;
    // Pairs of a count and a palette index, row by row over the square.
    const std::uint8_t* runs;
    std::size_t runCount;
};

// From the smallest to the largest.
extern const WindowIcon kWindowIcons[];
extern const std::size_t kWindowIconCount;

}  // namespace torvo
