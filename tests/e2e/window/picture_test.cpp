// The VGA picture in the window as the player sees it: the cursor as the
// VGA BIOS draws it, blinking at the card's pace, and the picture filling
// the window at the player's choice (F10).

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "e2e/window/support/window_paths.hpp"
#include "hosts/common/vga/cursor_blink.hpp"
#include "hosts/common/vga/vga_picture.hpp"

namespace torvo::testing {
namespace {

using namespace color;
using Clock = std::chrono::steady_clock;

// The name line's cell where the cursor stands, in the 1440×800 window at
// scale 2: 18×32 window pixels, each picture line two window rows.
constexpr int kCursorLeft = (25 - 1) * 9 * 2;
constexpr int kCursorTop = (11 - 1) * 16 * 2;

// Which picture lines of the cursor's cell are inked across the glyph's 8
// columns: -1 when the cell holds anything but whole lines of one colour on
// black, or its ninth column is not black.
int inkedLines(const Screenshot& cell, std::uint16_t& lines) {
    lines = 0;
    if (cell.width != 18 || cell.height != 32) return -1;
    for (int y = 0; y < 32; ++y) {
        const bool inked = cell.at(0, y) != 0;
        for (int x = 0; x < 18; ++x) {
            if ((cell.at(x, y) != 0) != (inked && x < 16)) return -1;
        }
        if (inked) lines = static_cast<std::uint16_t>(lines | (1u << (y / 2)));
    }
    return 0;
}

Screenshot cursorCell(const WindowGame& game) { return game.screenshot(kCursorLeft, kCursorTop, 18, 32); }

// A cell under the cursor in the shown half of its blink inks exactly these
// picture lines; in the hidden half, none (the name line's cell is blank).
constexpr std::uint16_t kUnderline = (1u << 13) | (1u << 14);
constexpr std::uint16_t kHalfBlock = 0xFF00;

::testing::AssertionResult cursorShows(WindowGame& game, const char* what, std::uint16_t shape) {
    return awaitScreen(game, what, [&](const VtermScreen&) {
        std::uint16_t lines = 0;
        return inkedLines(cursorCell(game), lines) == 0 && lines == shape;
    });
}

TEST(WindowPicture, TheCursorIsTheVgaBiosUnderlineBlinkingEveryEightFrames) {
    TORVO_NEEDS_TEST_DISPLAY();
    WindowGame game;
    ASSERT_TRUE(reachNamePrompt(game));
    ASSERT_EQ(game.picture().scale, 2);
    // Lines 13 and 14 of the cell, the last line left black.
    ASSERT_TRUE(cursorShows(game, "the underline cursor", kUnderline));

    // The blink sampled: each sample's moment lies between the clock read
    // before and after it. Whatever the machine's load, a toggle that the
    // window shows lies between the samples on either side of it, so the
    // samples bound each half of the blink from above; a late toggle makes
    // one half longer and the next shorter, never a toggle more.
    struct Sample {
        Clock::time_point before;
        Clock::time_point after;
        bool shown;
    };
    std::vector<Sample> samples;
    std::vector<std::size_t> toggles;  // a toggle lies between sample i and i + 1
    const auto until = Clock::now() + std::chrono::seconds(8);
    while (toggles.size() < 16 && Clock::now() < until) {
        Sample sample {Clock::now(), {}, false};
        const Screenshot cell = cursorCell(game);
        sample.after = Clock::now();
        std::uint16_t lines = 0;
        ASSERT_EQ(inkedLines(cell, lines), 0) << "the cursor's cell holds something else";
        ASSERT_TRUE(lines == 0 || lines == kUnderline) << "lines " << lines;
        sample.shown = lines != 0;
        if (!samples.empty() && samples.back().shown != sample.shown) toggles.push_back(samples.size() - 1);
        samples.push_back(sample);
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    ASSERT_GE(toggles.size(), 4u) << "the cursor blinks";
    const auto half = CursorBlink::kHalfPeriod;
    // The shortest half as the samples bound it: a blink at half the pace
    // (16 frames, 228 ms) could not come out under one and a half halves.
    auto shortest = Clock::duration::max();
    for (std::size_t i = 0; i + 1 < toggles.size(); ++i) {
        shortest = std::min(shortest, samples[toggles[i + 1] + 1].after - samples[toggles[i]].before);
    }
    EXPECT_LT(shortest, half * 3 / 2) << std::chrono::duration<double, std::milli>(shortest).count() << " ms";
    // And never faster than the card: the toggles seen fit into the time
    // sampled at one a half, give or take the first toggle's lateness.
    const auto sampled = samples.back().after - samples.front().before;
    EXPECT_LE(static_cast<double>(toggles.size()), std::chrono::duration<double>(sampled) / half + 3.0)
        << toggles.size() << " toggles in " << std::chrono::duration<double, std::milli>(sampled).count() << " ms";

    // Ins: the insert cursor, the lower half of the cell; Ins again: the
    // underline.
    game.key("Insert");
    EXPECT_TRUE(cursorShows(game, "the insert cursor", kHalfBlock));
    game.key("Insert");
    EXPECT_TRUE(cursorShows(game, "the underline again", kUnderline));
}

// Every pixel of a screenshot is one of the palette's: drawn without any
// blending of neighbours.
bool onlyPaletteColours(const Screenshot& shot) {
    for (const std::uint32_t pixel : shot.pixels) {
        if (std::find(VgaPicture::kPalette.begin(), VgaPicture::kPalette.end(), pixel) == VgaPicture::kPalette.end()) {
            return false;
        }
    }
    return !shot.pixels.empty();
}

// Where the header bar's light blue begins and ends along the window's
// first rows of the picture: its left and right edges at the row y.
bool headerBarSpans(const Screenshot& shot, int y, int left, int right) {
    const std::uint32_t blue = VgaPicture::kPalette[static_cast<std::size_t>(kLightBlue)];
    return shot.width > right + 1 && shot.at(left, y) == blue && shot.at(right, y) == blue &&
           (left == 0 || shot.at(left - 1, y) == 0) && shot.at(right + 1, y) == 0;
}

TEST(WindowPicture, F10FillsTheWindowWithThePictureAndGivesTheWholeScaleBack) {
    TORVO_NEEDS_TEST_DISPLAY();
    WindowGame game;
    ASSERT_TRUE(reachNamePrompt(game));

    // F12's 4:3 in the 1440×800 window: 720×540 at scale 1, centred.
    game.key("F12");
    ASSERT_TRUE(awaitScreen(game, "the CRT's 4:3 at scale 1",
                            [&](const VtermScreen&) { return headerBarSpans(game.screenshot(), 131, 360, 1079); }));
    // F10: the 4:3 picture as tall as the window, 1066×800 from x 187.
    game.key("F10");
    ASSERT_TRUE(awaitScreen(game, "the 4:3 picture filling the window's height", [&](const VtermScreen&) {
        const Screenshot shot = game.screenshot();
        return headerBarSpans(shot, 0, 187, 1252) && headerBarSpans(shot, 31, 187, 1252) && onlyPaletteColours(shot);
    }));
    // Square pixels in a window of 1000×700: 1000×555, from y 72.
    game.key("F12");
    game.resizeWindow(1000, 700);
    ASSERT_TRUE(awaitScreen(game, "square pixels filling the window's width", [&](const VtermScreen&) {
        const Screenshot shot = game.screenshot();
        const std::uint32_t blue = VgaPicture::kPalette[static_cast<std::size_t>(kLightBlue)];
        return shot.width == 1000 && shot.height == 700 && shot.at(0, 72) == blue && shot.at(999, 72) == blue &&
               shot.at(0, 71) == 0 && onlyPaletteColours(shot);
    }));
    // F10 again: the largest whole scale, 1, centred.
    game.key("F10");
    ASSERT_TRUE(awaitScreen(game, "the whole scale again", [&](const VtermScreen& screen) {
        return game.picture().problem.empty() && game.picture().scale == 1 && game.picture().left == 140 &&
               headerBarOn(screen, 1);
    }));
    // None of the window's keys reached the name line.
    game.type("Ville");
    EXPECT_TRUE(awaitScreen(game, "the name typed after them", [&](const VtermScreen& screen) {
        return game.hasText(11, 25, "Ville ") && editsLineAt(screen, 11, 30);
    }));
}

}  // namespace
}  // namespace torvo::testing
