#pragma once

// The 8×16 font of the VGA text mode, in code-page-437 order: 16 bytes a
// glyph, one byte a pixel row from the top, the most significant bit the
// leftmost pixel. It is compiled in from the font that the build machine's
// console-data package installs (default8x16.psf.gz); the build fails with
// a clear message when that package is missing.

#include <array>
#include <cstdint>
#include <span>

namespace torvo {

inline constexpr int kVgaGlyphCount = 256;
inline constexpr int kVgaGlyphRows = 16;

// All glyphs one after the other, as the font file holds them. Written at
// build time into a generated source file.
extern const std::array<std::uint8_t, kVgaGlyphCount * kVgaGlyphRows> kVgaFont;

// The 16 rows of the glyph of one code-page-437 byte.
std::span<const std::uint8_t, kVgaGlyphRows> vgaGlyph(std::uint8_t character);

}  // namespace torvo
