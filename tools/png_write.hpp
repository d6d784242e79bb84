#pragma once

// PNG files of palette pictures, written with libpng: the README's
// screenshots and the icons.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace torvo {

// A width × height picture of palette indices, row by row, with the
// palette's colours (0xRRGGBB) and, where transparentIndex is one of
// them, that colour transparent.
struct PalettePicture {
    int width = 0;
    int height = 0;
    const std::uint8_t* indices = nullptr;
    std::span<const std::uint32_t> palette;
    int transparentIndex = -1;
};

// Writes the picture into a file; on failure gives false with the reason
// in error.
bool writePalettePng(const std::string& path, const PalettePicture& picture, std::string& error);

// The picture as the bytes of a PNG file of 8-bit RGBA pixels, not of a
// palette: the form of PNG that a Windows icon is sure to be read in.
// Empty on failure, with the reason in error.
std::vector<std::uint8_t> encodeRgbaPng(const PalettePicture& picture, std::string& error);

// The screenshots' form: every colour opaque.
inline bool writePalettePng(const std::string& path, int width, int height, const std::uint8_t* indices,
                            std::span<const std::uint32_t> palette, std::string& error) {
    return writePalettePng(path, PalettePicture {width, height, indices, palette}, error);
}

}  // namespace torvo
