#pragma once

// Where the 720×400 VGA picture stands in the window: always at a whole
// scale, so that every pixel of the font is the same size, centred on
// black. Pure arithmetic, shared by the window's first size and every
// resize.

#include "hosts/vga/vga_picture.hpp"

namespace torvo {

enum class PictureAspect : std::uint8_t {
    SquarePixels,  // 720×400, as the pixels are
    Crt,           // 720×540: the 4:3 a CRT stretched the 400 lines to
};

// The picture's size at scale 1 in one aspect.
constexpr int pictureWidth(PictureAspect) { return VgaPicture::kWidth; }
constexpr int pictureHeight(PictureAspect aspect) {
    return aspect == PictureAspect::Crt ? VgaPicture::kWidth * 3 / 4 : VgaPicture::kHeight;
}

// The window's first scale: the largest whole one up to 2 at which the
// picture fits the desktop's usable area, and 1 where not even that fits.
int firstScale(int usableWidth, int usableHeight);

// The picture in a window of this size (in the renderer's pixels): the
// largest whole scale that fits, at least 1, the picture centred; with
// square pixels, the VGA picture's own placement.
PixelRect placePicture(int windowWidth, int windowHeight, PictureAspect aspect);

}  // namespace torvo
