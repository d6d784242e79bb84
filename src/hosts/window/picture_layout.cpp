#include "hosts/window/picture_layout.hpp"

#include <algorithm>

namespace torvo {

namespace {

constexpr int kLargestFirstScale = 2;

int fittingScale(int width, int height, PictureAspect aspect) {
    return std::min(width / pictureWidth(aspect), height / pictureHeight(aspect));
}

}  // namespace

int firstScale(int usableWidth, int usableHeight) {
    return std::clamp(fittingScale(usableWidth, usableHeight, PictureAspect::SquarePixels), 1, kLargestFirstScale);
}

PixelRect placePicture(int windowWidth, int windowHeight, PictureAspect aspect) {
    if (aspect == PictureAspect::SquarePixels) return vgaPlacement(windowWidth, windowHeight);
    // The CRT's 720×540 the same way: a whole scale, centred, and in a
    // window too small for it, its middle.
    const int scale = std::max(1, fittingScale(windowWidth, windowHeight, aspect));
    const int width = pictureWidth(aspect) * scale;
    const int height = pictureHeight(aspect) * scale;
    return PixelRect {(windowWidth - width) / 2, (windowHeight - height) / 2, width, height};
}

}  // namespace torvo
