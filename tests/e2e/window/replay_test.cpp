// Logs in the window: a game killed in the middle of a typed line comes
// back whole with --continue and plays on, and the shipped winning road
// continued at once stands just before the key that ended it.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "e2e/support/scratch_folder.hpp"
#include "e2e/window/support/window_paths.hpp"

namespace torvo::testing {
namespace {

namespace fs = std::filesystem;

// SIGKILL gives the first game no chance to write anything on its way out, so what the second game
// shows can only come from keys logged before the kill. The test sees "äi" on the screen before it
// sends the signal.
TEST(WindowReplay, AGameKilledInTheMiddleOfALineContinuesWithTheSameScreenAndPlaysOn) {
    TORVO_NEEDS_TEST_DISPLAY();
    ScratchFolder folder("torvo-window-replay");
    const std::string log = (folder.path / "game.log").string();
    std::vector<CellLook> before;
    {
        WindowGame game({.arguments = {"--record", log}});
        ASSERT_TRUE(startGame(game, "Ville"));
        game.type("äi");
        ASSERT_TRUE(game.waitFor([&](const VtermScreen&) { return game.hasText(24, 1, "äi"); })) << game.diagnostics();
        before = gameArea(game.screen());
        game.sendSignal(SIGKILL);
        const auto status = game.waitForExit();
        ASSERT_TRUE(status && status->killedBy(SIGKILL));
    }
    WindowGame game({.arguments = {"--continue", log}});
    ASSERT_TRUE(game.awaitWindow()) << game.diagnostics();
    ASSERT_TRUE(game.waitFor([&](const VtermScreen& screen) { return gameArea(screen) == before; }))
        << game.diagnostics();
    // The continued line still holds "äi": one BackSpace for each letter empties it, so that the
    // game reads a lone 0 as the command to quit.
    game.key("BackSpace BackSpace");
    game.type("0\r");
    ASSERT_TRUE(awaitLine(game, 4, 1, "Haluatko varmasti lopettaa Torvon?", 9, 1));
    game.type("0\r");
    ASSERT_TRUE(game.waitFor([&](const VtermScreen&) { return game.hasText(5, 1, "Kiitos kun pelasit Torvoa."); }))
        << game.diagnostics();
    ASSERT_TRUE(endsWithStatus(game, 0));
}

// Awaiting the "0" on row 17 shows that the log was replayed up to the typed answer but not its
// Enter; the lone "\r" typed below then completes the line and brings the farewell.
TEST(WindowReplay, TheWinningRoadContinuedStandsJustBeforeItsLastKey) {
    TORVO_NEEDS_TEST_DISPLAY();
    ScratchFolder folder("torvo-window-replay");
    const fs::path log = folder.path / "road.log";
    // The game is handed a copy in the scratch folder, since playing on with --continue may add
    // keys to the log it is given.
    fs::copy_file(TORVO_WINNING_ROAD, log);
    WindowGame game({.arguments = {"--continue", log.string()}});
    ASSERT_TRUE(game.awaitWindow()) << game.diagnostics();
    ASSERT_TRUE(awaitLine(game, 17, 1, "0", 17, 2));
    EXPECT_TRUE(shows(game.screen(), screens::kPlayAgain));
    game.type("\r");
    ASSERT_TRUE(game.waitFor([&](const VtermScreen&) { return game.hasText(5, 1, "Kiitos kun pelasit Torvoa."); }))
        << game.diagnostics();
    EXPECT_TRUE(shows(game.screen(), screens::kFarewell));
    ASSERT_TRUE(endsWithStatus(game, 0));
}

}  // namespace
}  // namespace torvo::testing
