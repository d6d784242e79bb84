/*
 * Checks where text lands on a screen of 25 rows and 80 columns, and where the cursor stands
 * afterwards. Each test places the cursor on a fresh Screen, writes, and then reads back cells,
 * cursor and scroll count. Much of it turns on the line-full position: a row filled to column 80
 * keeps the cursor until a further character or a line end moves it on. Rows 1 to 24 scroll, while
 * row 25 stays put.
 */
#include "console/screen.hpp"

#include <gtest/gtest.h>

#include <string>

#include "console/cp437.hpp"
#include "support/screen_expect.hpp"

namespace torvo {
namespace {

using testing::textAt;

TEST(Screen, ClearBlanksEveryCellAndHomesTheCursor) {
    Screen screen;
    screen.setForeground(14);
    screen.writeText("abc");
    screen.setForeground(7);
    screen.clear();
    for (int row = 1; row <= Screen::kRows; ++row) {
        for (int column = 1; column <= Screen::kColumns; ++column) {
            // An ASSERT, so the test stops at the first wrong cell and does not report every cell
            // of the screen.
            ASSERT_EQ(screen.cell(row, column).character, ' ');
            ASSERT_EQ(screen.cell(row, column).background, 0);
        }
    }
    EXPECT_EQ(screen.cursorRow(), 1);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

// The 80 characters leave the cursor waiting on row 1, and lineEnd takes it to row 2. Had the full
// row already moved the cursor down, "next" would land on row 3 with an empty row above it.
TEST(Screen, FullRowIsFollowedDirectlyByTheNextRow) {
    Screen screen;
    screen.writeText(std::string(80, '#'));
    screen.lineEnd();
    screen.writeText("next");
    screen.lineEnd();
    EXPECT_TRUE(textAt(screen, 2, 1, "next"));
    EXPECT_EQ(screen.cursorRow(), 3);
}

// A text too long for the rest of its row starts on the next one, unless it already begins in
// column 1. From column 71 ten characters end exactly in 80; from 72 only nine cells are left, so
// the whole text moves to row 6 and the cursor ends in column 11.
TEST(Screen, FitRule) {
    struct Case {
        const char* name;
        int column;
        std::string text;
        int expectedRow;
        int expectedColumn;
        int cursorColumnAfter;
    };
    // clang-format off
    const Case cases[] = {
        {"does not fit from 75", 75, "0123456789", 6, 1, 11},
        {"ends exactly in 80", 71, "0123456789", 5, 71, Screen::kLineFullColumn},
        {"one blank too many", 72, "0123456789", 6, 1, 11},
        {"from column 1 always starts here", 1, std::string(85, 'x'), 5, 1, 6},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen screen;
        screen.moveCursor(5, c.column);
        screen.writeText(c.text);
        // Compares only the part on the first row: of the 85 letters from column 1, 81 - 1 = 80
        // are checked, and the other five show in the cursor column, 6.
        EXPECT_TRUE(textAt(screen, c.expectedRow, c.expectedColumn,
                           c.text.substr(0, static_cast<std::size_t>(81 - c.expectedColumn))));
        EXPECT_EQ(screen.cursorColumn(), c.cursorColumnAfter);
    }
}

TEST(Screen, LineFullPositionWrapsTheNextCharacter) {
    Screen screen;
    screen.moveCursor(5, 71);
    screen.writeText("0123456789");
    screen.writeText("x");
    EXPECT_TRUE(textAt(screen, 6, 1, "x"));
    // The wrap must not blank the row that was just filled.
    EXPECT_TRUE(testing::blankFrom(screen, 5, 1) == false);
}

// An empty text has no character to place, so it must not trigger the wrap that is waiting.
TEST(Screen, EmptyTextDoesNothingEvenAtLineFull) {
    Screen screen;
    screen.moveCursor(5, 80);
    screen.writeText("a");
    screen.writeText("");
    EXPECT_EQ(screen.cursorRow(), 5);
    EXPECT_EQ(screen.cursorColumn(), Screen::kLineFullColumn);
}

TEST(Screen, LongTextFromColumnOneRunsOntoTheNextRow) {
    Screen screen;
    screen.moveCursor(3, 1);
    screen.writeText(std::string(80, 'a') + "bbbbb");
    EXPECT_TRUE(textAt(screen, 3, 1, std::string(80, 'a')));
    EXPECT_TRUE(textAt(screen, 4, 1, "bbbbb"));
}

// The row numbers show what moved: row 1 is lost, row 2 becomes row 1, and the text of row 24 goes
// up to 23. The cursor stays on row 24, now blank.
TEST(Screen, LineEndOnRow24ScrollsAndKeepsRow25) {
    Screen screen;
    for (int row = 1; row <= 25; ++row) {
        screen.moveCursor(row, 1);
        screen.writeText("row " + std::to_string(row));
    }
    screen.moveCursor(24, 1);
    screen.writeText("short");
    screen.lineEnd();
    EXPECT_TRUE(textAt(screen, 1, 1, "row 2"));
    EXPECT_TRUE(textAt(screen, 23, 1, "short"));
    EXPECT_TRUE(testing::blankFrom(screen, 24));
    EXPECT_TRUE(textAt(screen, 25, 1, "row 25"));
    EXPECT_EQ(screen.cursorRow(), 24);
    EXPECT_EQ(screen.cursorColumn(), 1);
    EXPECT_EQ(screen.scrollCount(), 1u);
}

// There is no row below 25, so the cursor goes to row 24 and the area above scrolls to make room,
// which pushes "top" off the screen.
TEST(Screen, LineEndOnRow25ScrollsTheAreaAboveIt) {
    Screen screen;
    screen.moveCursor(1, 1);
    screen.writeText("top");
    screen.moveCursor(25, 1);
    screen.writeText("bottom");
    screen.lineEnd();
    EXPECT_TRUE(textAt(screen, 25, 1, "bottom"));
    EXPECT_TRUE(testing::blankFrom(screen, 1));
    EXPECT_EQ(screen.cursorRow(), 24);
}

// Each cell keeps the colour it was written with; 7 is the one in force before any setForeground.
TEST(Screen, ColourAppliesOnlyToWhatIsWrittenAfterwards) {
    Screen screen;
    screen.writeText("a");
    screen.setForeground(14);
    screen.writeText("b");
    EXPECT_TRUE(textAt(screen, 1, 1, "a", 7));
    EXPECT_TRUE(textAt(screen, 1, 2, "b", 14));
}

// Every host shows the cursor where the screen says; a row just filled
// leaves it at the line-full position, which shows on column 80.
TEST(Screen, TheShownCursorColumnStopsAtColumnEighty) {
    struct Case {
        const char* written;  // from column 75 of row 6
        int column;
        int shownColumn;
    };
    // clang-format off
    const Case table[] = {
        {"", 75, 75},
        {"abcde", 80, 80},
        {"abcdef", Screen::kLineFullColumn, 80},  // the row is full
        {"abcdefg", 2, 2},                         // on the next row
    };
    // clang-format on
    for (const Case& row : table) {
        Screen screen;
        screen.moveCursor(6, 75);
        // Six cells are left from column 75. Under the fit rule of writeText the seven characters
        // would move to row 7 together; writeCharacters wraps just the seventh, which leaves the
        // cursor in column 2.
        screen.writeCharacters(row.written);
        EXPECT_EQ(screen.cursorColumn(), row.column) << '"' << row.written << '"';
        EXPECT_EQ(screen.shownCursorColumn(), row.shownColumn) << '"' << row.written << '"';
    }
}

}  // namespace
}  // namespace torvo
