// Logs in the Windows console game under Wine: the shipped winning road
// continued at once stands just before the key that ended it, and a bad log is refused in one
// line with status 2. Wine opens a Unix path through its Z: drive.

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
