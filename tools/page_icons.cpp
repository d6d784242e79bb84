// Writes the web page's icons, which its manifest names: the title
// screen's logo as the VGA picture paints it, on black, in square PNGs of
// 16 palette colours, 192 and 512 pixels on a side, opaque: the page's
// own black, whatever ground a launcher puts under them. The web build
// runs it, so the icons are always the logo the game draws.
//
//   torvo_page_icons FOLDER     writes FOLDER/icon-192.png and icon-512.png

#include <cstdio>
#include <string>
#include <vector>

#include "logo_icon.hpp"
#include "png_write.hpp"

int main(int argc, char** argv) {
    using namespace torvo;
    if (argc != 2) {
        std::fprintf(stderr, "usage: torvo_page_icons FOLDER\n");
        return 2;
    }
    VgaPicture picture;
    std::string error;
    if (!drawTitleScreen(picture, error)) {
        std::fprintf(stderr, "torvo_page_icons: %s\n", error.c_str());
        return 1;
    }
    for (const int size : {192, 512}) {
        const std::vector<std::uint8_t> icon = drawLogoIcon(picture, size);
        const std::string path = std::string(argv[1]) + "/icon-" + std::to_string(size) + ".png";
        if (!writePalettePng(path, size, size, icon.data(), VgaPicture::kPalette, error)) {
            std::fprintf(stderr, "torvo_page_icons: %s: %s\n", path.c_str(), error.c_str());
            return 1;
        }
    }
    return 0;
}
