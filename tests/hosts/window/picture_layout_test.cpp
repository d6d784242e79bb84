#include "hosts/window/picture_layout.hpp"

#include <gtest/gtest.h>

namespace torvo {
namespace {

TEST(PictureLayout, TheFirstScaleIsTheLargestUpToTwoThatFitsTheDesktop) {
    struct Case {
        int width;
        int height;
        int scale;
    };
    for (const Case& row : {Case {1920, 1040, 2}, Case {1440, 800, 2}, Case {1439, 800, 1}, Case {1440, 799, 1},
                            Case {3840, 2100, 2}, Case {1366, 728, 1}, Case {800, 600, 1}, Case {640, 480, 1}}) {
        EXPECT_EQ(firstScale(row.width, row.height), row.scale) << row.width << "×" << row.height;
    }
}

TEST(PictureLayout, ThePictureStandsCentredAtTheLargestWholeScaleThatFits) {
    struct Case {
        int width;
        int height;
        PictureAspect aspect;
        PixelRect place;
    };
    const Case cases[] = {
        {720, 400, PictureAspect::SquarePixels, {0, 0, 720, 400}},
        {1440, 800, PictureAspect::SquarePixels, {0, 0, 1440, 800}},
        {1920, 1080, PictureAspect::SquarePixels, {240, 140, 1440, 800}},
        {1000, 700, PictureAspect::SquarePixels, {140, 150, 720, 400}},
        {1439, 1000, PictureAspect::SquarePixels, {359, 300, 720, 400}},
        {3840, 2160, PictureAspect::SquarePixels, {120, 80, 3600, 2000}},
        // An odd margin leaves the extra pixel on the right and below.
        {721, 401, PictureAspect::SquarePixels, {0, 0, 720, 400}},
        // Smaller than the picture: its middle, never a scale of 0.
        {600, 300, PictureAspect::SquarePixels, {-60, -50, 720, 400}},
        {700, 500, PictureAspect::Crt, {-10, -20, 720, 540}},
        // The 4:3 of a CRT: 720×540 at each scale.
        {1440, 800, PictureAspect::Crt, {360, 130, 720, 540}},
        {1920, 1080, PictureAspect::Crt, {240, 0, 1440, 1080}},
        {720, 540, PictureAspect::Crt, {0, 0, 720, 540}},
    };
    for (const Case& row : cases) {
        EXPECT_EQ(placePicture(row.width, row.height, row.aspect), row.place)
            << row.width << "×" << row.height << (row.aspect == PictureAspect::Crt ? " CRT" : "");
    }
}

}  // namespace
}  // namespace torvo
