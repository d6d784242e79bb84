// The first screens of the game as a player's terminal shows them: glyphs,
// colours and the cursor, read back through a real terminal emulator.

#include <gtest/gtest.h>

#include <algorithm>

#include "e2e/support/game_paths.hpp"
#include "e2e/support/pty_game.hpp"

namespace torvo::testing {
namespace {

bool isLogoGlyph(char32_t glyph) { return glyph == U'█' || glyph == U'▀' || glyph == U'▄'; }

TEST(TitleScreen, ShowsTheHeaderBarTheLogoAndTheVersion) {
    PtyGame game;
    ASSERT_TRUE(reachTitle(game));
    const VtermScreen& screen = game.screen();
    SCOPED_TRACE(game.diagnostics());

    for (int column = 1; column <= 80; ++column) {
        SCOPED_TRACE("row 1, column " + std::to_string(column));
        EXPECT_EQ(screen.glyph(1, column), U'█');
        EXPECT_EQ(screen.foreground(1, column), color::kLightBlue);
        EXPECT_EQ(screen.background(1, column), 0);
    }
    for (int row = 2; row <= 25; ++row) {
        if (row >= 10 && row <= 13) continue;
        for (int column = 1; column <= 80; ++column) {
            SCOPED_TRACE("row " + std::to_string(row) + ", column " + std::to_string(column));
            EXPECT_TRUE(isBlank(screen, row, column));
        }
    }

    // Rows 10-12 hold letters in columns 22-56; row 13 reaches to column 20
    // and carries the version mark in columns 57-63.
    for (int row = 10; row <= 13; ++row) {
        const int first = row == 13 ? 20 : 22;
        int blocks = 0;
        for (int column = 1; column <= 56; ++column) {
            SCOPED_TRACE("row " + std::to_string(row) + ", column " + std::to_string(column));
            const char32_t glyph = screen.glyph(row, column);
            if (column < first) {
                EXPECT_TRUE(isBlank(screen, row, column));
            } else if (!isBlank(screen, row, column)) {
                EXPECT_TRUE(isLogoGlyph(glyph)) << "U+" << std::hex << static_cast<unsigned>(glyph);
                EXPECT_EQ(screen.foreground(row, column), color::kLightBlue);
                EXPECT_EQ(screen.background(row, column), 0);
                ++blocks;
            }
        }
        EXPECT_GT(blocks, 0) << "logo row " << row - 9;
        for (int column = row == 13 ? 64 : 57; column <= 80; ++column) EXPECT_TRUE(isBlank(screen, row, column));
    }
    EXPECT_FALSE(isBlank(screen, 13, 20)) << "the first letter reaches column 20 on the last logo row";
    EXPECT_TRUE(game.hasText(13, 57, "  v 1.2"));
    for (int column = 59; column <= 63; ++column) {
        if (!isBlank(screen, 13, column)) {
            EXPECT_EQ(screen.foreground(13, column), color::kLightBlue);
        }
    }
    EXPECT_FALSE(screen.cursorVisible());
    EXPECT_FALSE(screen.altScreen());
}

TEST(NameEntry, ShowsTheAuthorLineAndThePrompt) {
    PtyGame game;
    ASSERT_TRUE(reachNamePrompt(game));
    SCOPED_TRACE(game.diagnostics());
    const VtermScreen& screen = game.screen();
    EXPECT_TRUE(game.hasText(2, 24, "Torvon on tehnyt Ossian Hakonen"));
    EXPECT_EQ(screen.foreground(2, 24), color::kLightBlue);
    EXPECT_TRUE(game.hasText(10, 25, "Mikä sinun nimesi on?"));
    EXPECT_EQ(screen.foreground(10, 28), color::kLightGreen);
    EXPECT_EQ(screen.cursorShape(), VtermCursorShape::Underline);
}

TEST(NameEntry, EchoesLettersOfCodePage437InLightGreen) {
    PtyGame game;
    ASSERT_TRUE(reachNamePrompt(game));
    game.type("Äö");
    ASSERT_TRUE(game.waitFor([&](const VtermScreen& screen) {
        return game.hasText(11, 25, "Äö") && screen.cursorColumn() == 27;
    })) << game.diagnostics();
    const VtermScreen& screen = game.screen();
    EXPECT_EQ(screen.foreground(11, 25), color::kLightGreen);
    EXPECT_EQ(screen.foreground(11, 26), color::kLightGreen);
    EXPECT_EQ(screen.background(11, 25), 0);
    EXPECT_EQ(screen.cursorRow(), 11);
    EXPECT_TRUE(screen.cursorVisible());
}

TEST(NameEntry, GreetsTheAcceptedName) {
    PtyGame game;
    ASSERT_TRUE(reachNamePrompt(game));
    game.type("Ville\r");
    ASSERT_TRUE(game.waitForText(13, 25, "Sinun nimesi on Ville.")) << game.diagnostics();
    const VtermScreen& screen = game.screen();
    EXPECT_EQ(screen.foreground(13, 25), color::kLightGreen);
    EXPECT_EQ(screen.foreground(13, 46), color::kLightGreen);
    EXPECT_FALSE(screen.cursorVisible()) << "the greeting waits for a key with the cursor hidden";
}

// Keys typed before the game reads them wait in order: the title's key and
// a whole name in one burst.
TEST(NameEntry, KeysTypedAheadArriveInOrder) {
    PtyGame game;
    ASSERT_TRUE(reachTitle(game));
    game.type(" Ville\r");
    EXPECT_TRUE(game.waitForText(13, 25, "Sinun nimesi on Ville.")) << game.diagnostics();
}

// Ctrl with a letter is a key like any other: Ctrl+B ends the title's
// wait. In a line Ctrl+B, Ctrl+G, Ctrl+X and Ctrl+Y change nothing.
TEST(NameEntry, CtrlWithALetterEndsTheWaitAndChangesNothingInALine) {
    PtyGame game;
    ASSERT_TRUE(reachTitle(game));
    game.type("\x02");
    ASSERT_TRUE(game.waitForText(10, 25, "Mikä sinun nimesi on?")) << game.diagnostics();
    game.type("Vi\x02\x07\x18\x19");
    game.type("lle\r");
    EXPECT_TRUE(game.waitForText(13, 25, "Sinun nimesi on Ville.")) << game.diagnostics();
}

// A lone Esc is the Esc key once the short delay for an escape sequence
// has passed: it clears the line, and what is typed next is the name.
TEST(NameEntry, LoneEscClearsTheLine) {
    PtyGame game;
    ASSERT_TRUE(reachNamePrompt(game));
    game.type("abc");
    ASSERT_TRUE(game.waitForText(11, 25, "abc")) << game.diagnostics();
    game.type("\x1b");
    ASSERT_TRUE(game.waitFor([&](const VtermScreen& screen) {
        return game.hasText(11, 25, "   ") && screen.cursorColumn() == 25;
    })) << game.diagnostics();
    game.type("de\r");
    EXPECT_TRUE(game.waitForText(13, 25, "Sinun nimesi on de.")) << game.diagnostics();
}

// A typed line that reaches column 80 keeps the cursor on its row, on
// column 80, and Enter ends it once: the greeting, or the console's
// refusal, comes after one empty row.
TEST(NameEntry, ALineEndingInColumn80EndsOnce) {
    struct LineCase {
        const char* name;
        std::string typed;
        int row;
        int column;
        std::string_view after;
    };
    // clang-format off
    const LineCase cases[] = {
        {"a name of 56 letters", std::string(56, 'a'), 13, 25, "Sinun nimesi on"},
        {"a refused line of 56 characters", "A," + std::string(54, 'b'), 13, 1, "Redo from start"},
    };
    // clang-format on
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        PtyGame game;
        ASSERT_TRUE(reachNamePrompt(game));
        game.type(c.typed);
        ASSERT_TRUE(awaitLine(game, 11, 25, c.typed, 11, 80));
        game.type("\r");
        ASSERT_TRUE(awaitScreen(game, "the text after the line",
                                [&](const VtermScreen&) { return game.hasText(c.row, c.column, c.after); }));
        EXPECT_TRUE(blankRows(game.screen(), 12, 12)) << game.diagnostics();
    }
}

// Three refused answers at the main menu bring its prompt down to row 24.
// An answer that fills that row to column 80 scrolls nothing while it is
// typed; the Enter makes one line end.
TEST(MainMenu, AnAnswerFillingRow24ScrollsOnlyAtEnter) {
    PtyGame game;
    ASSERT_TRUE(reachMainMenu(game, "Ville"));
    for (int refused = 1; refused <= 3; ++refused) {
        game.type("a,b\r");
        ASSERT_TRUE(awaitLine(game, std::min(16 + 3 * refused, 24), 1, "                             ",
                              std::min(16 + 3 * refused, 24), 30));
    }
    ASSERT_TRUE(game.hasText(23, 1, "Redo from start")) << game.diagnostics();
    // Two values where the menu asks for one: refused in its turn.
    const std::string answer = "a," + std::string(49, 'c');
    game.type(answer);
    ASSERT_TRUE(awaitLine(game, 24, 30, answer, 24, 80));
    EXPECT_TRUE(game.hasText(23, 1, "Redo from start")) << game.diagnostics();
    EXPECT_TRUE(game.hasText(21, 30, "a,b")) << game.diagnostics();
    // Refused too: the Enter's one line end, the empty row and the message
    // bring the prompt back three rows below the answer.
    game.type("\r");
    ASSERT_TRUE(awaitLine(game, 24, 1, "                             ", 24, 30));
    EXPECT_TRUE(game.hasText(21, 30, answer)) << game.diagnostics();
    EXPECT_TRUE(game.hasText(23, 1, "Redo from start")) << game.diagnostics();
    EXPECT_TRUE(game.hasText(18, 30, "a,b")) << game.diagnostics();
}

// A terminal whose locale is English gets the English game: the name
// prompt, the greeting and the main menu in the same places as the
// Finnish ones.
TEST(EnglishGame, AnEnglishLocaleShowsTheEnglishNamePromptAndMenu) {
    PtyGame game(PtyGame::Options {.lang = "en_GB.UTF-8"});
    ASSERT_TRUE(reachTitle(game));
    game.type(" ");
    ASSERT_TRUE(awaitLine(game, 10, 25, "What is your name?", 11, 25)) << game.diagnostics();
    game.type("Pelaaja\r");
    ASSERT_TRUE(awaitScreen(game, "greeting", [&](const VtermScreen&) {
        return game.hasText(13, 25, "Your name is Pelaaja.");
    })) << game.diagnostics();
    game.type(" ");
    ASSERT_TRUE(awaitLine(game, 10, 33, "Start game", 16, 30)) << game.diagnostics();
    const VtermScreen& screen = game.screen();
    EXPECT_TRUE(game.hasText(2, 28, "Torvo by Ossian Hakonen"));
    EXPECT_TRUE(game.hasText(11, 33, "Read intro"));
    EXPECT_TRUE(game.hasText(12, 33, "Credits"));
    EXPECT_TRUE(game.hasText(14, 33, " Quit"));
    EXPECT_EQ(screen.foreground(10, 33), color::kLightBlue);
    EXPECT_EQ(screen.foreground(14, 34), color::kRed);
}

}  // namespace
}  // namespace torvo::testing
