// The whole road through the game in the window, read back from real
// screenshots: the father's note in the kitchen, the mother's 500 marks
// moved onto the hero's account at the home computer, the 600 marks taken
// out at the bank hall's cash machine, the computer store's victory and
// the farewell, which closes the window with status 0.

#include <gtest/gtest.h>

#include "e2e/window/support/window_paths.hpp"

namespace torvo::testing {
namespace {

using namespace color;

bool showsComputerMenu(WindowGame& game, const VtermScreen& screen) {
    return game.hasText(4, 1, "Menet tietokoneelle ja käynnistät sen.") && editsLineAt(screen, 12, 1);
}

bool showsBankMenu(WindowGame& game, const VtermScreen& screen) {
    return game.hasText(4, 3, "Tilitiedot") && game.hasText(7, 1, "0 Katkaise yhteys") && editsLineAt(screen, 9, 1);
}

bool showsCashMachineMenu(WindowGame& game, const VtermScreen& screen) {
    return game.hasText(14, 33, "Tilitiedot") && game.hasText(15, 33, "Nosta rahaa") && editsLineAt(screen, 19, 30);
}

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
    ASSERT_TRUE(startGame(game, "Ville"));
    {
        SCOPED_TRACE("home");
        EXPECT_TRUE(headerBarOn(game.screen(), 1));
        EXPECT_TRUE(shows(game.screen(), {
                                             {10, 1, "Olet kotonasi. Mitä teet?", kLightGrey},
                                             {12, 1, "1", kYellow},
                                             {12, 3, "Pyydä äidiltä viikkorahaa", kBrightWhite},
                                             {15, 1, "4", kYellow},
                                             {15, 3, "Mene keittiöön", kBrightWhite},
                                             {17, 1, "5", kYellow},
                                             {17, 3, "Pankkiin", kBrightWhite},
                                             {20, 1, "8", kYellow},
                                             {20, 3, "Tietokoneliikkeeseen", kBrightWhite},
                                             {23, 1, "0 lopeta", kRed},
                                         }));
    }

    game.type("4\r");
    ASSERT_TRUE(
        awaitScreen(game, "kitchen note", [&](const VtermScreen&) { return game.hasText(11, 1, "Terveisin isä."); }));
    {
        SCOPED_TRACE("kitchen note, cell by cell");
        const VtermScreen& screen = game.screen();
        EXPECT_TRUE(headerBarOn(screen, 1));
        EXPECT_TRUE(shows(
            screen,
            {
                {2, 1, "4 ", kYellow},
                {2, 3, "Mene keittiöön", kBrightWhite},
                {4, 1, "Näet keittiön pöydällä lapun, jossa lukee:", kLightGrey},
                {6, 1, "Äidille !", kLightGrey},
                {7, 1, "Avasin sinulle uuden tilin. Sen omistajaksi on merkitty Eeva Saarikangas ja sen", kLightGrey},
                {8, 1, "tilinumero on 8601. Laitoin sinne 500 mk. Jos menet sinne tietokoneen kautta sen", kLightGrey},
                {9, 1, "tunnusluku on 7041.", kLightGrey},
                {11, 1, "Terveisin isä.", kLightGrey},
            }));
        EXPECT_TRUE(blankRows(screen, 3, 3));
        EXPECT_TRUE(blankRows(screen, 5, 5));
        EXPECT_TRUE(blankRows(screen, 10, 10));
        EXPECT_TRUE(blankRows(screen, 12, 25));
    }
    game.type(" ");
    ASSERT_TRUE(awaitHome(game, 0));

    game.type("3\r");
    ASSERT_TRUE(awaitScreen(game, "home computer",
                            [&](const VtermScreen& screen) { return showsComputerMenu(game, screen); }));
    game.type("3\r");
    ASSERT_TRUE(awaitScreen(game, "notes", [&](const VtermScreen&) {
        return game.hasText(5, 1, "Lisäksi huomaat, että sen tunnusluku on 2608.");
    }));
    game.type(" ");
    ASSERT_TRUE(awaitScreen(game, "computer menu after the notes",
                            [&](const VtermScreen& screen) { return showsComputerMenu(game, screen); }));

    game.type("2\r");
    ASSERT_TRUE(hurryUntil(game, "login name prompt", [&](const VtermScreen& screen) {
        return game.hasText(14, 1, "Mikä on nimesi?") && editsLineAt(screen, 15, 1);
    }));
    game.type("Eeva Saarikangas\r");
    ASSERT_TRUE(awaitLine(game, 17, 1, "Mikä on tunnuslukusi?", 18, 1));
    game.type("7041\r");
    ASSERT_TRUE(hurryUntil(game, "bank menu", [&](const VtermScreen& screen) { return showsBankMenu(game, screen); }));
    game.type("2\r");
    ASSERT_TRUE(awaitLine(game, 4, 1, "Tili, jolle siirretään ", 4, 24));
    game.type("7407\r");
    ASSERT_TRUE(awaitLine(game, 6, 1, "Siirron Määrä ", 6, 15));
    game.type("500\r");
    ASSERT_TRUE(awaitScreen(game, "transfer line", [&](const VtermScreen&) {
        return game.hasText(8, 1, "Siirretty tililtä 9605 tilille 7407 500 markkaa.");
    }));
    EXPECT_TRUE(shows(game.screen(), {
                                         {2, 1, "2 ", kYellow},
                                         {2, 3, "Tilisiirto", kLightGrey},
                                         {4, 1, "Tili, jolle siirretään 7407", kLightGrey},
                                         {6, 1, "Siirron Määrä 500 markkaa", kLightGrey},
                                         {8, 1, "Siirretty tililtä 9605 tilille 7407 500 markkaa.", kLightGrey},
                                     }));
    ASSERT_TRUE(hurryUntil(game, "bank menu after the transfer",
                           [&](const VtermScreen& screen) { return showsBankMenu(game, screen); }));
    game.type("0\r");
    ASSERT_TRUE(hurryUntil(game, "computer menu after the bank",
                           [&](const VtermScreen& screen) { return showsComputerMenu(game, screen); }));
    game.type("0\r");
    ASSERT_TRUE(awaitHome(game, 0)) << "the money is on the account, not in the pocket";

    game.type("5\r");
    ASSERT_TRUE(awaitLine(game, 4, 3, "Pankkiautomaatille", 9, 1));
    game.type("1\r");
    ASSERT_TRUE(
        awaitScreen(game, "card screen", [&](const VtermScreen&) { return game.hasText(14, 35, "Anna kortti"); }));
    {
        SCOPED_TRACE("card screen, the logo's blocks in two colours");
        EXPECT_TRUE(headerBarOn(game.screen(), 1));
        EXPECT_TRUE(shows(game.screen(), {
                                             {2, 1, "1 ", kYellow},
                                             {2, 3, "Pankkiautomaatille", kLightGrey},
                                             {4, 25, " ▄▄▄▄   ▄▄▄▄▄  ▄▄▄▄▄   ▄▄▄▄", kYellow},
                                             {5, 25, "█    █    █      █    █    █", kYellow},
                                             {6, 25, "█    █    █      █    █    █", kYellow},
                                             {7, 25, " ▀▀▀▀     ▀      ▀     ▀▀▀▀", kYellow},
                                             {7, 54, "▀", kLightRed},
                                             {14, 35, "Anna kortti", kLightGrey},
                                         }));
    }
    game.type(" ");
    ASSERT_TRUE(awaitLine(game, 14, 30, "Anna tunnusluku ", 14, 46));
    game.type("2608\r");
    ASSERT_TRUE(hurryUntil(game, "cash machine menu",
                           [&](const VtermScreen& screen) { return showsCashMachineMenu(game, screen); }));
    game.type("2\r");
    ASSERT_TRUE(awaitLine(game, 16, 30, "Noston määrä ", 16, 43));
    EXPECT_TRUE(shows(game.screen(), {{14, 30, "Tililläsi on rahaa 600 markkaa.", kLightGrey}}));
    game.type("600\r");
    ASSERT_TRUE(hurryUntil(game, "cash machine menu after the withdrawal",
                           [&](const VtermScreen& screen) { return showsCashMachineMenu(game, screen); }));
    game.type("0\r");
    ASSERT_TRUE(
        awaitScreen(game, "card given back", [&](const VtermScreen&) { return game.hasText(14, 35, "Ota kortti"); }));
    game.type(" ");
    ASSERT_TRUE(awaitLine(game, 4, 3, "Pankkiautomaatille", 9, 1));
    game.type("0\r");
    ASSERT_TRUE(awaitHome(game, 600));

    // The school's cheat phrase makes up the rest, 50 marks at a time.
    for (int marks = 650; marks <= 2000; marks += 50) {
        game.type("72 nwosqc\r");
        ASSERT_TRUE(awaitHome(game, marks));
    }

    game.type("8\r");
    ASSERT_TRUE(awaitLine(game, 9, 1, "Kirjoita nimesi ", 9, 17));
    {
        SCOPED_TRACE("victory, cell by cell");
        const VtermScreen& screen = game.screen();
        EXPECT_TRUE(headerBarOn(screen, 1));
        EXPECT_TRUE(shows(
            screen,
            {
                {2, 1, "8 ", kYellow},
                {2, 3, "Tietokoneliikkeeseen", kBrightWhite},
                {4, 1, "Myyjät ja vanhempasi toivottavat sinut tervetulleeksi tetokoneliikkeeseen.", kLightGrey},
                {6, 1, "Onneksi olkoon Ville!", kLightBlue},
                {7, 1, "Olet päässyt Torvon läpi! ", kLightBlue},
                {9, 1, "Kirjoita nimesi ", kLightRed},
            }));
        EXPECT_TRUE(blankRows(screen, 3, 3));
        EXPECT_TRUE(blankRows(screen, 5, 5));
        EXPECT_TRUE(blankRows(screen, 8, 8));
        EXPECT_TRUE(blankRows(screen, 10, 25));
    }
    game.type("Kuka tahansa\r");
    ASSERT_TRUE(awaitLine(game, 14, 3, "Ehdottomasti", 17, 1));
    EXPECT_TRUE(shows(game.screen(), {
                                         {9, 17, "Kuka tahansa", kLightRed},
                                         {11, 1, "Haluatko pelata uudelleen?", kLightRed},
                                         {14, 1, "1 ", kYellow},
                                         {14, 3, "Ehdottomasti", kLightGrey},
                                         {15, 1, "0 En todellakaan", kRed},
                                     }));
    game.type("0\r");
    ASSERT_TRUE(awaitScreen(game, "farewell", [&](const VtermScreen&) {
        return game.hasText(16, 5, "jos sinulla on ehdotuksia tai kysyttävää.");
    }));
    EXPECT_TRUE(shows(game.screen(), {
                                         {5, 1, "Kiitos kun pelasit Torvoa.", kLightBlue},
                                         {16, 5, "jos sinulla on ehdotuksia tai kysyttävää.", kRed},
                                     }));
    game.type("x");
    const auto status = game.waitForExit();
    ASSERT_TRUE(status) << game.diagnostics();
    EXPECT_TRUE(status->exited() && status->exitCode() == 0) << status->describe();
    EXPECT_EQ(game.outputText(), "") << "nothing on standard output";
    EXPECT_EQ(game.errorText(), "");
}

}  // namespace
}  // namespace torvo::testing
