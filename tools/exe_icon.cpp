// Writes the Windows game's icon, which its resources carry into
// torvo.exe for Explorer and the console's title bar: one .ico file with
// the icon of the window's theme in the sizes Windows asks for, each a PNG
// of RGBA pixels on a transparent ground (Windows reads PNG images in
// icons at every size). The Windows build runs it, so the icon is
// always the logo the game draws.
//
//   torvo_exe_icon FILE.ico

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "logo_icon.hpp"
#include "png_write.hpp"

namespace torvo {
namespace {

constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 256};

void putLittleEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value, int width) {
    for (int byte = 0; byte < width; ++byte) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * byte) & 0xFF));
}

// The .ico container: a header, a directory entry for each image (its
// side, 0 standing for 256, its bits a pixel, its length and where it
// starts), then the images.
std::vector<std::uint8_t> iconFile(const std::vector<std::pair<int, std::vector<std::uint8_t>>>& images) {
    constexpr std::uint32_t kHeader = 6;
    constexpr std::uint32_t kEntry = 16;
    std::vector<std::uint8_t> bytes;
    putLittleEndian(bytes, 0, 2);  // reserved
    putLittleEndian(bytes, 1, 2);  // an icon
    putLittleEndian(bytes, static_cast<std::uint32_t>(images.size()), 2);
    std::uint32_t offset = kHeader + kEntry * static_cast<std::uint32_t>(images.size());
    for (const auto& [side, png] : images) {
        bytes.push_back(static_cast<std::uint8_t>(side >= 256 ? 0 : side));
        bytes.push_back(static_cast<std::uint8_t>(side >= 256 ? 0 : side));
        bytes.push_back(0);            // colours: not a palette image of the icon's own
        bytes.push_back(0);            // reserved
        putLittleEndian(bytes, 1, 2);  // planes
        putLittleEndian(bytes, 32, 2);
        putLittleEndian(bytes, static_cast<std::uint32_t>(png.size()), 4);
        putLittleEndian(bytes, offset, 4);
        offset += static_cast<std::uint32_t>(png.size());
    }
    for (const auto& image : images) bytes.insert(bytes.end(), image.second.begin(), image.second.end());
    return bytes;
}

}  // namespace
}  // namespace torvo

int main(int argc, char** argv) {
    using namespace torvo;
    if (argc != 2) {
        std::fprintf(stderr, "usage: torvo_exe_icon FILE.ico\n");
        return 2;
    }
    VgaPicture picture;
    std::string error;
    if (!drawTitleScreen(picture, error)) {
        std::fprintf(stderr, "torvo_exe_icon: %s\n", error.c_str());
        return 1;
    }
    std::vector<std::pair<int, std::vector<std::uint8_t>>> images;
    for (const int size : kIconSizes) {
        const std::vector<std::uint8_t> icon = drawIcon(picture, size);
        std::vector<std::uint8_t> png =
            encodeRgbaPng({size, size, icon.data(), VgaPicture::kPalette, kIconGround}, error);
        if (png.empty()) {
            std::fprintf(stderr, "torvo_exe_icon: the %d-pixel icon: %s\n", size, error.c_str());
            return 1;
        }
        images.emplace_back(size, std::move(png));
    }
    const std::vector<std::uint8_t> bytes = iconFile(images);
    std::FILE* file = std::fopen(argv[1], "wb");
    bool written = file != nullptr;
    if (file) {
        written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
        written = std::fclose(file) == 0 && written;
    }
    if (!written) {
        std::fprintf(stderr, "torvo_exe_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
