// Writes the window's icon in the sizes of the desktop's icon theme, as
// square PNGs of 16 palette colours on a transparent ground under
// DIR/NxN/apps/torvo.png, and as a source file of the same icons for the
// window itself. From
// 128 pixels up it is the title screen's logo as the VGA picture paints
// it; below that the logo's 35 columns would shrink to a smudge, so the
// small sizes show the logo's first letter in the VGA font, in whole
// pixels, as large as fits. The build runs it, so the icon is always what
// the game draws.
//
//   torvo_window_icon DIR SOURCE.cpp

#include <cstdio>
#include <string>
#include <vector>

#include "hosts/common/vga/vga_picture.hpp"
#include "logo_icon.hpp"
#include "png_write.hpp"

namespace torvo {
namespace {

// The sides of the icon theme's sizes. The window's own icons, compiled
// into the program, are the same up to 256 pixels, larger than any taskbar
// or window switcher shows them: the window manager picks the one nearest
// the size it draws.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};
constexpr int kLargestWindowIconSize = 256;

// The window's icons as a source file of palette indices, run-length
// coded: pairs of a count and an index.
bool writeIconSource(const std::string& path, const VgaPicture& picture) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return false;
    std::fprintf(file,
                 "// Written by torvo_window_icon at build time: the window's icons,\n"
                 "// palette indices in runs of (count, index).\n"
                 "#include \"hosts/window/window_icon.hpp\"\n\nnamespace torvo {\n\nnamespace {\n");
    std::vector<int> sides;
    std::vector<std::size_t> runCounts;
    for (const int size : kIconSizes) {
        if (size > kLargestWindowIconSize) continue;
        const std::vector<std::uint8_t> icon = drawIcon(picture, size);
        std::fprintf(file, "\nconst std::uint8_t kRuns%d[] = {", size);
        std::size_t runs = 0;
        for (std::size_t at = 0; at < icon.size();) {
            std::size_t length = 1;
            while (at + length < icon.size() && icon[at + length] == icon[at] && length < 255) ++length;
            std::fprintf(file, "%s%zu,%d,", runs % 16 == 0 ? "\n    " : " ", length, icon[at]);
            ++runs;
            at += length;
        }
        std::fprintf(file, "\n};\n");
        sides.push_back(size);
        runCounts.push_back(runs);
    }
    std::fprintf(file, "\n}  // namespace\n\nconst WindowIcon kWindowIcons[] = {\n");
    for (std::size_t i = 0; i < sides.size(); ++i) {
        std::fprintf(file, "    {%d, kRuns%d, %zu},\n", sides[i], sides[i], runCounts[i]);
    }
    std::fprintf(file, "};\nconst std::size_t kWindowIconCount = %zu;\n\n}  // namespace torvo\n", sides.size());
    return std::fclose(file) == 0;
}

}  // namespace
}  // namespace torvo

int main(int argc, char** argv) {
    using namespace torvo;
    if (argc != 3) {
        std::fprintf(stderr, "usage: torvo_window_icon DIR SOURCE.cpp\n");
        return 2;
    }
    VgaPicture picture;
    std::string error;
    if (!drawTitleScreen(picture, error)) {
        std::fprintf(stderr, "torvo_window_icon: %s\n", error.c_str());
        return 1;
    }
    for (const int size : kIconSizes) {
        const std::string side = std::to_string(size);
        const std::string path = std::string(argv[1]) + "/" + side + "x" + side + "/apps/torvo.png";
        const std::vector<std::uint8_t> icon = drawIcon(picture, size);
        if (!writePalettePng(path, {size, size, icon.data(), VgaPicture::kPalette, kIconGround}, error)) {
            std::fprintf(stderr, "torvo_window_icon: %s: %s\n", path.c_str(), error.c_str());
            return 1;
        }
    }
    if (!writeIconSource(argv[2], picture)) {
        std::fprintf(stderr, "torvo_window_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
