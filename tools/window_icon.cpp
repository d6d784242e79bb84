// Writes the window's icon: the title screen's logo as the VGA picture
// paints it, on black, in a square PNG of 16 palette colours. The build
// runs it, so the icon is always the logo the game draws.
//
//   torvo_window_icon FILE.png

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "hosts/vga/vga_picture.hpp"
#include "png_write.hpp"
#include "walks.hpp"

namespace torvo {
namespace {

// The logo on the title screen: rows 10 to 13, columns 20 to 56 (the
// letters, without the version mark after them).
constexpr int kLogoLeft = (20 - 1) * VgaPicture::kCellWidth;
constexpr int kLogoTop = (10 - 1) * VgaPicture::kCellHeight;
constexpr int kLogoWidth = (56 - 20 + 1) * VgaPicture::kCellWidth;
constexpr int kLogoHeight = 4 * VgaPicture::kCellHeight;

// The icon's side, and the logo's scale in it: 3/2, which brings the
// 333-pixel logo near the icon's width. The logo is all blocks, whose edges
// stay straight at any scale.
constexpr int kIconSize = 512;
constexpr int kScaleNumerator = 3;
constexpr int kScaleDenominator = 2;

}  // namespace
}  // namespace torvo

int main(int argc, char** argv) {
    using namespace torvo;
    if (argc != 2) {
        std::fprintf(stderr, "usage: torvo_window_icon FILE.png\n");
        return 2;
    }
    // No key: the game waits on the title screen.
    const bench::Replay replay = bench::replay(bench::Walk {"title", {}});
    if (replay.frames.empty()) {
        std::fprintf(stderr, "torvo_window_icon: the game showed no title screen\n");
        return 1;
    }
    VgaPicture picture;
    picture.update(replay.frames.back().screen, CursorShape::Hidden, false);

    constexpr int width = kLogoWidth * kScaleNumerator / kScaleDenominator;
    constexpr int height = kLogoHeight * kScaleNumerator / kScaleDenominator;
    constexpr int left = (kIconSize - width) / 2;
    constexpr int top = (kIconSize - height) / 2;
    std::vector<std::uint8_t> icon(static_cast<std::size_t>(kIconSize * kIconSize), 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int sourceX = kLogoLeft + x * kScaleDenominator / kScaleNumerator;
            const int sourceY = kLogoTop + y * kScaleDenominator / kScaleNumerator;
            icon[static_cast<std::size_t>((top + y) * kIconSize + left + x)] = picture.pixel(sourceX, sourceY);
        }
    }
    std::string error;
    if (!writePalettePng(argv[1], kIconSize, kIconSize, icon.data(), VgaPicture::kPalette, error)) {
        std::fprintf(stderr, "torvo_window_icon: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    return 0;
}
