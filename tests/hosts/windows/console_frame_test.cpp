#include "hosts/windows/console_frame.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace torvo {
namespace {

TEST(ConsoleFrame, AttributesKeepTheGamesColourNumbers) {
    struct Row {
        int foreground;
        int background;
        std::uint16_t attribute;
    };
    // clang-format off
    const Row table[] = {
        {color::kLightGrey, color::kBlack, 0x07}, {color::kBlue, color::kBlack, 0x01},
        {color::kGreen, color::kBlack, 0x02},     {color::kRed, color::kBlack, 0x04},
        {color::kBrown, color::kBlack, 0x06},     {color::kDarkGrey, color::kBlack, 0x08},
        {color::kLightBlue, color::kBlack, 0x09}, {color::kYellow, color::kBlack, 0x0E},
        {color::kBrightWhite, color::kBlack, 0x0F}, {color::kBlack, color::kLightGrey, 0x70},
        {color::kYellow, color::kBlue, 0x1E},
    };
    // clang-format on
    for (const Row& row : table) {
        // The casts are needed: braces refuse to narrow an int to a byte.
        const Cell cell {'A', static_cast<std::uint8_t>(row.foreground), static_cast<std::uint8_t>(row.background)};
        EXPECT_EQ(consoleAttributeOf(cell), row.attribute) << row.foreground << " on " << row.background;
    }
}

TEST(ConsoleFrame, CharactersAreTheCodePagesGlyphs) {
    EXPECT_EQ(consoleCharacterOf('A'), u'A');
    EXPECT_EQ(consoleCharacterOf(132), u'ä');
    EXPECT_EQ(consoleCharacterOf(148), u'ö');
    EXPECT_EQ(consoleCharacterOf(142), u'Ä');
    EXPECT_EQ(consoleCharacterOf(219), u'█');
    EXPECT_EQ(consoleCharacterOf(223), u'▀');
    EXPECT_EQ(consoleCharacterOf(220), u'▄');
    EXPECT_EQ(consoleCharacterOf(0), u' ') << "the console would show a zero as nothing at all";
    EXPECT_EQ(consoleCharacterOf(1), u'☺') << "a control byte shows its glyph, never acts";
    EXPECT_EQ(consoleCharacterOf(255), u'\u00A0');
}

// The console takes a cursor's size as the percentage of the cell it fills
// from the bottom, from 1 to 100 (it refuses 0, even for a hidden cursor).
// The underline covers less of the cell than the insert cursor's half,
// which fills half of it.
TEST(ConsoleFrame, EveryCursorIsOneTheConsoleAcceptsAndTheShapesDiffer) {
    // A shape added to CursorShape has to be added to this list too, or its size goes unchecked.
    for (const CursorShape shape : {CursorShape::Underline, CursorShape::HalfBlock, CursorShape::Hidden}) {
        const ConsoleCursor cursor = consoleCursorOf(shape);
        EXPECT_GE(cursor.sizePercent, 1u) << static_cast<int>(shape);
        EXPECT_LE(cursor.sizePercent, 100u) << static_cast<int>(shape);
        EXPECT_EQ(cursor.visible, shape != CursorShape::Hidden) << static_cast<int>(shape);
    }
    EXPECT_LT(consoleCursorOf(CursorShape::Underline).sizePercent, consoleCursorOf(CursorShape::HalfBlock).sizePercent);
    EXPECT_EQ(consoleCursorOf(CursorShape::HalfBlock).sizePercent, 50u);
}

TEST(ConsoleFrame, TheEndLeavesTheCursorAtTheStartOfARow) {
    struct Case {
        int row;
        int column;
        CellPosition end;
    };
    // clang-format off
    const Case table[] = {
        {17, 1, {17, 1}},   // after a line end: the prompt comes right there
        {11, 32, {12, 1}},  // after "*Break*": on the next row
        {5, Screen::kLineFullColumn, {6, 1}},
        {25, 40, {26, 1}},  // below the game's screen
    };
    // clang-format on
    for (const Case& row : table) {
        Screen screen;
        // The line-full column is a state that writing brings about: a character put in the last
        // column leaves the cursor there. The row therefore gets it by writing and not through
        // moveCursor.
        if (row.column == Screen::kLineFullColumn) {
            screen.moveCursor(row.row, Screen::kColumns);
            screen.writeCharacters("x");
        } else {
            screen.moveCursor(row.row, row.column);
        }
        EXPECT_EQ(endCursorOf(screen), row.end) << row.row << "," << row.column;
    }
}

TEST(ConsoleFrame, AFullRowShowsTheCursorOnTheLastColumn) {
    Screen screen;
    screen.moveCursor(4, 80);
    screen.writeCharacters("x");
    // ASSERT, since the next check would say nothing about a full row if the cursor were not past
    // its end.
    ASSERT_EQ(screen.cursorColumn(), Screen::kLineFullColumn);
    // The parentheses keep the macro from taking the comma inside the braces as one between its
    // arguments.
    EXPECT_EQ(shownCursorOf(screen), (CellPosition {4, 80}));
    screen.moveCursor(4, 12);
    EXPECT_EQ(shownCursorOf(screen), (CellPosition {4, 12}));
}

}  // namespace
}  // namespace torvo
