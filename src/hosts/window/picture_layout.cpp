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
    const int scale = std::max(1, fittingScale(windowWidth, windowHeight, aspect));
    const int width = pictureWidth(aspect) * scale;
    const int height = pictureHeight(aspect) * scale;
    // A window smaller than the picture shows its top-left part rather than
    // a picture cut on every side.
    return PixelRect {std::max(0, (windowWidth - width) / 2), std::max(0, (windowHeight - height) / 2), width, height};
}

}  // namespace torvo
