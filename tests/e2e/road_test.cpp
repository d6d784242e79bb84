// Whole roads through the game as a player plays them on a terminal: the
// kitchen note and the home computer's notes give the numbers, the online
// bank moves the mother's money onto the hero's account, the cash machine
// puts it into the pocket, and the computer store ends the game.

#include <gtest/gtest.h>

#include "e2e/support/game_paths.hpp"
#include "e2e/support/pty_game.hpp"
#include "e2e/support/road_steps.hpp"

namespace torvo::testing {
namespace {

using namespace color;
using namespace road;

::testing::AssertionResult terminalGivenBack(PtyGame& game) {
    if (!sameModes(game.modesNow(), game.modesBeforeStart())) {
        return ::testing::AssertionFailure() << "modes now:    " << describeModes(game.modesNow())
                                             << "\nmodes before: " << describeModes(game.modesBeforeStart());
    }
    return ::testing::AssertionSuccess();
}

// The first half of the road, every screen on it checked: the father's note
// in the kitchen, the login with the name and PIN it tells, the transfer of
// the mother's 500 marks to the hero's account, the account emptied, and
// the quit through the confirmation and the farewell.
TEST(Road, TheKitchenNoteOpensTheMothersAccountAndTheGameEndsAtTheFarewell) {
    PtyGame game;
    ASSERT_TRUE(startGame(game, kPlayer));
    EXPECT_TRUE(headerBarOn(game.screen(), 1));
    EXPECT_TRUE(shows(game.screen(), screens::kHome));

    ASSERT_NO_FATAL_FAILURE(readKitchenNote(game));

    ASSERT_TRUE(openHomeComputer(game));
    EXPECT_TRUE(shows(game.screen(), screens::kHomeComputerMenu));

    ASSERT_TRUE(dialMothersBank(game));
    EXPECT_TRUE(shows(game.screen(), {
                                         {2, 1, "2 ", kYellow},
                                         {2, 3, "Pankkiin", kLightGrey},
                                         {10, 1, "CONNECT", kLightGrey},
                                         {12, 1, "28 800 bps", kLightGrey},
                                         {14, 1, "Mikä on nimesi?", kLightGrey},
                                     }));
    ASSERT_TRUE(logIn(game, "Eeva Saarikangas", "7041"));

    // The checking takes its full time here, for nothing may be pending at
    // the welcome's key wait; the line end after the welcome has scrolled
    // the screen up by one row.
    ASSERT_TRUE(awaitWelcome(game));
    {
        SCOPED_TRACE("welcome");
        const VtermScreen& screen = game.screen();
        EXPECT_TRUE(shows(screen, screens::kBankWelcome));
        EXPECT_TRUE(blankRows(screen, 22, 22));
        EXPECT_TRUE(blankRows(screen, 24, 25));
        EXPECT_FALSE(screen.cursorVisible());
    }
    game.type(" ");
    ASSERT_TRUE(awaitBankMenu(game, "bank menu"));
    {
        SCOPED_TRACE("bank menu");
        const VtermScreen& screen = game.screen();
        EXPECT_TRUE(headerBarOn(screen, 1));
        EXPECT_TRUE(blankRows(screen, 2, 3)) << "the home computer's bank has no title rows";
        EXPECT_TRUE(shows(screen, screens::kBankMenu));
    }

    ASSERT_TRUE(transfer(game, "7407", "500"));
    EXPECT_TRUE(shows(game.screen(), screens::kTransferred));
    EXPECT_TRUE(blankRows(game.screen(), 7, 7));
    ASSERT_TRUE(awaitBankMenu(game, "bank menu after the transfer", Pauses::kCutShort));

    game.type("1\r");
    ASSERT_TRUE(awaitScreen(game, "account information", [&](const VtermScreen&) {
        return game.hasText(4, 1, "Tilin käyttöoikeus: Eeva Saarikangas");
    }));
    EXPECT_TRUE(shows(game.screen(), {
                                         {2, 1, "1 ", kYellow},
                                         {2, 3, "Tilitiedot", kLightGrey},
                                         {4, 1, "Tilin käyttöoikeus: Eeva Saarikangas", kLightGrey},
                                         {5, 1, "Tilin numero: 9605", kLightGrey},
                                         {6, 1, "Tilin saldo: 0  markkaa", kLightGrey},
                                     }));
    EXPECT_TRUE(isBlank(game.screen(), 6, 24)) << game.screen().rowText(6);
    game.type(" ");
    ASSERT_TRUE(awaitBankMenu(game, "bank menu"));

    ASSERT_TRUE(disconnect(game));
    game.type("0\r");
    ASSERT_TRUE(awaitHome(game, 0)) << "the money is on the account, not in the pocket";

    ASSERT_NO_FATAL_FAILURE(quitFromHome(game));
    game.type("x");
    ASSERT_TRUE(endsWithStatus(game, 0));
    EXPECT_TRUE(shows(game.screen(), screens::kFarewell));
    EXPECT_EQ(game.screen().cursorRow(), 17);
    EXPECT_EQ(game.screen().cursorColumn(), 1);
    EXPECT_TRUE(terminalGivenBack(game));
    EXPECT_EQ(game.errorText(), "");
}

// The whole road, every pause that may be cut cut short: the home
// computer's notes give the card's PIN, the transfer and the withdrawal put
// 600 marks into the pocket, the cheat phrase brings them to 2000, the
// computer store greets the player by name, and playing again asks for a
// new name and starts a new game from nothing.
TEST(Road, FromTheMothersAccountToTheVictoryAndANewGame) {
    PtyGame game;
    ASSERT_TRUE(startGame(game, kPlayer));

    ASSERT_TRUE(openHomeComputer(game));
    ASSERT_NO_FATAL_FAILURE(readHomeNotes(game));
    ASSERT_NO_FATAL_FAILURE(moveMothersMoney(game));
    ASSERT_NO_FATAL_FAILURE(withdrawAtCashMachine(game));
    ASSERT_NO_FATAL_FAILURE(cheatUpTo2000(game));
    ASSERT_NO_FATAL_FAILURE(reachVictory(game));

    game.type("1\r");
    ASSERT_TRUE(reachMainMenu(game, "Eeva"));
    game.type("1\r");
    ASSERT_TRUE(awaitHome(game, 0)) << "the new game starts from nothing";

    ASSERT_NO_FATAL_FAILURE(quitFromHome(game));
    game.type("x");
    ASSERT_TRUE(endsWithStatus(game, 0));
    EXPECT_TRUE(terminalGivenBack(game));
    EXPECT_EQ(game.errorText(), "");
}

}  // namespace
}  // namespace torvo::testing
