#pragma once

// PNG files of palette pictures, written with libpng: the README's
// screenshots and the window's icon.

#include <cstdint>
#include <span>
#include <string>

namespace torvo {

// Writes a width × height picture of palette indices, row by row, with
// the palette's colours (0xRRGGBB); on failure gives false with the reason
// in error.
bool writePalettePng(const std::string& path, int width, int height, const std::uint8_t* indices,
                     std::span<const std::uint32_t> palette, std::string& error);

}  // namespace torvo
