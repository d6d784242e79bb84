#pragma once

// Where the 720×400 VGA picture stands in the window, centred on black: by
// default at a whole scale, so that every pixel of the font is the same
// size; at the player's choice as large as the window holds it. Pure
// arithmetic, shared by the window's first size and every resize.

#include "hosts/common/vga/vga_picture.hpp"

namespace torvo {

// clang-format off
enum class PictureAspect : std::uint8_t {
    SquarePixels,  // 720×400, as the pixels are
    Crt,           // 720×540: the 4:3 a CRT stretched the 400 lines to
};
// clang-format on

// clang-format off
enum class PictureScaling : std::uint8_t {
    // The largest whole scale that fits: every picture pixel a square of
    // the same size, with a black border that may be wide (a 1366×768
    // screen shows the picture 720×400).
    WholeScale,
    // The picture as large as the window holds it, its aspect kept: it
    // fills the window along the tighter side, each picture pixel drawn
    // whole, sharp-edged and in its own colour, the rows and columns one
    // window pixel larger here and there where the scale is not whole.
    FillWindow,
};
// clang-format on

// The picture's size at scale 1 in one aspect.
constexpr int pictureWidth(PictureAspect) { return VgaPicture::kWidth; }
constexpr int pictureHeight(PictureAspect aspect) {
    return aspect == PictureAspect::Crt ? VgaPicture::kWidth * 3 / 4 : VgaPicture::kHeight;
}

// The window's first scale: the largest whole one at which the picture
// takes at most nine tenths of the desktop's usable width and height, and
// 1 where not even that fits.
int firstScale(int usableWidth, int usableHeight);

// The picture in a window of this size (in the renderer's pixels), centred,
// an odd pixel of margin left on the right and below. A window too small
// for the picture at scale 1 shows its middle at scale 1, the rectangle
// then reaching past the window's edges, whatever the scaling.
PixelRect placePicture(int windowWidth, int windowHeight, PictureAspect aspect,
                       PictureScaling scaling = PictureScaling::WholeScale);

}  // namespace torvo
