// The Windows console game under Wine, in the same pseudo-terminal and
// emulator as the terminal game: Break, the farewell's exit status, the
// last frame kept with the cursor under it, and the refusal to run without
// a console. Wine's console draws what the console API holds into the
// terminal it runs in; the roads through the game (road_test.cpp) run here
// unchanged.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/support/game_paths.hpp"
#include "e2e/support/pty_game.hpp"

namespace torvo::testing {
namespace {

// The console given back: the cursor shown at the start of the row under
// the last text, which is still there.
void expectConsoleGivenBack(PtyGame& game, int cursorRow) {
    SCOPED_TRACE(game.diagnostics());
    EXPECT_TRUE(game.screen().cursorVisible());
    EXPECT_EQ(game.screen().cursorRow(), cursorRow);
    EXPECT_EQ(game.screen().cursorColumn(), 1);
    EXPECT_TRUE(headerBarOn(game.screen(), 1));
}

TEST(WineConsole, CtrlCInALineBreaksAndEndsWithStatusZero) {
    PtyGame game;
    ASSERT_TRUE(reachNamePrompt(game));
    game.type("Äö");
    ASSERT_TRUE(game.waitForText(11, 25, "Äö")) << game.diagnostics();
    // Wine's console turns the terminal's Ctrl+C into the console's Ctrl+C
    // event, which the game's control handler takes as the key.
    game.type("\x03");
    ASSERT_TRUE(endsWithStatus(game, 0));

    EXPECT_TRUE(shows(game.screen(), {
                                         {10, 25, "Mikä sinun nimesi on?", color::kLightGreen},
                                         {11, 25, "Äö*Break*", color::kLightGreen},
                                     }));
    expectConsoleGivenBack(game, 12);
    EXPECT_EQ(game.errorText(), "");
}

// The console of a larger terminal is set to 80x25 while the game runs:
// the game stands at the top-left corner, and the size comes back at the
// end with the last frame in place.
TEST(WineConsole, ALargerConsoleShowsTheGameAtItsTopLeftCorner) {
    PtyGame game(PtyGame::Options {.rows = 30, .columns = 100});
    ASSERT_TRUE(reachNamePrompt(game));
    EXPECT_TRUE(headerBarOn(game.screen(), 1));
    EXPECT_TRUE(isBlank(game.screen(), 1, 81)) << game.diagnostics();
    game.type("\x03");
    ASSERT_TRUE(endsWithStatus(game, 0));
    EXPECT_TRUE(game.hasText(11, 25, "*Break*")) << game.diagnostics();
    expectConsoleGivenBack(game, 12);
}

// Wine's console turns the terminal's bytes into key records of its own
// making (Esc without its character among them); the game reads them as
// the keys a Windows keyboard gives.
TEST(WineConsole, EditingKeysReachTheLine) {
    PtyGame game;
    ASSERT_TRUE(reachNamePrompt(game));
    game.type("Äxyz");
    ASSERT_TRUE(awaitLine(game, 11, 25, "Äxyz", 11, 29));
    game.type("\x1b[D\x1b[D\x1b[3~");  // Left, Left, Del
    ASSERT_TRUE(awaitLine(game, 11, 25, "Äxz ", 11, 27));
    // Ctrl+Left: to the start of the word, which Ä is no letter of.
    game.type("\x1b[1;5D");
    ASSERT_TRUE(awaitLine(game, 11, 25, "Äxz", 11, 26));
    game.type("\x1b");  // Esc: the whole line goes
    ASSERT_TRUE(awaitScreen(game, "the line cleared", [&](const VtermScreen& screen) {
        return isBlank(screen, 11, 25) && isBlank(screen, 11, 27) && editsLineAt(screen, 11, 25);
    }));
    game.type("Ville\r");
    ASSERT_TRUE(awaitScreen(game, "greeting",
                            [&](const VtermScreen&) { return game.hasText(13, 25, "Sinun nimesi on Ville."); }));
}

// Ctrl with a letter is a key like any other: Ctrl+B ends the title's
// wait. In a line Ctrl+B, Ctrl+G, Ctrl+X and Ctrl+Y change nothing. Wine's
// console makes each control byte a key record of Ctrl with its letter.
TEST(WineConsole, CtrlWithALetterEndsTheWaitAndChangesNothingInALine) {
    PtyGame game;
    ASSERT_TRUE(reachTitle(game));
    game.type("\x02");
    ASSERT_TRUE(awaitLine(game, 10, 25, "Mikä sinun nimesi on?", 11, 25));
    game.type("Vi");
    ASSERT_TRUE(awaitLine(game, 11, 25, "Vi", 11, 27));
    game.type("\x02\x07\x18\x19");
    game.type("lle");
    ASSERT_TRUE(awaitLine(game, 11, 25, "Ville ", 11, 30));
}

TEST(WineConsole, TheFarewellEndsWithStatusZeroAndStays) {
    PtyGame game;
    ASSERT_TRUE(reachMainMenu(game, "Ville"));
    game.type("0\r");
    ASSERT_TRUE(awaitScreen(game, "farewell", [&](const VtermScreen&) {
        return game.hasText(16, 5, "jos sinulla on ehdotuksia tai kysyttävää.");
    }));
    // The farewell's pause ends by itself, five seconds on.
    ASSERT_TRUE(endsWithStatus(game, 0));
    EXPECT_TRUE(shows(game.screen(), {
                                         {5, 1, "Kiitos kun pelasit Torvoa.", color::kLightBlue},
                                         {16, 5, "jos sinulla on ehdotuksia tai kysyttävää.", color::kRed},
                                     }));
    expectConsoleGivenBack(game, 17);
    EXPECT_EQ(game.errorText(), "");
}

TEST(WineConsole, WithoutAConsoleItSaysSoAndEndsWithStatusOne) {
    struct Case {
        PtyGame::Input input;
        PtyGame::Output output;
        const char* notConsole;
    };
    // clang-format off
    const Case table[] = {
        {PtyGame::Input::DevNull, PtyGame::Output::Pipe, "standard input and output are"},
        {PtyGame::Input::Terminal, PtyGame::Output::Pipe, "standard output is"},
        {PtyGame::Input::DevNull, PtyGame::Output::Terminal, "standard input is"},
    };
    // clang-format on
    for (const Case& row : table) {
        SCOPED_TRACE(row.notConsole);
        PtyGame game(PtyGame::Options {.input = row.input, .output = row.output, .arguments = {"--lang", "en"}});
        ASSERT_TRUE(endsWithStatus(game, 1));
        EXPECT_EQ(game.errorText(), "torvo: " + std::string(row.notConsole) +
                                        " not a console; the game needs a console of at least 80x25 characters\r\n");
        EXPECT_EQ(game.pipedOutput(), "");
    }
}

// /? is how a Windows user asks a program for its help: it is --help, in
// the game's language.
TEST(WineConsole, SlashQuestionMarkShowsTheHelpAsDashDashHelpDoes) {
    struct Case {
        std::vector<std::string> arguments;
        const char* usage;
        const char* version;
    };
    // clang-format off
    const Case cases[] = {
        {{"/?"}, "käyttö: torvo [--lang en|fi]", "  --version            näytä versio"},
        {{"--help"}, "käyttö: torvo [--lang en|fi]", "  --version            näytä versio"},
        {{"--lang", "en", "/?"}, "usage: torvo [--lang en|fi]", "  --version        show the version"},
    };
    // clang-format on
    for (const Case& row : cases) {
        SCOPED_TRACE(row.arguments.back() + " " + row.usage);
        PtyGame game(PtyGame::Options {.arguments = row.arguments});
        ASSERT_TRUE(endsWithStatus(game, 0));
        EXPECT_TRUE(screenHolds(game.screen(), row.usage)) << game.diagnostics();
        EXPECT_TRUE(screenHolds(game.screen(), row.version)) << game.diagnostics();
        EXPECT_EQ(game.errorText(), "");
    }
}

}  // namespace
}  // namespace torvo::testing
