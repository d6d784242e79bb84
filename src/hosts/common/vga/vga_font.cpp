/*
 * Finds a glyph by its offset in one flat table: character 65 starts at byte 1040.
 */
#include "hosts/common/vga/vga_font.hpp"

namespace torvo {

std::span<const std::uint8_t, kVgaGlyphRows> vgaGlyph(std::uint8_t character) {
    return std::span<const std::uint8_t, kVgaGlyphRows>(kVgaFont.data() + character * kVgaGlyphRows, kVgaGlyphRows);
}

}  // namespace torvo
