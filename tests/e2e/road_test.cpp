// Whole roads through the game as a player plays them on a terminal: the
// kitchen note and the home computer's notes give the numbers, the online
// bank moves the mother's money onto the hero's account, the cash machine
// puts it into the pocket, and the computer store ends the game.

#include <gtest/gtest.h>

#include "e2e/support/game_paths.hpp"
#include "e2e/support/pty_game.hpp"

namespace torvo::testing {
namespace {

using namespace color;

bool showsComputerMenu(PtyGame& game, const VtermScreen& screen) {
    return game.hasText(4, 1, "Menet tietokoneelle ja käynnistät sen.") && editsLineAt(screen, 12, 1);
}

bool showsBankMenu(PtyGame& game, const VtermScreen& screen) {
    return game.hasText(4, 3, "Tilitiedot") && game.hasText(7, 1, "0 Katkaise yhteys") && editsLineAt(screen, 9, 1);
}

bool showsCashMachineMenu(PtyGame& game, const VtermScreen& screen) {
    return game.hasText(14, 33, "Tilitiedot") && game.hasText(15, 33, "Nosta rahaa") && editsLineAt(screen, 19, 30);
}

// From the home screen to the home computer's menu.
::testing::AssertionResult openHomeComputer(PtyGame& game) {
    game.type("3\r");
    return awaitScreen(game, "home computer",
                       [&](const VtermScreen& screen) { return showsComputerMenu(game, screen); });
}

// From the computer menu through the connect tones to the login name.
::testing::AssertionResult dialMothersBank(PtyGame& game) {
    game.type("2\r");
    return hurryUntil(game, "login name prompt", [&](const VtermScreen& screen) {
        return game.hasText(14, 1, "Mikä on nimesi?") && editsLineAt(screen, 15, 1);
    });
}

// The login name and the PIN, up to the checking, whose pauses are running
// when this returns.
::testing::AssertionResult logIn(PtyGame& game, std::string_view name, std::string_view pin) {
    game.type(std::string(name) + "\r");
    if (auto prompt = awaitLine(game, 17, 1, "Mikä on tunnuslukusi?", 18, 1); !prompt) return prompt;
    game.type(std::string(pin) + "\r");
    return awaitScreen(game, "checking",
                       [&](const VtermScreen&) { return game.hasText(20, 1, "Tarkistetaan tietoja..."); });
}

// At the bank menu: a transfer, up to its line on row 8, whose pause is
// running when this returns.
::testing::AssertionResult transfer(PtyGame& game, std::string_view target, std::string_view amount) {
    game.type("2\r");
    if (auto prompt = awaitLine(game, 4, 1, "Tili, jolle siirretään ", 4, 24); !prompt) return prompt;
    game.type(std::string(target) + "\r");
    if (auto prompt = awaitLine(game, 6, 1, "Siirron Määrä ", 6, 15); !prompt) return prompt;
    game.type(std::string(amount) + "\r");
    return awaitScreen(game, "transfer line",
                       [&](const VtermScreen&) { return game.hasText(8, 1, "Siirretty tililtä 9605 tilille "); });
}

// At the bank menu: "0", the disconnection line and its pause, the computer
// menu.
::testing::AssertionResult disconnect(PtyGame& game) {
    game.type("0\r");
    if (auto line = awaitScreen(game, "disconnection",
                                [&](const VtermScreen&) { return game.hasText(10, 1, "Yhteys katkaistu"); });
        !line) {
        return line;
    }
    return hurryUntil(game, "computer menu after the bank",
                      [&](const VtermScreen& screen) { return showsComputerMenu(game, screen); });
}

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
    ASSERT_TRUE(startGame(game, "Ville"));
    EXPECT_TRUE(headerBarOn(game.screen(), 1));
    EXPECT_TRUE(shows(game.screen(), screens::kHome));

    game.type("4\r");
    ASSERT_TRUE(
        awaitScreen(game, "kitchen note", [&](const VtermScreen&) { return game.hasText(11, 1, "Terveisin isä."); }));
    {
        SCOPED_TRACE("kitchen note");
        const VtermScreen& screen = game.screen();
        EXPECT_TRUE(headerBarOn(screen, 1));
        EXPECT_TRUE(shows(screen, screens::kKitchenNote));
        EXPECT_TRUE(blankRows(screen, 3, 3));
        EXPECT_TRUE(blankRows(screen, 5, 5));
        EXPECT_TRUE(blankRows(screen, 10, 10));
        EXPECT_TRUE(blankRows(screen, 12, 25));
        EXPECT_FALSE(screen.cursorVisible()) << "the note waits for a key";
    }
    game.type(" ");
    ASSERT_TRUE(awaitHome(game, 0));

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
    ASSERT_TRUE(awaitScreen(game, "welcome", [&](const VtermScreen&) {
        return game.hasText(23, 1, "Tervetuloa sähköiseen pankkiin Eeva.");
    }));
    {
        SCOPED_TRACE("welcome");
        const VtermScreen& screen = game.screen();
        EXPECT_TRUE(shows(screen, {
                                      {1, 1, "2 ", kYellow},
                                      {1, 3, "Pankkiin", kLightGrey},
                                      {9, 1, "CONNECT", kLightGrey},
                                      {11, 1, "28 800 bps", kLightGrey},
                                      {13, 1, "Mikä on nimesi?", kLightGrey},
                                      {14, 1, "Eeva Saarikangas", kLightGrey},
                                      {16, 1, "Mikä on tunnuslukusi?", kLightGrey},
                                      {17, 1, "7041", kLightGrey},
                                      {19, 1, "Tarkistetaan tietoja...", kLightGrey},
                                      {21, 1, "OK", kLightGrey},
                                      {23, 1, "Tervetuloa sähköiseen pankkiin Eeva.", kLightGrey},
                                  }));
        EXPECT_TRUE(blankRows(screen, 22, 22));
        EXPECT_TRUE(blankRows(screen, 24, 25));
        EXPECT_FALSE(screen.cursorVisible());
    }
    game.type(" ");
    ASSERT_TRUE(awaitScreen(game, "bank menu", [&](const VtermScreen& screen) { return showsBankMenu(game, screen); }));
    {
        SCOPED_TRACE("bank menu");
        const VtermScreen& screen = game.screen();
        EXPECT_TRUE(headerBarOn(screen, 1));
        EXPECT_TRUE(blankRows(screen, 2, 3)) << "the home computer's bank has no title rows";
        EXPECT_TRUE(shows(screen, screens::kBankMenu));
    }

    ASSERT_TRUE(transfer(game, "7407", "500"));
    EXPECT_TRUE(shows(game.screen(), {
                                         {2, 1, "2 ", kYellow},
                                         {2, 3, "Tilisiirto", kLightGrey},
                                         {4, 1, "Tili, jolle siirretään 7407", kLightGrey},
                                         {6, 1, "Siirron Määrä 500 markkaa", kLightGrey},
                                         {8, 1, "Siirretty tililtä 9605 tilille 7407 500 markkaa.", kLightGrey},
                                     }));
    EXPECT_TRUE(blankRows(game.screen(), 7, 7));
    ASSERT_TRUE(hurryUntil(game, "bank menu after the transfer",
                           [&](const VtermScreen& screen) { return showsBankMenu(game, screen); }));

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
    ASSERT_TRUE(awaitScreen(game, "bank menu", [&](const VtermScreen& screen) { return showsBankMenu(game, screen); }));

    ASSERT_TRUE(disconnect(game));
    game.type("0\r");
    ASSERT_TRUE(awaitHome(game, 0)) << "the money is on the account, not in the pocket";

    game.type("0\r");
    ASSERT_TRUE(awaitLine(game, 4, 1, "Haluatko varmasti lopettaa Torvon?", 9, 1));
    EXPECT_TRUE(shows(game.screen(), screens::kQuitConfirmation));
    game.type("0\r");
    ASSERT_TRUE(awaitScreen(game, "farewell", [&](const VtermScreen&) {
        return game.hasText(16, 5, "jos sinulla on ehdotuksia tai kysyttävää.");
    }));
    game.type("x");
    const auto status = game.waitForExit();
    ASSERT_TRUE(status) << game.diagnostics();
    EXPECT_TRUE(status->exited() && status->exitCode() == 0) << status->describe();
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
    ASSERT_TRUE(startGame(game, "Ville"));

    ASSERT_TRUE(openHomeComputer(game));
    game.type("3\r");
    ASSERT_TRUE(awaitScreen(game, "notes", [&](const VtermScreen&) {
        return game.hasText(5, 1, "Lisäksi huomaat, että sen tunnusluku on 2608.");
    }));
    EXPECT_TRUE(shows(game.screen(), screens::kHomeNotes));
    game.type(" ");
    ASSERT_TRUE(awaitScreen(game, "computer menu after the notes",
                            [&](const VtermScreen& screen) { return showsComputerMenu(game, screen); }));

    ASSERT_TRUE(dialMothersBank(game));
    ASSERT_TRUE(logIn(game, "Eeva Saarikangas", "7041"));
    ASSERT_TRUE(hurryUntil(game, "bank menu", [&](const VtermScreen& screen) { return showsBankMenu(game, screen); }));
    ASSERT_TRUE(transfer(game, "7407", "500"));
    ASSERT_TRUE(hurryUntil(game, "bank menu after the transfer",
                           [&](const VtermScreen& screen) { return showsBankMenu(game, screen); }));
    ASSERT_TRUE(disconnect(game));
    game.type("0\r");
    ASSERT_TRUE(awaitHome(game, 0));

    game.type("5\r");
    ASSERT_TRUE(awaitLine(game, 4, 3, "Pankkiautomaatille", 9, 1));
    EXPECT_TRUE(shows(game.screen(), screens::kBankHall));
    game.type("1\r");
    ASSERT_TRUE(
        awaitScreen(game, "card screen", [&](const VtermScreen&) { return game.hasText(14, 35, "Anna kortti"); }));
    EXPECT_TRUE(headerBarOn(game.screen(), 1));
    EXPECT_TRUE(shows(game.screen(), screens::kCashMachineLogo));
    EXPECT_TRUE(shows(game.screen(), {
                                         {2, 1, "1 ", kYellow},
                                         {2, 3, "Pankkiautomaatille", kLightGrey},
                                         {14, 35, "Anna kortti", kLightGrey},
                                     }));
    game.type(" ");
    ASSERT_TRUE(awaitLine(game, 14, 30, "Anna tunnusluku ", 14, 46));
    EXPECT_TRUE(blankRows(game.screen(), 1, 3)) << "no header bar after the card screen";
    EXPECT_TRUE(shows(game.screen(), screens::kCashMachineLogo));
    game.type("2608\r");
    ASSERT_TRUE(awaitScreen(game, "PIN accepted",
                            [&](const VtermScreen&) { return game.hasText(15, 30, "Tunnusluku oikein."); }));
    EXPECT_TRUE(shows(game.screen(), {{15, 30, "Tunnusluku oikein.", kLightGrey}}));
    ASSERT_TRUE(hurryUntil(game, "cash machine menu",
                           [&](const VtermScreen& screen) { return showsCashMachineMenu(game, screen); }));
    EXPECT_TRUE(shows(game.screen(), screens::kCashMachineMenu));

    game.type("1\r");
    ASSERT_TRUE(awaitScreen(game, "own account", [&](const VtermScreen&) {
        return game.hasText(14, 30, "Tilin käyttöoikeus: Torvo Saarikangas");
    }));
    EXPECT_TRUE(shows(game.screen(),
                      {
                          {15, 30, "Tilin numero: 7407", kLightGrey},
                          {16, 30, "Tilin saldo: 600 ", kLightGrey},
                      }))
        << "the transfer came onto the hero's 100 marks";
    game.type(" ");
    ASSERT_TRUE(awaitScreen(game, "cash machine menu",
                            [&](const VtermScreen& screen) { return showsCashMachineMenu(game, screen); }));

    game.type("2\r");
    ASSERT_TRUE(awaitLine(game, 16, 30, "Noston määrä ", 16, 43));
    EXPECT_TRUE(shows(game.screen(), {
                                         {14, 30, "Tililläsi on rahaa 600 markkaa.", kLightGrey},
                                         {16, 48, "markkaa", kLightGrey},
                                     }));
    game.type("600\r");
    ASSERT_TRUE(
        awaitScreen(game, "withdrawal", [&](const VtermScreen&) { return game.hasText(19, 30, "Nosto suoritettu."); }));
    ASSERT_TRUE(hurryUntil(game, "cash machine menu after the withdrawal",
                           [&](const VtermScreen& screen) { return showsCashMachineMenu(game, screen); }));
    game.type("0\r");
    ASSERT_TRUE(
        awaitScreen(game, "card given back", [&](const VtermScreen&) { return game.hasText(14, 35, "Ota kortti"); }));
    game.type(" ");
    ASSERT_TRUE(awaitLine(game, 4, 3, "Pankkiautomaatille", 9, 1));
    game.type("0\r");
    ASSERT_TRUE(awaitHome(game, 600));

    for (int marks = 650; marks <= 2000; marks += 50) {
        game.type("72 nwosqc\r");
        ASSERT_TRUE(awaitHome(game, marks));
    }

    game.type("8\r");
    ASSERT_TRUE(awaitLine(game, 9, 1, "Kirjoita nimesi ", 9, 17));
    EXPECT_TRUE(
        shows(game.screen(),
              {
                  {2, 1, "8 ", kYellow},
                  {2, 3, "Tietokoneliikkeeseen", kBrightWhite},
                  {4, 1, "Myyjät ja vanhempasi toivottavat sinut tervetulleeksi tetokoneliikkeeseen.", kLightGrey},
                  {6, 1, "Onneksi olkoon Ville!", kLightBlue},
                  {7, 1, "Olet päässyt Torvon läpi! ", kLightBlue},
                  {9, 1, "Kirjoita nimesi ", kLightRed},
              }));
    game.type("Kuka tahansa\r");
    ASSERT_TRUE(awaitLine(game, 14, 3, "Ehdottomasti", 17, 1));
    EXPECT_TRUE(shows(game.screen(), {
                                         {9, 17, "Kuka tahansa", kLightRed},
                                         {11, 1, "Haluatko pelata uudelleen?", kLightRed},
                                         {14, 1, "1 ", kYellow},
                                         {14, 3, "Ehdottomasti", kLightGrey},
                                         {15, 1, "0 En todellakaan", kRed},
                                     }));

    game.type("1\r");
    ASSERT_TRUE(reachMainMenu(game, "Eeva"));
    game.type("1\r");
    ASSERT_TRUE(awaitHome(game, 0)) << "the new game starts from nothing";

    game.type("0\r");
    ASSERT_TRUE(awaitLine(game, 4, 1, "Haluatko varmasti lopettaa Torvon?", 9, 1));
    game.type("0\r");
    ASSERT_TRUE(awaitScreen(game, "farewell", [&](const VtermScreen&) {
        return game.hasText(16, 5, "jos sinulla on ehdotuksia tai kysyttävää.");
    }));
    game.type("x");
    const auto status = game.waitForExit();
    ASSERT_TRUE(status) << game.diagnostics();
    EXPECT_TRUE(status->exited() && status->exitCode() == 0) << status->describe();
    EXPECT_TRUE(terminalGivenBack(game));
    EXPECT_EQ(game.errorText(), "");
}

}  // namespace
}  // namespace torvo::testing
