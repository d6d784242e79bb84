/*
 * Sizes and centres the picture by integer arithmetic, with no state kept between calls. One
 * function grows a starting scale against the desktop's usable area; the other takes a window's
 * size and works out afresh the rectangle to draw in.
 */
#include "hosts/window/picture_layout.hpp"

#include <algorithm>

namespace torvo {

namespace {

// The share of the desktop's usable width and height, in tenths, that the
// first window may take: the rest is room for its frame and for the
// desktop around it.
constexpr long long kComfortableTenths = 9;

// Division rounds down and the tighter side decides; 0 means the picture does not fit even at
// scale 1.
int fittingScale(int width, int height, PictureAspect aspect) {
    return std::min(width / pictureWidth(aspect), height / pictureHeight(aspect));
}

}  // namespace

int firstScale(int usableWidth, int usableHeight) {
    int scale = 1;
    const auto comfortable = [](long long side, long long usable) { return side * 10 <= usable * kComfortableTenths; };
    // Tries the next scale before taking it: 1920×1080 allows 2 (1440×800 within 1728×972), but 3
    // would be 2160 wide.
    while (comfortable(static_cast<long long>(VgaPicture::kWidth) * (scale + 1), usableWidth) &&
           comfortable(static_cast<long long>(VgaPicture::kHeight) * (scale + 1), usableHeight)) {
        ++scale;
    }
    return scale;
}

PixelRect placePicture(int windowWidth, int windowHeight, PictureAspect aspect, PictureScaling scaling) {
    const int naturalWidth = pictureWidth(aspect);
    const int naturalHeight = pictureHeight(aspect);
    int width = naturalWidth;
    int height = naturalHeight;
    if (fittingScale(windowWidth, windowHeight, aspect) >= 1) {
        if (scaling == PictureScaling::WholeScale) {
            const int scale = fittingScale(windowWidth, windowHeight, aspect);
            width = naturalWidth * scale;
            height = naturalHeight * scale;
        } else if (static_cast<long long>(windowWidth) * naturalHeight <=
                   static_cast<long long>(windowHeight) * naturalWidth) {
            // The width binds: 1366×768 with square pixels compares 546400 with 552960, and the
            // height rounds down to 758.
            width = windowWidth;
            height = static_cast<int>(static_cast<long long>(windowWidth) * naturalHeight / naturalWidth);
        } else {
            height = windowHeight;
            width = static_cast<int>(static_cast<long long>(windowHeight) * naturalWidth / naturalHeight);
        }
    }
    return PixelRect {(windowWidth - width) / 2, (windowHeight - height) / 2, width, height};
}

}  // namespace torvo
