// The player's console around the game, under Wine: the game draws in a
// screen buffer of its own, so that what the console held before it (rows
// of history) is there after it, with the game's last frame under them; a
// console smaller than the game shows a notice instead, and keys wait
// behind it; and
// Ctrl+C, by key or as SIGINT, gives the console back from a pause too.

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/support/game_paths.hpp"
#include "e2e/support/pty_game.hpp"
#include "e2e/support/scratch_folder.hpp"

namespace torvo::testing {
namespace {

constexpr std::string_view kFarewellLast = "jos sinulla on ehdotuksia tai kysyttävää.";

::testing::AssertionResult reachFarewell(PtyGame& game) {
    if (auto menu = reachMainMenu(game, "Ville"); !menu) return menu;
    game.type("0\r");
    return awaitScreen(game, "farewell", [&](const VtermScreen&) { return game.hasText(16, 5, kFarewellLast); });
}

TEST(WineConsole, TheRowsWrittenBeforeTheGameAreThereAfterIt) {
    // cmd writes twenty rows in the console, then starts the game in it.
    constexpr int kHistoryRows = 20;
    const std::string history = "for /L %i in (1,1," + std::to_string(kHistoryRows) + ") do @echo history %i";
    ASSERT_EQ(setenv("TORVO_WINE_BEFORE", history.c_str(), 1), 0);
    PtyGame game;
    unsetenv("TORVO_WINE_BEFORE");
    ASSERT_TRUE(reachFarewell(game));
    ASSERT_TRUE(endsWithStatus(game, 0));

    // The farewell's sixteen rows follow the history, which scrolls up to
    // make room for them and for the cursor's row under them: the window's
    // top rows show the history's last rows, in order.
    constexpr int kFrameRows = 16;
    constexpr int kFrameTop = 25 - kFrameRows;
    SCOPED_TRACE(game.diagnostics());
    for (int row = 1; row < kFrameTop; ++row) {
        const std::string line = "history " + std::to_string(kHistoryRows - kFrameTop + 1 + row);
        EXPECT_TRUE(game.hasText(row, 1, line + " ")) << "row " << row << ": " << line;
    }
    EXPECT_TRUE(headerBarOn(game.screen(), kFrameTop));
    EXPECT_TRUE(shows(game.screen(), {
                                         {kFrameTop + 4, 1, "Kiitos kun pelasit Torvoa.", color::kLightBlue},
                                         {kFrameTop + 15, 5, std::string(kFarewellLast), color::kRed},
                                     }));
    EXPECT_TRUE(game.screen().cursorVisible());
    EXPECT_EQ(game.screen().cursorRow(), 25);
    EXPECT_EQ(game.screen().cursorColumn(), 1);
}

// Wine's console on a terminal takes its size from the terminal when it
// starts and does not follow it afterwards: the return to the game when
// the console grows is not seen here. The keys typed meanwhile wait for
// it: the game, recording, takes none of them (Wine's console hands the
// game Ctrl+C at once, by its control handler, and the title would end of
// it).
TEST(WineConsole, AConsoleSmallerThanTheGameShowsTheNoticeAndKeysWaitBehindIt) {
    // The notice in the game's language, the English one's under --lang.
    struct Size {
        int rows;
        int columns;
        std::vector<std::string> language;
        std::string notice;
    };
    // clang-format off
    const Size sizes[] = {
        {24, 80, {}, "Torvo tarvitsee vähintään 80×25 merkin konsoli-ikkunan. "},
        {25, 79, {"--lang", "en"}, "Torvo needs a console window of at least 80×25 characters. "},
    };
    // clang-format on
    for (const Size& size : sizes) {
        SCOPED_TRACE(std::to_string(size.columns) + "x" + std::to_string(size.rows));
        ScratchFolder folder("torvo-wine-notice");
        const std::filesystem::path log = folder.path / "peli.log";
        std::string logName = "Z:" + log.string();
        std::replace(logName.begin(), logName.end(), '/', '\\');
        std::vector<std::string> arguments = size.language;
        arguments.insert(arguments.end(), {"--record", logName});
        PtyGame game(PtyGame::Options {.rows = size.rows, .columns = size.columns, .arguments = arguments});
        ASSERT_TRUE(
            awaitScreen(game, "the notice", [&](const VtermScreen&) { return game.hasText(1, 1, size.notice); }));
        game.type(" ");
        game.type("Ville");
        game.type("\x03");
        EXPECT_FALSE(game.waitForExit(std::chrono::milliseconds(1500))) << game.diagnostics();
        // Nothing of the game around the notice, and no key in the log
        // under its first line.
        EXPECT_TRUE(game.hasText(1, 1, size.notice));
        for (int row = 2; row <= size.rows; ++row) EXPECT_TRUE(isBlank(game.screen(), row, 1)) << row;
        EXPECT_FALSE(game.screen().cursorVisible());
        std::ifstream file(log);
        std::string line;
        ASSERT_TRUE(std::getline(file, line));
        EXPECT_TRUE(line.starts_with("torvo-log ")) << line;
        EXPECT_FALSE(std::getline(file, line)) << "a key taken: " << line;
    }
}

TEST(WineConsole, CtrlCDuringThePauseOfTheFarewellGivesTheConsoleBack) {
    for (const bool asSignal : {false, true}) {
        SCOPED_TRACE(asSignal ? "SIGINT" : "Ctrl+C");
        PtyGame game;
        ASSERT_TRUE(reachFarewell(game));
        const auto sent = std::chrono::steady_clock::now();
        if (asSignal) {
            game.sendSignal(SIGINT);
        } else {
            game.type("\x03");
        }
        ASSERT_TRUE(endsWithStatus(game, 0));
        // Sooner than the five seconds of the pause.
        EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(4));
        SCOPED_TRACE(game.diagnostics());
        EXPECT_TRUE(headerBarOn(game.screen(), 1));
        EXPECT_TRUE(game.hasText(16, 5, kFarewellLast));
        EXPECT_TRUE(game.screen().cursorVisible());
        EXPECT_EQ(game.screen().cursorRow(), 17);
        EXPECT_EQ(game.screen().cursorColumn(), 1);
    }
}

}  // namespace
}  // namespace torvo::testing
