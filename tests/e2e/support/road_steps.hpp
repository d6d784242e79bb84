#pragma once

// The road through the game as the road tests play it, one script for the
// terminal, the Windows console under Wine and the window: the kitchen
// note, the home computer's notes, the mother's 500 marks moved onto the
// hero's account at the online bank, the 600 marks taken out at the cash
// machine, the cheat phrase up to 2000 marks, the computer store's victory
// and the farewell. Each step checks the screens it passes, so a screen or
// a step changes in one place for every host.
//
// The steps that check screens end at the first failed assertion; call them
// under ASSERT_NO_FATAL_FAILURE.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/colors.hpp"
#include "e2e/support/game_paths.hpp"

namespace torvo::testing::road {

// The player's name on the road, which the victory greets.
inline constexpr std::string_view kPlayer = "Ville";

// Whether the bank's pauses are cut short by Home or take their full time,
// for the tests that listen to the tones they space.
enum class Pauses { kCutShort, kInFull };

template <class Game>
bool showsComputerMenu(Game& game, const VtermScreen& screen) {
    return game.hasText(4, 1, "Menet tietokoneelle ja käynnistät sen.") && editsLineAt(screen, 12, 1);
}

template <class Game>
bool showsBankMenu(Game& game, const VtermScreen& screen) {
    return game.hasText(4, 3, "Tilitiedot") && game.hasText(7, 1, "0 Katkaise yhteys") && editsLineAt(screen, 9, 1);
}

template <class Game>
bool showsCashMachineMenu(Game& game, const VtermScreen& screen) {
    return game.hasText(14, 33, "Tilitiedot") && game.hasText(15, 33, "Nosta rahaa") && editsLineAt(screen, 19, 30);
}

// Waits for the home computer's menu, or with the bank's pauses cut short,
// hurries to it.
template <class Game>
::testing::AssertionResult awaitComputerMenu(Game& game, std::string_view what, Pauses pauses = Pauses::kInFull) {
    const auto holds = [&](const VtermScreen& screen) { return showsComputerMenu(game, screen); };
    return pauses == Pauses::kCutShort ? hurryUntil(game, what, holds) : awaitScreen(game, what, holds);
}

// Waits for the online bank's menu, or hurries to it.
template <class Game>
::testing::AssertionResult awaitBankMenu(Game& game, std::string_view what, Pauses pauses = Pauses::kInFull) {
    const auto holds = [&](const VtermScreen& screen) { return showsBankMenu(game, screen); };
    return pauses == Pauses::kCutShort ? hurryUntil(game, what, holds) : awaitScreen(game, what, holds);
}

// From the home screen to the home computer's menu.
template <class Game>
::testing::AssertionResult openHomeComputer(Game& game) {
    game.type("3\r");
    return awaitComputerMenu(game, "home computer");
}

// From the computer menu through the connect tones to the login name.
template <class Game>
::testing::AssertionResult dialMothersBank(Game& game, Pauses pauses = Pauses::kCutShort) {
    game.type("2\r");
    const auto holds = [&](const VtermScreen& screen) {
        return game.hasText(14, 1, "Mikä on nimesi?") && editsLineAt(screen, 15, 1);
    };
    return pauses == Pauses::kCutShort ? hurryUntil(game, "login name prompt", holds)
                                       : awaitScreen(game, "login name prompt", holds);
}

// The login name and the PIN, up to the checking, whose pauses are running
// when this returns.
template <class Game>
::testing::AssertionResult logIn(Game& game, std::string_view name, std::string_view pin) {
    game.type(std::string(name) + "\r");
    if (auto prompt = awaitLine(game, 17, 1, "Mikä on tunnuslukusi?", 18, 1); !prompt) return prompt;
    game.type(std::string(pin) + "\r");
    return awaitScreen(game, "checking",
                       [&](const VtermScreen&) { return game.hasText(20, 1, "Tarkistetaan tietoja..."); });
}

// After the checking has taken its full time: the bank's welcome, which
// waits for a key, the screen scrolled up by one row.
template <class Game>
::testing::AssertionResult awaitWelcome(Game& game) {
    return awaitScreen(game, "welcome",
                       [&](const VtermScreen&) { return game.hasText(23, 1, "Tervetuloa sähköiseen pankkiin Eeva."); });
}

// At the bank menu: a transfer, up to its line on row 8, whose pause is
// running when this returns.
template <class Game>
::testing::AssertionResult transfer(Game& game, std::string_view target, std::string_view amount) {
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
template <class Game>
::testing::AssertionResult disconnect(Game& game, Pauses pauses = Pauses::kCutShort) {
    game.type("0\r");
    if (auto line = awaitScreen(game, "disconnection",
                                [&](const VtermScreen&) { return game.hasText(10, 1, "Yhteys katkaistu"); });
        !line) {
        return line;
    }
    return awaitComputerMenu(game, "computer menu after the bank", pauses);
}

// From the home screen with 0 marks: the father's note in the kitchen,
// every cell of it, and home again.
template <class Game>
void readKitchenNote(Game& game) {
    game.type("4\r");
    ASSERT_TRUE(
        awaitScreen(game, "kitchen note", [&](const VtermScreen&) { return game.hasText(11, 1, "Terveisin isä."); }));
    SCOPED_TRACE("kitchen note");
    const VtermScreen& screen = game.screen();
    EXPECT_TRUE(headerBarOn(screen, 1));
    EXPECT_TRUE(shows(screen, screens::kKitchenNote));
    EXPECT_TRUE(blankRows(screen, 3, 3));
    EXPECT_TRUE(blankRows(screen, 5, 5));
    EXPECT_TRUE(blankRows(screen, 10, 10));
    EXPECT_TRUE(blankRows(screen, 12, 25));
    EXPECT_FALSE(screen.cursorVisible()) << "the note waits for a key";
    game.type(" ");
    ASSERT_TRUE(awaitHome(game, 0));
}

// At the home computer's menu: the notes with the card's PIN, and the menu
// again.
template <class Game>
void readHomeNotes(Game& game) {
    game.type("3\r");
    ASSERT_TRUE(awaitScreen(game, "notes", [&](const VtermScreen&) {
        return game.hasText(5, 1, "Lisäksi huomaat, että sen tunnusluku on 2608.");
    }));
    EXPECT_TRUE(shows(game.screen(), screens::kHomeNotes));
    game.type(" ");
    ASSERT_TRUE(awaitComputerMenu(game, "computer menu after the notes"));
}

// At the home computer's menu, every pause cut short: into the mother's
// account with the kitchen note's name and PIN, her 500 marks onto the
// hero's account, out of the bank and the computer, and home with an empty
// pocket.
template <class Game>
void moveMothersMoney(Game& game) {
    ASSERT_TRUE(dialMothersBank(game));
    ASSERT_TRUE(logIn(game, "Eeva Saarikangas", "7041"));
    ASSERT_TRUE(awaitBankMenu(game, "bank menu", Pauses::kCutShort));
    ASSERT_TRUE(transfer(game, "7407", "500"));
    EXPECT_TRUE(shows(game.screen(), screens::kTransferred));
    EXPECT_TRUE(blankRows(game.screen(), 7, 7));
    ASSERT_TRUE(awaitBankMenu(game, "bank menu after the transfer", Pauses::kCutShort));
    ASSERT_TRUE(disconnect(game));
    game.type("0\r");
    ASSERT_TRUE(awaitHome(game, 0)) << "the money is on the account, not in the pocket";
}

// From the home screen with the 600 marks on the hero's account: the bank
// hall, the card and the notes' PIN at the cash machine, the balance, all
// of it withdrawn, the card given back, and home with 600 marks.
template <class Game>
void withdrawAtCashMachine(Game& game) {
    game.type("5\r");
    ASSERT_TRUE(awaitLine(game, 4, 3, "Pankkiautomaatille", 9, 1));
    EXPECT_TRUE(shows(game.screen(), screens::kBankHall));
    game.type("1\r");
    ASSERT_TRUE(
        awaitScreen(game, "card screen", [&](const VtermScreen&) { return game.hasText(14, 35, "Anna kortti"); }));
    {
        SCOPED_TRACE("card screen, the logo's blocks in two colours");
        EXPECT_TRUE(headerBarOn(game.screen(), 1));
        EXPECT_TRUE(shows(game.screen(), screens::kCashMachineLogo));
        EXPECT_TRUE(shows(game.screen(), screens::kCardScreen));
    }
    game.type(" ");
    ASSERT_TRUE(awaitLine(game, 14, 30, "Anna tunnusluku ", 14, 46));
    EXPECT_TRUE(blankRows(game.screen(), 1, 3)) << "no header bar after the card screen";
    EXPECT_TRUE(shows(game.screen(), screens::kCashMachineLogo));
    game.type("2608\r");
    ASSERT_TRUE(awaitScreen(game, "PIN accepted",
                            [&](const VtermScreen&) { return game.hasText(15, 30, "Tunnusluku oikein."); }));
    EXPECT_TRUE(shows(game.screen(), {{15, 30, "Tunnusluku oikein.", color::kLightGrey}}));
    ASSERT_TRUE(hurryUntil(game, "cash machine menu",
                           [&](const VtermScreen& screen) { return showsCashMachineMenu(game, screen); }));
    EXPECT_TRUE(shows(game.screen(), screens::kCashMachineMenu));

    game.type("1\r");
    ASSERT_TRUE(awaitScreen(game, "own account", [&](const VtermScreen&) {
        return game.hasText(14, 30, "Tilin käyttöoikeus: Torvo Saarikangas");
    }));
    EXPECT_TRUE(shows(game.screen(), screens::kOwnAccount)) << "the transfer came onto the hero's 100 marks";
    game.type(" ");
    ASSERT_TRUE(awaitScreen(game, "cash machine menu",
                            [&](const VtermScreen& screen) { return showsCashMachineMenu(game, screen); }));

    game.type("2\r");
    ASSERT_TRUE(awaitLine(game, 16, 30, "Noston määrä ", 16, 43));
    EXPECT_TRUE(shows(game.screen(), screens::kWithdrawalPrompt));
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
}

// From the home screen with 600 marks: the school's cheat phrase makes up
// the rest, 50 marks at a time.
template <class Game>
void cheatUpTo2000(Game& game) {
    for (int marks = 650; marks <= 2000; marks += 50) {
        game.type("72 nwosqc\r");
        ASSERT_TRUE(awaitHome(game, marks));
    }
}

// From the home screen with 2000 marks: the computer store greets the
// player, every cell of it, takes a name for the list, and asks whether to
// play again.
template <class Game>
void reachVictory(Game& game) {
    game.type("8\r");
    ASSERT_TRUE(awaitLine(game, 9, 1, "Kirjoita nimesi ", 9, 17));
    {
        SCOPED_TRACE("victory, cell by cell");
        const VtermScreen& screen = game.screen();
        EXPECT_TRUE(headerBarOn(screen, 1));
        EXPECT_TRUE(shows(screen, screens::kVictory));
        EXPECT_TRUE(blankRows(screen, 3, 3));
        EXPECT_TRUE(blankRows(screen, 5, 5));
        EXPECT_TRUE(blankRows(screen, 8, 8));
        EXPECT_TRUE(blankRows(screen, 10, 25));
    }
    game.type("Kuka tahansa\r");
    ASSERT_TRUE(awaitLine(game, 14, 3, "Ehdottomasti", 17, 1));
    EXPECT_TRUE(shows(game.screen(), screens::kPlayAgain));
}

// The farewell, which waits for the last key.
template <class Game>
void awaitFarewell(Game& game) {
    ASSERT_TRUE(awaitScreen(game, "farewell", [&](const VtermScreen&) {
        return game.hasText(16, 5, "jos sinulla on ehdotuksia tai kysyttävää.");
    }));
    EXPECT_TRUE(shows(game.screen(), screens::kFarewell));
}

// From the home screen: "0", the confirmation, "0" again, and the farewell.
template <class Game>
void quitFromHome(Game& game) {
    game.type("0\r");
    ASSERT_TRUE(awaitLine(game, 4, 1, "Haluatko varmasti lopettaa Torvon?", 9, 1));
    EXPECT_TRUE(shows(game.screen(), screens::kQuitConfirmation));
    game.type("0\r");
    ASSERT_NO_FATAL_FAILURE(awaitFarewell(game));
}

}  // namespace torvo::testing::road
