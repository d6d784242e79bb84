#include "hosts/common/vga/cursor_blink.hpp"

#include <gtest/gtest.h>

#include <string>

namespace torvo {
namespace {

using namespace std::chrono_literals;

constexpr TimePoint kStart = TimePoint {} + 100s;

std::string at(Duration since) {
    return std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(since).count()) + " µs";
}

// A screen whose cursor stands at a row and column.
Screen cursorAt(int row, int column) {
    Screen screen;
    screen.moveCursor(row, column);
    return screen;
}

TEST(CursorBlink, TogglesEveryEightFramesOfTheSeventyHertzTextMode) {
    // 8 frames of 800 × 449 dots at 25.175 MHz: 114.145 ms.
    EXPECT_GE(CursorBlink::kHalfPeriod, 114'144us);
    EXPECT_LE(CursorBlink::kHalfPeriod, 114'145us);

    CursorBlink blink;
    blink.follow(cursorAt(11, 25), CursorShape::Underline, kStart);
    struct Moment {
        Duration since;
        bool shown;
        Duration nextToggle;
    };
    // clang-format off
    const Moment kMoments[] = {
        {0ms, true, 114'144'985ns},
        {114'144'984ns, true, 114'144'985ns},
        {114'144'985ns, false, 228'289'970ns},
        {228ms, false, 228'289'970ns},
        {229ms, true, 342'434'955ns},
        {342ms, true, 342'434'955ns},
        {343ms, false, 456'579'940ns},
        // The 88th half (counted from 1): the clock keeps its pace.
        {10s, false, 10'044'758'680ns},
    };
    // clang-format on
    for (const Moment& moment : kMoments) {
        EXPECT_EQ(blink.shown(kStart + moment.since), moment.shown) << at(moment.since);
        EXPECT_EQ(blink.nextToggle(kStart + moment.since), kStart + moment.nextToggle) << at(moment.since);
        EXPECT_EQ(blink.shownShape(kStart + moment.since), moment.shown ? CursorShape::Underline : CursorShape::Hidden)
            << at(moment.since);
    }
}

// Each case follows the cursor of a first frame, then of a second one in
// the hidden half of the blink: a cursor that appeared, moved or changed
// shape shows at once, and one that only stayed keeps its blink.
TEST(CursorBlink, ShowsAtOnceWhenTheCursorAppearsMovesOrChangesShape) {
    struct Case {
        const char* name;
        CursorShape firstShape;
        Screen second;
        CursorShape secondShape;
        bool restarts;
    };
    // clang-format off
    const Case table[] = {
        {"appears", CursorShape::Hidden, cursorAt(11, 25), CursorShape::Underline, true},
        {"moves along the row", CursorShape::Underline, cursorAt(11, 26), CursorShape::Underline, true},
        {"moves to another row", CursorShape::Underline, cursorAt(12, 25), CursorShape::Underline, true},
        {"turns to the insert cursor", CursorShape::Underline, cursorAt(11, 25), CursorShape::HalfBlock, true},
        {"turns back to the underline", CursorShape::HalfBlock, cursorAt(11, 25), CursorShape::Underline, true},
        {"stays", CursorShape::Underline, cursorAt(11, 25), CursorShape::Underline, false},
        {"stays in insert", CursorShape::HalfBlock, cursorAt(11, 25), CursorShape::HalfBlock, false},
    };
    // clang-format on
    const TimePoint hiddenHalf = kStart + CursorBlink::kHalfPeriod + 10ms;
    for (const Case& row : table) {
        CursorBlink blink;
        // The cursor of the first frame has blinked for a while already.
        blink.follow(cursorAt(11, 25), CursorShape::Underline, kStart - 10 * CursorBlink::kHalfPeriod);
        blink.follow(cursorAt(11, 25), row.firstShape, kStart);
        if (row.firstShape == CursorShape::Hidden) blink.follow(cursorAt(11, 25), CursorShape::Hidden, kStart);
        blink.follow(row.second, row.secondShape, hiddenHalf);
        EXPECT_EQ(blink.shownShape(hiddenHalf), row.restarts ? row.secondShape : CursorShape::Hidden) << row.name;
        EXPECT_EQ(blink.nextToggle(hiddenHalf),
                  row.restarts ? hiddenHalf + CursorBlink::kHalfPeriod : kStart + 2 * CursorBlink::kHalfPeriod)
            << row.name;
    }
}

TEST(CursorBlink, NoCursorNeverShowsAndSetsNoDeadline) {
    CursorBlink blink;
    EXPECT_FALSE(blink.shown(kStart));
    EXPECT_EQ(blink.nextToggle(kStart), kNoDeadline);
    blink.follow(cursorAt(11, 25), CursorShape::Underline, kStart);
    blink.follow(cursorAt(11, 25), CursorShape::Hidden, kStart + 1s);
    EXPECT_EQ(blink.shownShape(kStart + 1s), CursorShape::Hidden);
    EXPECT_EQ(blink.nextToggle(kStart + 1s), kNoDeadline);
}

// The cursor parked at the line-full position shows where it stood on
// column 80: the character typed there moves nothing on the screen.
TEST(CursorBlink, TheLineFullPositionIsColumnEightyOnTheScreen) {
    Screen lineFull;
    lineFull.moveCursor(11, 80);
    lineFull.writeCharacters("x");
    ASSERT_EQ(lineFull.cursorColumn(), Screen::kLineFullColumn);
    CursorBlink blink;
    blink.follow(cursorAt(11, 80), CursorShape::Underline, kStart);
    const TimePoint hiddenHalf = kStart + CursorBlink::kHalfPeriod + 10ms;
    blink.follow(lineFull, CursorShape::Underline, hiddenHalf);
    EXPECT_FALSE(blink.shown(hiddenHalf));
}

}  // namespace
}  // namespace torvo
