// The whole road through the game in the window, read back from real
// screenshots: the father's note in the kitchen, the mother's 500 marks
// moved onto the hero's account at the home computer, the 600 marks taken
// out at the bank hall's cash machine, the computer store's victory and
// the farewell, which closes the window with status 0. The steps and their
// screens are the terminal's road's own.

#include <gtest/gtest.h>

#include "e2e/support/road_steps.hpp"
#include "e2e/window/support/window_paths.hpp"

namespace torvo::testing {
namespace {

using namespace color;
using namespace road;

TEST(WindowRoad, FromTheKitchenNoteThroughTheBankAndTheCashMachineToTheVictoryAndTheFarewell) {
    TORVO_NEEDS_TEST_DISPLAY();
    WindowGame game;
    ASSERT_TRUE(reachTitle(game));
    {
        SCOPED_TRACE("title");
        EXPECT_EQ(game.picture().problem, "");
        EXPECT_EQ(game.picture().scale, 2) << "1440×800 fits the test's 1920×1080 screen";
        EXPECT_TRUE(headerBarOn(game.screen(), 1));
        EXPECT_TRUE(blankRows(game.screen(), 2, 9));
        EXPECT_TRUE(shows(game.screen(), {{13, 59, "v 1.2", kLightBlue}}));
        EXPECT_TRUE(blankRows(game.screen(), 14, 25));
    }
    ASSERT_TRUE(startGame(game, kPlayer));
    {
        SCOPED_TRACE("home");
        EXPECT_TRUE(headerBarOn(game.screen(), 1));
        EXPECT_TRUE(shows(game.screen(), screens::kHome));
    }

    ASSERT_NO_FATAL_FAILURE(readKitchenNote(game));
    ASSERT_TRUE(openHomeComputer(game));
    ASSERT_NO_FATAL_FAILURE(readHomeNotes(game));
    ASSERT_NO_FATAL_FAILURE(moveMothersMoney(game));
    ASSERT_NO_FATAL_FAILURE(withdrawAtCashMachine(game));
    ASSERT_NO_FATAL_FAILURE(cheatUpTo2000(game));
    ASSERT_NO_FATAL_FAILURE(reachVictory(game));

    game.type("0\r");
    ASSERT_NO_FATAL_FAILURE(awaitFarewell(game));
    game.type("x");
    ASSERT_TRUE(endsWithStatus(game, 0));
    EXPECT_EQ(game.outputText(), "") << "nothing on standard output";
    EXPECT_EQ(game.errorText(), "");
}

}  // namespace
}  // namespace torvo::testing
