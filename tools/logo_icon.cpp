#include "logo_icon.hpp"

#include <algorithm>

#include "hosts/common/vga/vga_font.hpp"
#include "walks.hpp"

namespace torvo {
namespace {

// The logo's letters on the title screen: rows 10 to 13, columns 22 to 56
// (without the version mark after them).
constexpr int kLogoTopRow = 10;
constexpr int kLogoLeftColumn = 22;
constexpr int kLogoLeft = (kLogoLeftColumn - 1) * VgaPicture::kCellWidth;
constexpr int kLogoTop = (kLogoTopRow - 1) * VgaPicture::kCellHeight;
constexpr int kLogoWidth = (56 - kLogoLeftColumn + 1) * VgaPicture::kCellWidth;
constexpr int kLogoHeight = 4 * VgaPicture::kCellHeight;

// The tail of the T swings left under its bar on the last row (columns 20
// to 23). On the title it is a flourish; in an icon, where the logo stands
// alone, the tail under the bar's left end reads as the hook of a J, so the
// icon leaves the two cells of it under the bar out.
bool inTail(int x, int y) {
    const int row = kLogoTopRow + y / VgaPicture::kCellHeight;
    const int column = kLogoLeftColumn + x / VgaPicture::kCellWidth;
    return row == kLogoTopRow + 3 && column < 24;
}

// The logo's scale in an icon of 512 pixels: 3/2, which brings the
// 315-pixel letters near the icon's width; smaller icons scale it down with
// their side. The logo is all blocks, whose edges stay straight at any
// scale.
constexpr int kReferenceSize = 512;

// The logo's colour and its first letter.
constexpr std::uint8_t kLightBlue = 9;
constexpr std::uint8_t kLetter = 'T';

}  // namespace

bool drawTitleScreen(VgaPicture& picture, std::string& error) {
    // No key: the game waits on the title screen.
    const bench::Replay replay = bench::replay(bench::Walk {"title", {}});
    if (replay.frames.empty()) {
        error = "the game showed no title screen";
        return false;
    }
    picture.update(replay.frames.back().screen, CursorShape::Hidden, false);
    return true;
}

std::vector<std::uint8_t> drawLogoIcon(const VgaPicture& picture, int size) {
    const int numerator = 3 * size;
    const int denominator = 2 * kReferenceSize;
    const int width = kLogoWidth * numerator / denominator;
    const int height = kLogoHeight * numerator / denominator;
    const int left = (size - width) / 2;
    const int top = (size - height) / 2;
    std::vector<std::uint8_t> icon(static_cast<std::size_t>(size * size), kIconGround);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int logoX = x * denominator / numerator;
            const int logoY = y * denominator / numerator;
            if (inTail(logoX, logoY)) continue;
            icon[static_cast<std::size_t>((top + y) * size + left + x)] =
                picture.pixel(kLogoLeft + logoX, kLogoTop + logoY);
        }
    }
    return icon;
}

std::vector<std::uint8_t> drawLetterIcon(int size) {
    const auto glyph = vgaGlyph(kLetter);
    int inkTop = kVgaGlyphRows, inkBottom = -1, inkLeft = 8, inkRight = -1;
    for (int row = 0; row < kVgaGlyphRows; ++row) {
        for (int column = 0; column < 8; ++column) {
            if ((glyph[static_cast<std::size_t>(row)] & (0x80 >> column)) == 0) continue;
            inkTop = std::min(inkTop, row);
            inkBottom = std::max(inkBottom, row);
            inkLeft = std::min(inkLeft, column);
            inkRight = std::max(inkRight, column);
        }
    }
    std::vector<std::uint8_t> icon(static_cast<std::size_t>(size * size), kIconGround);
    if (inkBottom < 0) return icon;
    const int inkWidth = inkRight - inkLeft + 1;
    const int inkHeight = inkBottom - inkTop + 1;
    const int scale = std::max(1, std::min((size - 2) / inkWidth, (size - 2) / inkHeight));
    const int left = (size - inkWidth * scale) / 2;
    const int top = (size - inkHeight * scale) / 2;
    for (int y = 0; y < inkHeight * scale; ++y) {
        for (int x = 0; x < inkWidth * scale; ++x) {
            const int row = inkTop + y / scale;
            const int column = inkLeft + x / scale;
            if ((glyph[static_cast<std::size_t>(row)] & (0x80 >> column)) == 0) continue;
            icon[static_cast<std::size_t>((top + y) * size + left + x)] = kLightBlue;
        }
    }
    return icon;
}

std::vector<std::uint8_t> drawIcon(const VgaPicture& picture, int size) {
    return size < kSmallestLogoIcon ? drawLetterIcon(size) : drawLogoIcon(picture, size);
}

}  // namespace torvo
