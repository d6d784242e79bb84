// Logs in the Windows console game under Wine: the shipped winning road
// continued at once stands just before the key that ended it, the winning
// road beside the game replays by its name alone from the game's folder, a
// game ended by Break continues, a log in play is refused to a second game,
// and a bad log is refused in one line with status 2. Wine opens a Unix
// path through its Z: drive.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/support/game_paths.hpp"
#include "e2e/support/pty_game.hpp"
#include "e2e/support/scratch_folder.hpp"
#include "e2e/windows/wine_paths.hpp"

namespace torvo::testing {
namespace {

namespace fs = std::filesystem;

TEST(WineReplay, TheWinningRoadContinuedStandsJustBeforeItsLastKey) {
    ScratchFolder folder("torvo-wine-replay");
    const fs::path log = folder.path / "road.log";
    fs::copy_file(TORVO_WINNING_ROAD, log);
    PtyGame game({.arguments = {"--continue", windowsPath(log)}});
    ASSERT_TRUE(awaitLine(game, 17, 1, "0", 17, 2));
    EXPECT_TRUE(shows(game.screen(), screens::kPlayAgain));
    game.type("\r");
    ASSERT_TRUE(game.waitForText(5, 1, "Kiitos kun pelasit Torvoa.")) << game.diagnostics();
    EXPECT_TRUE(shows(game.screen(), screens::kFarewell));
    ASSERT_TRUE(endsWithStatus(game, 0));
}

// The build puts the winning road beside torvo.exe as the Windows download
// does; the packaging's check runs this on the download's own folder
// (TORVO_TEST_WINDOWS_EXE).
TEST(WineReplay, TheWinningRoadBesideTheGameReplaysByItsName) {
    ASSERT_EQ(setenv("TORVO_WINE_IN_GAMES_FOLDER", "1", 1), 0);
    PtyGame game({.arguments = {"--replay", "winning-road.log"}});
    unsetenv("TORVO_WINE_IN_GAMES_FOLDER");
    // The first moves of the road at their recorded pace: the name typed
    // and greeted.
    ASSERT_TRUE(game.waitForText(13, 25, "Sinun nimesi on Ville.")) << game.diagnostics();
    game.type("\x03");
    ASSERT_TRUE(endsWithStatus(game, 0));
}

TEST(WineReplay, ABadLogIsRefusedInOneLineWithStatusTwo) {
    ScratchFolder folder("torvo-wine-replay");
    const fs::path log = folder.path / "bad.log";
    std::ofstream(log) << "not a log\n";
    PtyGame game({.arguments = {"--lang", "en", "--replay", windowsPath(log)}});
    ASSERT_TRUE(endsWithStatus(game, 2));
    const std::string said = game.errorText() + game.output();
    EXPECT_NE(said.find(": line 1: not a Torvo log"), std::string::npos) << game.diagnostics();
}

// Ctrl+C ends a game; continued, it goes on from just before it, the name
// as it was typed.
TEST(WineReplay, AGameEndedByBreakContinuesFromJustBeforeIt) {
    ScratchFolder folder("torvo-wine-replay");
    const fs::path log = folder.path / "game.log";
    {
        PtyGame game({.arguments = {"--record", windowsPath(log)}});
        ASSERT_TRUE(reachNamePrompt(game));
        game.type("Vil");
        ASSERT_TRUE(game.waitForText(11, 25, "Vil")) << game.diagnostics();
        game.type("\x03");
        ASSERT_TRUE(endsWithStatus(game, 0));
    }
    PtyGame game({.arguments = {"--continue", windowsPath(log)}});
    ASSERT_TRUE(awaitLine(game, 10, 25, "Mikä sinun nimesi on?", 11, 28));
    EXPECT_TRUE(game.hasText(11, 25, "Vil"));
    game.type("le\r");
    ASSERT_TRUE(awaitScreen(game, "greeting",
                            [&](const VtermScreen&) { return game.hasText(13, 25, "Sinun nimesi on Ville."); }));
}

// A log in play is held by its game: a second game on it is refused at
// once, and so is --record of a file that exists.
TEST(WineReplay, ALogInPlayIsRefusedToASecondGame) {
    ScratchFolder folder("torvo-wine-replay");
    const fs::path log = folder.path / "road.log";
    {
        // The road but its last key: a game that waits at its last question.
        std::ifstream in(TORVO_WINNING_ROAD, std::ios::binary);
        std::string road {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        road.erase(road.rfind('\n', road.size() - 2) + 1);
        std::ofstream(log, std::ios::binary) << road;
    }
    PtyGame first({.arguments = {"--continue", windowsPath(log)}});
    ASSERT_TRUE(awaitLine(first, 17, 1, "0", 17, 2));
    // Each refusal in the language of the game asked for.
    struct Case {
        std::vector<std::string> arguments;
        std::string expected;
    };
    // clang-format off
    const Case cases[] = {
        {{"--continue", windowsPath(log)}, ": sen peliä pelataan juuri nyt muualla"},
        {{"--lang", "en", "--record", windowsPath(log)}, ": the file exists, and --record writes only a new one"},
    };
    // clang-format on
    for (const Case& row : cases) {
        SCOPED_TRACE(row.expected);
        PtyGame second({.arguments = row.arguments});
        ASSERT_TRUE(endsWithStatus(second, 2));
        const std::string said = second.errorText() + second.output();
        EXPECT_NE(said.find(row.expected), std::string::npos) << second.diagnostics();
    }
    first.type("\r");
    ASSERT_TRUE(first.waitForText(5, 1, "Kiitos kun pelasit Torvoa.")) << first.diagnostics();
    ASSERT_TRUE(endsWithStatus(first, 0));
}

}  // namespace
}  // namespace torvo::testing
