// Writes the window's icon: the title screen's logo as the VGA picture
// paints it, on black, in a square PNG of 16 palette colours for the
// desktop entry, and as a source file for the window itself. The build
// runs it, so the icon is always the logo the game draws.
//
//   torvo_window_icon FILE.png SOURCE.cpp

#include <cstdio>
#include <string>
#include <vector>

#include "logo_icon.hpp"
#include "png_write.hpp"

namespace torvo {
namespace {

// The icon's side in the PNG; the window's own icon, compiled into the
// program, is the same at half the size.
constexpr int kIconSize = 512;
constexpr int kWindowIconSize = 256;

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
    VgaPicture picture;
    std::string error;
    if (!drawTitleScreen(picture, error)) {
        std::fprintf(stderr, "torvo_window_icon: %s\n", error.c_str());
        return 1;
    }
    const std::vector<std::uint8_t> icon = drawLogoIcon(picture, kIconSize);
    if (!writePalettePng(argv[1], kIconSize, kIconSize, icon.data(), VgaPicture::kPalette, error)) {
        std::fprintf(stderr, "torvo_window_icon: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    if (!writeIconSource(argv[2], drawLogoIcon(picture, kWindowIconSize))) {
        std::fprintf(stderr, "torvo_window_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
