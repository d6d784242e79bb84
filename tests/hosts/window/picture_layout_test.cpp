#include "hosts/window/picture_layout.hpp"

#include <gtest/gtest.h>

namespace torvo {
namespace {

TEST(PictureLayout, TheFirstScaleIsTheLargestThatLeavesTheWindowComfortablyInsideTheDesktop) {
    struct Case {
        int width;
        int height;
        int scale;
    };
    // At most nine tenths of each side: 1440×800 needs 1600×889.
    for (const Case& row :
         {Case {1920, 1040, 2}, Case {1920, 1080, 2}, Case {1600, 889, 2}, Case {1599, 889, 1}, Case {1600, 888, 1},
          Case {1440, 800, 1}, Case {2560, 1400, 3}, Case {3840, 2160, 4}, Case {3840, 2100, 4}, Case {7680, 4320, 9},
          Case {1366, 728, 1}, Case {800, 600, 1}, Case {640, 480, 1}, Case {0, 0, 1}}) {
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
    // clang-format off
    const Case cases[] = {
        {720, 400, PictureAspect::SquarePixels, {0, 0, 720, 400}},
        {1440, 800, PictureAspect::SquarePixels, {0, 0, 1440, 800}},
        {1920, 1080, PictureAspect::SquarePixels, {240, 140, 1440, 800}},
        {1000, 700, PictureAspect::SquarePixels, {140, 150, 720, 400}},
        {1439, 1000, PictureAspect::SquarePixels, {359, 300, 720, 400}},
        {3840, 2160, PictureAspect::SquarePixels, {120, 80, 3600, 2000}},
        {2160, 801, PictureAspect::SquarePixels, {360, 0, 1440, 800}},  // the width would allow 3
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
    // clang-format on
    for (const Case& row : cases) {
        EXPECT_EQ(placePicture(row.width, row.height, row.aspect), row.place)
            << row.width << "×" << row.height << (row.aspect == PictureAspect::Crt ? " CRT" : "");
    }
}

// The player's other way: the picture as large as the window holds it,
// filling it along the tighter side, with F12's 4:3 as with square pixels.
TEST(PictureLayout, FilledTheWindowHoldsThePictureAsLargeAsItsTighterSide) {
    struct Case {
        int width;
        int height;
        PictureAspect aspect;
        PixelRect place;
    };
    // clang-format off
    const Case cases[] = {
        // A 1366×768 screen: the width is the tighter side (1366 / 720 <
        // 768 / 400), against 720×400 at the whole scale.
        {1366, 768, PictureAspect::SquarePixels, {0, 5, 1366, 758}},
        {1920, 1080, PictureAspect::SquarePixels, {0, 7, 1920, 1066}},
        // 16:10 and 4:3 screens too; only one wider than 9:5 is filled
        // from top to bottom.
        {1920, 1200, PictureAspect::SquarePixels, {0, 67, 1920, 1066}},
        {1024, 768, PictureAspect::SquarePixels, {0, 100, 1024, 568}},
        {2560, 1080, PictureAspect::SquarePixels, {308, 0, 1944, 1080}},
        {1280, 1024, PictureAspect::Crt, {0, 32, 1280, 960}},
        // A window that holds a whole scale exactly: the same as whole.
        {1440, 800, PictureAspect::SquarePixels, {0, 0, 1440, 800}},
        {720, 540, PictureAspect::Crt, {0, 0, 720, 540}},
        // The CRT's 4:3 in the default window: 1066×800 instead of scale 1.
        {1440, 800, PictureAspect::Crt, {187, 0, 1066, 800}},
        {1366, 768, PictureAspect::Crt, {171, 0, 1024, 768}},
        // Smaller than the picture: its middle at scale 1, never shrunk.
        {700, 500, PictureAspect::SquarePixels, {-10, 50, 720, 400}},
        {800, 500, PictureAspect::Crt, {40, -20, 720, 540}},
    };
    // clang-format on
    for (const Case& row : cases) {
        EXPECT_EQ(placePicture(row.width, row.height, row.aspect, PictureScaling::FillWindow), row.place)
            << row.width << "×" << row.height << (row.aspect == PictureAspect::Crt ? " CRT" : "");
    }
}

}  // namespace
}  // namespace torvo
