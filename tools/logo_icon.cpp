#include "logo_icon.hpp"

#include "walks.hpp"

namespace torvo {
namespace {

// The logo on the title screen: rows 10 to 13, columns 20 to 56 (the
// letters, without the version mark after them).
constexpr int kLogoLeft = (20 - 1) * VgaPicture::kCellWidth;
constexpr int kLogoTop = (10 - 1) * VgaPicture::kCellHeight;
constexpr int kLogoWidth = (56 - 20 + 1) * VgaPicture::kCellWidth;
constexpr int kLogoHeight = 4 * VgaPicture::kCellHeight;

// The logo's scale in an icon of 512 pixels: 3/2, which brings the
// 333-pixel logo near the icon's width; smaller icons scale it down with
// their side. The logo is all blocks, whose edges stay straight at any
// scale.
constexpr int kReferenceSize = 512;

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
    std::vector<std::uint8_t> icon(static_cast<std::size_t>(size * size), 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int sourceX = kLogoLeft + x * denominator / numerator;
            const int sourceY = kLogoTop + y * denominator / numerator;
            icon[static_cast<std::size_t>((top + y) * size + left + x)] = picture.pixel(sourceX, sourceY);
        }
    }
    return icon;
}

}  // namespace torvo
