// Logs in the Windows console game under Wine: the shipped winning road
// continued at once ends at the farewell, the winning road beside the game
// replays by its name alone from the game's folder, and a bad log is
// refused in one line with status 2. Wine opens a Unix path through its Z:
// drive.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/support/game_paths.hpp"
#include "e2e/support/pty_game.hpp"
#include "e2e/support/scratch_folder.hpp"

namespace torvo::testing {
namespace {

namespace fs = std::filesystem;

std::string windowsPath(const fs::path& path) {
    std::string text = "Z:" + path.string();
    std::replace(text.begin(), text.end(), '/', '\\');
    return text;
}

TEST(WineReplay, TheWinningRoadContinuedAtOnceEndsAtTheFarewell) {
    ScratchFolder folder("torvo-wine-replay");
    const fs::path log = folder.path / "road.log";
    fs::copy_file(TORVO_WINNING_ROAD, log);
    PtyGame game({.arguments = {"--continue", windowsPath(log)}});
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
    PtyGame game({.arguments = {"--replay", windowsPath(log)}});
    ASSERT_TRUE(endsWithStatus(game, 2));
    const std::string said = game.errorText() + game.output();
    EXPECT_NE(said.find(": line 1: not a Torvo log"), std::string::npos) << game.diagnostics();
}

}  // namespace
}  // namespace torvo::testing
