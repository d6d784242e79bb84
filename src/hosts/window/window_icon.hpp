#pragma once

// The window's icon, the title's logo, compiled in: written at build time
// by tools/window_icon.cpp as runs of VGA palette indices, so that the
// program needs no file to show it.

#include <cstddef>
#include <cstdint>

namespace torvo {

extern const int kWindowIconSide;
// Pairs of a count and a palette index, row by row over the square.
extern const std::uint8_t kWindowIconRuns[];
extern const std::size_t kWindowIconRunCount;

}  // namespace torvo
