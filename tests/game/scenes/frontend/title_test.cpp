/*
 * Runs the scenes from the title screen through the name entry to the main menu on a scripted
 * console and checks where text, colours and cursor end up. The input queued before play decides
 * how far a run gets: a key leaves the title, a typed line answers the prompt, and a further key
 * leaves the greeting or the refusal. Many checks rest on row numbers, because a redraw, a
 * rejected line or a wrapped name shows up as text on a different row.
 */
#include "game/scenes/frontend/title.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/colors.hpp"
#include "console/cp437.hpp"
#include "support/scene_fixture.hpp"

namespace torvo::testing {
namespace {

class TitleTest : public SceneTest {};

TEST_F(TitleTest, TitleScreenShowsTheLogoBetweenItsColumns) {
    play(titleScene);
    EXPECT_TRUE(textAt(screen(), 1, 1, kHeaderBar, color::kLightBlue));
    for (int row = 2; row <= 9; ++row) EXPECT_TRUE(blankFrom(screen(), row)) << row;
    EXPECT_TRUE(textAt(screen(), 13, 57, "  v 1.2"_cp, color::kLightBlue));
    for (int row = 14; row <= 25; ++row) EXPECT_TRUE(blankFrom(screen(), row)) << row;

    // The letters stand in columns 22-56, the last row from column 20, drawn
    // with blocks only, in light blue; the first and last columns are used.
    const std::string_view blocks = "█▀▄ "_cp;
    // Set when a drawn block, not a space, is found in columns 22, 56 and 20. The cell checks
    // alone would also pass for an empty or narrower logo, since spaces are allowed throughout.
    bool firstColumnUsed = false, lastColumnUsed = false, tailUsed = false;
    for (int row = 10; row <= 13; ++row) {
        const int first = row == 13 ? 20 : 22;
        for (int column = 1; column <= 56; ++column) {
            const Cell& cell = screen().cell(row, column);
            SCOPED_TRACE(::testing::Message() << "row " << row << ", column " << column << "\n" << dump(screen()));
            if (column < first) {
                ASSERT_EQ(cell.character, ' ');
                continue;
            }
            ASSERT_NE(blocks.find(static_cast<char>(cell.character)), std::string_view::npos);
            if (cell.character == ' ') continue;
            ASSERT_EQ(cell.foreground, color::kLightBlue);
            firstColumnUsed |= column == 22;
            lastColumnUsed |= column == 56;
            tailUsed |= column == 20;
        }
        // Row 13 is exempt because the version text checked above starts there at column 57.
        if (row < 13) {
            EXPECT_TRUE(blankFrom(screen(), row, 57)) << row;
        }
    }
    EXPECT_TRUE(firstColumnUsed && lastColumnUsed && tailUsed) << dump(screen());
    EXPECT_EQ(screen().foreground(), color::kLightBlue);
}

TEST_F(TitleTest, AnyKeyEndsTheTitleScreen) {
    // Covers a letter, Enter and two extended keys, so keys without a character must end the
    // screen too.
    const Key keys[] = {Key::of('x'), Key::of(Key::kEnter), Key::of(ExtendedKey::Up), Key::of(ExtendedKey::F1)};
    for (const Key key : keys) {
        SceneRun session;
        session.host.press(key);
        session.play(titleScene);
        // The name entry waits at its prompt.
        EXPECT_TRUE(textAt(session.screen(), 10, 25, "Mikä sinun nimesi on?"_cp, color::kLightGreen))
            << dump(session.screen());
    }
}

class NameEntryTest : public SceneTest {
protected:
    // Covers rows 1, 2 and 10 and leaves the rows from 11 down to the caller, since input, console
    // messages and greeting change them.
    void expectNameEntry() {
        EXPECT_TRUE(textAt(screen(), 1, 1, kHeaderBar, color::kLightBlue));
        EXPECT_TRUE(
            textAt(screen(), 2, 1, "                       Torvon on tehnyt Ossian Hakonen"_cp, color::kLightBlue));
        EXPECT_TRUE(textAt(screen(), 10, 25, "Mikä sinun nimesi on?"_cp, color::kLightGreen));
    }
};

TEST_F(NameEntryTest, PromptStandsUnderTheQuestion) {
    play(nameEntryScene);
    expectNameEntry();
    EXPECT_TRUE(blankFrom(screen(), 11));
    EXPECT_EQ(screen().cursorRow(), 11);
    EXPECT_EQ(screen().cursorColumn(), 25);
    EXPECT_EQ(screen().foreground(), color::kLightGreen);
}

TEST(NameEntry, EmptyNamesRedrawTheScreenWithoutAWord) {
    // A line of nothing but spaces counts as empty. The valid name typed next reveals the redraw:
    // from a prompt on row 11 the greeting lands on row 13, while a second prompt further down
    // would push it lower.
    for (std::string_view typed : {"\r", "     \r"}) {
        SCOPED_TRACE(typed);
        SceneRun session;
        session.host.type(typed);
        session.host.type("Pekka\r");
        session.play(nameEntryScene);
        // Redrawn: the accepted name is greeted right under the prompt row.
        EXPECT_TRUE(blankFrom(session.screen(), 12)) << dump(session.screen());
        EXPECT_TRUE(textAt(session.screen(), 13, 25, "Sinun nimesi on Pekka."_cp, color::kLightGreen))
            << dump(session.screen());
        EXPECT_EQ(session.game.playerName, "Pekka");
    }
}

TEST(NameEntry, TheAuthorsFirstNameIsRefused) {
    // Surrounding spaces are removed before the comparison, so the padded form is refused as well.
    for (std::string_view typed : {"Ossian\r", "  Ossian \r"}) {
        SCOPED_TRACE(typed);
        SceneRun session;
        session.host.type(typed);
        session.play(nameEntryScene);
        expectSpans(session.screen(), {
                                          {13, 25, "Niin minunkin. Taidat valehdella."_cp, color::kLightBlue},
                                          {14, 25, "Ei sinun nimesi voi olla"_cp, color::kLightBlue},
                                          {14, 49, " Ossian"_cp, color::kLightGreen},
                                          {14, 56, ", koska"_cp, color::kLightBlue},
                                          {15, 25, "se on minun nimeni. "_cp, color::kLightBlue},
                                          {17, 25, "Kerropa nimesi uudelleen."_cp, color::kLightBlue},
                                      });
        // The refusal is written over the name entry, which stays in view.
        EXPECT_TRUE(textAt(session.screen(), 10, 25, "Mikä sinun nimesi on?"_cp, color::kLightGreen));
        EXPECT_TRUE(session.game.playerName.empty());

        // After a key the name entry starts over.
        SceneRun again;
        // The added space is the key that dismisses the refusal. Row 13, where the refusal began,
        // must then be blank, with the cursor back at the prompt on row 11.
        again.host.type(std::string(typed) + " ");
        again.play(nameEntryScene);
        EXPECT_TRUE(blankFrom(again.screen(), 13)) << dump(again.screen());
        EXPECT_EQ(again.screen().cursorRow(), 11);
        EXPECT_EQ(again.screen().cursorColumn(), 25);
    }
}

TEST(NameEntry, OtherNamesAreAcceptedAndGreeted) {
    // The refusal needs an exact match of the whole name: other capitals or an added surname get
    // through.
    for (std::string_view name : {"ossian", "OSSIAN", "Ossian Hakonen", "Pekka Puup"}) {
        SCOPED_TRACE(name);
        SceneRun session;
        session.host.type(std::string(name) + "\r");
        session.play(nameEntryScene);
        EXPECT_EQ(session.game.playerName, name);
        EXPECT_TRUE(blankFrom(session.screen(), 12));
        EXPECT_TRUE(textAt(session.screen(), 13, 1, "                        Sinun nimesi on "_cp, color::kLightGreen));
        // The greeting is 24 spaces and 16 characters of text, 40 in all, so the name begins at
        // column 41.
        EXPECT_TRUE(textAt(session.screen(), 13, 41, std::string(name) + ".", color::kLightGreen))
            << dump(session.screen());
    }
}

TEST(NameEntry, LongNamesWrapByTheFitRule) {
    const std::string fits(40, 'a');  // ends exactly in column 80
    const std::string tooLong(41, 'b');
    {
        SceneRun session;
        session.host.type(fits + "\r");
        session.play(nameEntryScene);
        EXPECT_TRUE(textAt(session.screen(), 13, 41, fits, color::kLightGreen));
        // The name takes columns 41 to 80, which leaves no room for the full stop, so that goes to
        // row 14 by itself.
        EXPECT_TRUE(textAt(session.screen(), 14, 1, ".", color::kLightGreen));
        EXPECT_TRUE(blankFrom(session.screen(), 14, 2));
    }
    {
        // From column 41 a name of 41 letters would reach column 81, so it moves to row 14 whole
        // rather than being split.
        SceneRun session;
        session.host.type(tooLong + "\r");
        session.play(nameEntryScene);
        EXPECT_TRUE(textAt(session.screen(), 13, 25, "Sinun nimesi on "_cp, color::kLightGreen));
        EXPECT_TRUE(blankFrom(session.screen(), 13, 41));
        EXPECT_TRUE(textAt(session.screen(), 14, 1, tooLong + ".", color::kLightGreen)) << dump(session.screen());
    }
    {
        // A name that fills row 11 to column 80 ends its line once at
        // Enter: the greeting comes on row 13 after one empty row.
        const std::string fillsTheRow(56, 'c');
        SceneRun session;
        session.host.type(fillsTheRow + "\r");
        session.play(nameEntryScene);
        EXPECT_TRUE(textAt(session.screen(), 11, 25, fillsTheRow, color::kLightGreen));
        EXPECT_TRUE(blankFrom(session.screen(), 12));
        EXPECT_TRUE(textAt(session.screen(), 13, 1, "                        Sinun nimesi on "_cp, color::kLightGreen))
            << dump(session.screen());
        EXPECT_TRUE(textAt(session.screen(), 14, 1, fillsTheRow + ".", color::kLightGreen));
    }
}

TEST_F(NameEntryTest, CommaIsAskedAgainByTheConsoleAndPushesTheGreetingDown) {
    // The rejected line costs three rows: the new prompt stands on row 14 instead of row 11, below
    // an empty row and the message. The greeting therefore moves from row 13 to row 16, and the
    // name stored is the second one.
    host.type("Pekka, Puup\r");
    host.type("Pekka\r");
    play(nameEntryScene);
    expectNameEntry();
    EXPECT_TRUE(blankFrom(screen(), 12));
    EXPECT_TRUE(textAt(screen(), 13, 1, "Redo from start", color::kLightGreen));
    EXPECT_TRUE(textAt(screen(), 14, 25, "Pekka", color::kLightGreen));
    EXPECT_TRUE(blankFrom(screen(), 15));
    EXPECT_TRUE(textAt(screen(), 16, 25, "Sinun nimesi on Pekka."_cp, color::kLightGreen)) << dump(screen());
    EXPECT_EQ(game.playerName, "Pekka");
}

TEST_F(NameEntryTest, GreetingKeyOpensTheMainMenu) {
    // Enter ends the name, and the space after it is the key that leaves the greeting.
    host.type("Pekka\r ");
    play(nameEntryScene);
    EXPECT_TRUE(textAt(screen(), 10, 33, "Aloita peli"_cp)) << dump(screen());
}

}  // namespace
}  // namespace torvo::testing
