// The window's icons as the build drew them for the desktop's icon theme:
// each as large as its size says, on a transparent ground; the small ones
// legible, which a shrunken logo is not: the logo's letter in the VGA font,
// every font pixel a whole square of icon pixels, centred, in the logo's
// colour; the large ones the logo, whose T stands alone. And torvo.exe's
// icon, the same images in an .ico file.

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "hosts/common/vga/vga_font.hpp"
#include "hosts/common/vga/vga_picture.hpp"

namespace torvo::testing {
namespace {

constexpr int kTransparent = -2;
constexpr int kLightBlue = 9;

struct Icon {
    int width = 0;
    int height = 0;
    // Indices of the VGA palette, row by row: kTransparent where the pixel
    // is wholly transparent, -1 for any other colour or a partial alpha.
    std::vector<int> colors;

    int at(int x, int y) const { return colors[static_cast<std::size_t>(y * width + x)]; }
};

// A PNG read through libpng's simplified interface, each pixel named by
// its colour in the VGA palette; an empty icon where it cannot be read.
Icon decodeIcon(png_image& image) {
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) return Icon {};
    Icon icon {static_cast<int>(image.width), static_cast<int>(image.height), {}};
    for (std::size_t at = 0; at + 3 < rgba.size(); at += 4) {
        const std::uint8_t alpha = rgba[at + 3];
        if (alpha != 0xFF) {
            icon.colors.push_back(alpha == 0 ? kTransparent : -1);
            continue;
        }
        const std::uint32_t color = static_cast<std::uint32_t>(rgba[at] << 16 | rgba[at + 1] << 8 | rgba[at + 2]);
        const auto found = std::find(VgaPicture::kPalette.begin(), VgaPicture::kPalette.end(), color);
        icon.colors.push_back(
            found == VgaPicture::kPalette.end() ? -1 : static_cast<int>(found - VgaPicture::kPalette.begin()));
    }
    return icon;
}

Icon readIcon(const std::string& path) {
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return Icon {};
    return decodeIcon(image);
}

Icon readIcon(std::span<const std::uint8_t> png) {
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return Icon {};
    return decodeIcon(image);
}

std::string iconPath(int size) {
    const std::string side = std::to_string(size);
    return std::string(TORVO_ICON_DIR) + "/" + side + "x" + side + "/apps/torvo.png";
}

struct Box {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;

    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

// The box around every pixel that is not transparent.
Box inkOf(const Icon& icon) {
    Box ink;
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x) {
            if (icon.at(x, y) == kTransparent) continue;
            ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x), std::max(ink.bottom, y)};
        }
    }
    return ink;
}

TEST(WindowIcon, EverySizeOfTheIconThemeIsTheLogosBlueOnATransparentGround) {
    for (const int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        SCOPED_TRACE(iconPath(size));
        const Icon icon = readIcon(iconPath(size));
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        EXPECT_GT(std::count(icon.colors.begin(), icon.colors.end(), kLightBlue), 0);
        EXPECT_EQ(std::count(icon.colors.begin(), icon.colors.end(), kLightBlue) +
                      std::count(icon.colors.begin(), icon.colors.end(), kTransparent),
                  static_cast<long>(icon.colors.size()))
            << "every pixel the logo's blue or transparent";
    }
}

// The title's logo swings the T's tail left under its bar, which in an icon
// reads as a J: in the large icons the column of ink furthest left is the
// bar's end alone, in the top quarter of the logo.
TEST(WindowIcon, TheLargeSizesShowTheLogoWithAStandingT) {
    for (const int size : {128, 256, 512}) {
        SCOPED_TRACE(iconPath(size));
        const Icon icon = readIcon(iconPath(size));
        ASSERT_EQ(icon.width, size);
        const Box ink = inkOf(icon);
        ASSERT_GT(ink.width(), size / 2) << "the logo, not a letter";
        for (int y = ink.top; y <= ink.bottom; ++y) {
            if (icon.at(ink.left, y) == kTransparent) continue;
            EXPECT_LT(y - ink.top, ink.height() / 4) << "ink at the left edge, " << y - ink.top << " rows down";
        }
    }
}

TEST(WindowIcon, TheSmallSizesShowTheLettersFontPixelsWhole) {
    const auto glyph = vgaGlyph('T');
    const auto inked = [&](int row, int column) {
        return (glyph[static_cast<std::size_t>(row)] & (0x80 >> column)) != 0;
    };
    Box letter;
    for (int row = 0; row < kVgaGlyphRows; ++row) {
        for (int column = 0; column < 8; ++column) {
            if (!inked(row, column)) continue;
            letter = {std::min(letter.left, column), std::min(letter.top, row), std::max(letter.right, column),
                      std::max(letter.bottom, row)};
        }
    }
    ASSERT_GT(letter.width(), 0);

    for (const int size : {16, 24, 32, 48, 64}) {
        SCOPED_TRACE(iconPath(size));
        const Icon icon = readIcon(iconPath(size));
        ASSERT_EQ(icon.width, size);
        const Box ink = inkOf(icon);
        ASSERT_GT(ink.width(), 0);
        const int scale = ink.width() / letter.width();
        ASSERT_GE(scale, 1);
        ASSERT_EQ(ink.width(), scale * letter.width());
        ASSERT_EQ(ink.height(), scale * letter.height());
        // At least half the icon high, and centred to the pixel.
        EXPECT_GE(2 * ink.height(), size);
        EXPECT_LE(std::abs(ink.left - (size - 1 - ink.right)), 1);
        EXPECT_LE(std::abs(ink.top - (size - 1 - ink.bottom)), 1);
        for (int y = 0; y < ink.height(); ++y) {
            for (int x = 0; x < ink.width(); ++x) {
                const bool expected = inked(letter.top + y / scale, letter.left + x / scale);
                ASSERT_EQ(icon.at(ink.left + x, ink.top + y) == kLightBlue, expected) << "at " << x << "," << y;
            }
        }
    }
}

// torvo.exe's icon: an .ico file whose directory gives each image's side
// (0 for 256), its length and where it starts, the images one after
// another; each a PNG of its side, pixel for pixel the window's icon of
// that size, so that Explorer shows the logo the desktop shows.
TEST(ExeIcon, TheIcoFileHoldsTheThemesIconsAtTheSidesItsDirectoryNames) {
    std::ifstream file(TORVO_EXE_ICON_FILE, std::ios::binary);
    const std::vector<std::uint8_t> bytes {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    ASSERT_GE(bytes.size(), 6u) << TORVO_EXE_ICON_FILE;
    const auto word = [&](std::size_t at) { return bytes[at] | bytes[at + 1] << 8; };
    const auto doubleWord = [&](std::size_t at) {
        return static_cast<std::size_t>(word(at)) | static_cast<std::size_t>(word(at + 2)) << 16;
    };
    EXPECT_EQ(word(0), 0);
    EXPECT_EQ(word(2), 1) << "an icon, not a cursor";
    const std::size_t count = static_cast<std::size_t>(word(4));
    std::size_t end = 6 + 16 * count;
    ASSERT_LE(end, bytes.size());
    std::vector<int> sides;
    for (std::size_t entry = 0; entry < count; ++entry) {
        const std::size_t at = 6 + 16 * entry;
        const int side = bytes[at] == 0 ? 256 : bytes[at];
        SCOPED_TRACE("the image of side " + std::to_string(side));
        sides.push_back(side);
        EXPECT_EQ(bytes[at + 1], bytes[at]) << "square";
        EXPECT_EQ(word(at + 4), 1) << "planes";
        EXPECT_EQ(word(at + 6), 32) << "bits a pixel";
        const std::size_t length = doubleWord(at + 8);
        const std::size_t offset = doubleWord(at + 12);
        ASSERT_EQ(offset, end);
        ASSERT_LE(offset + length, bytes.size());
        end = offset + length;
        const Icon icon = readIcon(std::span(bytes).subspan(offset, length));
        ASSERT_EQ(icon.width, side);
        ASSERT_EQ(icon.height, side);
        EXPECT_TRUE(icon.colors == readIcon(iconPath(side)).colors) << "not the window's icon of that size";
    }
    EXPECT_EQ(end, bytes.size());
    EXPECT_EQ(sides, (std::vector<int> {16, 24, 32, 48, 64, 256}));
}

}  // namespace
}  // namespace torvo::testing
