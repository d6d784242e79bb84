/*
 * Turns a picture of palette indices into PNG through libpng's simplified interface, in two forms.
 * One writes a file that keeps the indices and stores the palette as its colour map; the other
 * looks each index up and returns RGBA bytes in memory. Both report failure with libpng's own
 * message in error.
 */
#include "png_write.hpp"

#include <png.h>

namespace torvo {
namespace {

// The simplified interface's image and colour map for the picture: RGB,
// or RGBA where a colour is transparent.
struct PngImage {
    png_image image {};
    std::vector<png_byte> colormap;

    explicit PngImage(const PalettePicture& picture) {
        // Any index from 0 up selects four-byte entries; the default of -1 keeps three, so the
        // format set below must follow the same test.
        const bool alpha = picture.transparentIndex >= 0;
        int index = 0;
        for (std::uint32_t rgb : picture.palette) {
            // Splits 0xRRGGBB from the top byte down: 0xAA5500 gives AA, 55, 00.
            colormap.push_back(static_cast<png_byte>(rgb >> 16 & 0xFF));
            colormap.push_back(static_cast<png_byte>(rgb >> 8 & 0xFF));
            colormap.push_back(static_cast<png_byte>(rgb & 0xFF));
            if (alpha) colormap.push_back(index == picture.transparentIndex ? 0 : 0xFF);
            ++index;
        }
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(picture.width);
        image.height = static_cast<png_uint_32>(picture.height);
        image.format = alpha ? PNG_FORMAT_RGBA_COLORMAP : PNG_FORMAT_RGB_COLORMAP;
        image.colormap_entries = static_cast<png_uint_32>(picture.palette.size());
    }
};

}  // namespace

bool writePalettePng(const std::string& path, const PalettePicture& picture, std::string& error) {
    PngImage png(picture);
    // The row stride is the width, because each pixel is one index byte and rows follow without
    // padding.
    if (png_image_write_to_file(&png.image, path.c_str(), 0, picture.indices, picture.width, png.colormap.data()) ==
        0) {
        error = png.image.message;
        return false;
    }
    return true;
}

std::vector<std::uint8_t> encodeRgbaPng(const PalettePicture& picture, std::string& error) {
    std::vector<png_byte> rgba;
    const std::size_t pixels = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    rgba.reserve(4 * pixels);
    for (std::size_t at = 0; at < pixels; ++at) {
        const std::uint8_t index = picture.indices[at];
        // Every index must be below the palette's size, as the lookup is unchecked.
        const std::uint32_t rgb = picture.palette[index];
        rgba.push_back(static_cast<png_byte>(rgb >> 16 & 0xFF));
        rgba.push_back(static_cast<png_byte>(rgb >> 8 & 0xFF));
        rgba.push_back(static_cast<png_byte>(rgb & 0xFF));
        // With transparentIndex at -1 no byte index can match, so every pixel is opaque.
        rgba.push_back(index == picture.transparentIndex ? 0 : 0xFF);
    }
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // Without a buffer, libpng only reports in size how many bytes the PNG needs.
    if (png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr) == 0) {
        error = image.message;
        return {};
    }
    std::vector<std::uint8_t> bytes(size);
    if (png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, nullptr) == 0) {
        error = image.message;
        return {};
    }
    // The second call sets size to the bytes really written.
    bytes.resize(size);
    return bytes;
}

}  // namespace torvo
