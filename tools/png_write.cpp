/*
 * Splits the palette into bytes and hands libpng's simplified API the indices with that colour
 * map, so one call writes the file.
 */
#include "png_write.hpp"

#include <png.h>

#include <vector>

namespace torvo {

bool writePalettePng(const std::string& path, int width, int height, const std::uint8_t* indices,
                     std::span<const std::uint32_t> palette, std::string& error) {
    std::vector<png_byte> colormap;
    for (std::uint32_t rgb : palette) {
        // The colour map format takes red, green, blue in this order: 0x5555FF becomes 55, 55, FF.
        colormap.push_back(static_cast<png_byte>(rgb >> 16 & 0xFF));
        colormap.push_back(static_cast<png_byte>(rgb >> 8 & 0xFF));
        colormap.push_back(static_cast<png_byte>(rgb & 0xFF));
    }
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = static_cast<png_uint_32>(palette.size());
    // The row stride is width, so indices must hold width * height bytes with no padding between
    // rows.
    if (png_image_write_to_file(&image, path.c_str(), 0, indices, width, colormap.data()) == 0) {
        error = image.message;
        return false;
    }
    return true;
}

}  // namespace torvo
