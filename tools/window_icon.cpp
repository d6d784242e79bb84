// Writes the window's icon: the title screen's logo as the VGA picture
// paints it, on black, in a square PNG of 16 palette colours for the
// desktop entry, and as a source file for the window itself. The build
// runs it, so the icon is always the logo the game draws.
//
//   torvo_window_icon FILE.png SOURCE.cpp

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

// The icon's side in the PNG, and the logo's scale in it: 3/2, which
// brings the 333-pixel logo near the icon's width. The logo is all blocks,
// whose edges stay straight at any scale. The window's own icon, compiled
// into the program, is the same at half the size.
constexpr int kIconSize = 512;
constexpr int kWindowIconSize = 256;

// The logo centred on black in a square of the given side.
std::vector<std::uint8_t> drawIcon(const VgaPicture& picture, int size) {
    const int numerator = 3 * size;
    const int denominator = 2 * kIconSize;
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

// The window's icon as a source file of palette indices, run-length coded:
// pairs of a count and an index.
bool writeIconSource(const std::string& path, const std::vector<std::uint8_t>& icon) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return false;
    std::fprintf(file,
                 "// Written by torvo_window_icon at build time: the title's logo as the\n"
                 "// window's icon, %d x %d palette indices in runs of (count, index).\n"
                 "#include \"hosts/window/window_icon.hpp\"\n\nnamespace torvo {\n\n"
                 "const int kWindowIconSide = %d;\nconst std::uint8_t kWindowIconRuns[] = {",
                 kWindowIconSize, kWindowIconSize, kWindowIconSize);
    std::size_t runs = 0;
    for (std::size_t at = 0; at < icon.size();) {
        std::size_t length = 1;
        while (at + length < icon.size() && icon[at + length] == icon[at] && length < 255) ++length;
        std::fprintf(file, "%s%zu,%d,", runs % 16 == 0 ? "\n    " : " ", length, icon[at]);
        ++runs;
        at += length;
    }
    std::fprintf(file, "\n};\nconst std::size_t kWindowIconRunCount = %zu;\n\n}  // namespace torvo\n", runs);
    return std::fclose(file) == 0;
}

}  // namespace
}  // namespace torvo

int main(int argc, char** argv) {
    using namespace torvo;
    if (argc != 3) {
        std::fprintf(stderr, "usage: torvo_window_icon FILE.png SOURCE.cpp\n");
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

    const std::vector<std::uint8_t> icon = drawIcon(picture, kIconSize);
    std::string error;
    if (!writePalettePng(argv[1], kIconSize, kIconSize, icon.data(), VgaPicture::kPalette, error)) {
        std::fprintf(stderr, "torvo_window_icon: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    if (!writeIconSource(argv[2], drawIcon(picture, kWindowIconSize))) {
        std::fprintf(stderr, "torvo_window_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
