#include "game/scenes/home/home_screen.hpp"

#include <string>

#include "console/colors.hpp"
#include "console/cp437.hpp"
#include "game/scenes/frontend/farewell.hpp"
#include "game/scene_toolkit.hpp"
#include "game/translation.hpp"
#include "game/scenes/home/computer.hpp"
#include "game/scenes/home/parents.hpp"
#include "game/scenes/town/bank_hall.hpp"
#include "game/scenes/town/computer_store.hpp"
#include "game/scenes/town/friends_place.hpp"
#include "game/scenes/town/school.hpp"
#include "game/scenes/town/shop.hpp"

namespace torvo {

namespace {

struct Place {
    std::string_view key;
    Scene scene;
};

// What the two cheat phrases add: to the pocket and to the hero's account.
constexpr float kCheatCash = 50;
constexpr float kCheatBalance = 500;

// The home menu's keys and the scenes they open.
// clang-format off
constexpr Place kPlaces[] = {
    {"1", allowanceScene},   {"2", candyMoneyScene}, {"3", homeComputerScene}, {"4", kitchenNoteScene},
    {"5", bankHallScene},    {"6", shopScene},       {"7", schoolQuizScene},   {"8", computerStoreScene},
    {"9", friendsPlaceScene}, {"0", quitScene},
};
// clang-format on

// The items the items list can show, in the order it shows them.
struct Item {
    float GameState::*flag;
    std::string_view line;
};

// clang-format off
constexpr Item kItems[] = {
    {&GameState::hasMatches, N_("Tulitikkut")},
    {&GameState::hasChips, N_("Sipsit")},
    {&GameState::hasComic, N_("Sarjakuvalehti")},
    {&GameState::hasToiletBrush, N_("Vessaharja")},
    {&GameState::hasMousetrap, N_("Hiirenloukku")},
    {&GameState::hasCandy, N_("Karkkipussi")},
};
// clang-format on

// Row 2 of the home screen: the words Tavarat, Ohje and Rahat with the
// money in the pocket. It is written in light blue with blanks where the
// key letters T and O go, and those letters are then written in yellow over
// the blanks. The yellow line's own blanks wipe out "avarat", so that word
// is written once more after it.
void statusLine(Console& console, float cash) {
    console.moveCursor(2, 2);
    // TRANSLATORS: the home screen's status line: the words for items, help
    // and money, with blanks where the yellow key letters go.
    console.printText(T("           hje     Rahat"));
    console.printNumber(cash);
    console.printLine(T("mk / 2000 mk"));
    console.moveCursor(2, 1);
    console.setColor(color::kYellow);
    // TRANSLATORS: the key letters of items and help in their columns.
    console.printLine(T("T          O"));
    console.moveCursor(2, 2);
    console.setColor(color::kLightBlue);
    // TRANSLATORS: the rest of the word for items after its key letter.
    console.printLine(T("avarat"));
}

}  // namespace

Next homeScene(Game& game) {
    Console& console = game.console;
    console.clearScreen();
    headerBar(console);
    statusLine(console, game.state.cash);
    console.moveCursor(10, 1);
    console.setColor(color::kLightGrey);
    console.printLine(T("Olet kotonasi. Mitä teet?"));
    console.printLine("");
    keyLine(console, "1", color::kBrightWhite, T("Pyydä äidiltä viikkorahaa"));
    keyLine(console, "2", color::kBrightWhite, T("Pyydä isältä karkkirahaa"));
    keyLine(console, "3", color::kBrightWhite, T("Mene tietokoneelle"));
    keyLine(console, "4", color::kBrightWhite, T("Mene keittiöön"));
    console.printLine("");
    keyLine(console, "5", color::kBrightWhite, T("Pankkiin"));
    keyLine(console, "6", color::kBrightWhite, T("Kauppaan"));
    keyLine(console, "7", color::kBrightWhite, T("Kouluun"));
    keyLine(console, "8", color::kBrightWhite, T("Tietokoneliikkeeseen"));
    keyLine(console, "9", color::kBrightWhite, T("Jukan luokse"));
    console.printLine("");
    console.setColor(color::kRed);
    console.printLine(T("0 lopeta"));
    console.setColor(color::kLightGrey);
    // The choice is typed on row 24, so its Enter scrolls the screen up by
    // one row; the next screen clears it anyway.
    const std::string choice = console.readLine("");

    // The two cheat phrases act silently and fall through to the redraw.
    if (choice == TC("cheat phrase", "72 nwosqc")) game.state.cash += kCheatCash;
    if (choice == TC("cheat phrase", "bbkxne irdxig")) game.state.ownBalance += kCheatBalance;
    if (matchesKey(choice, TC("home key", "t"))) return {itemsScene};
    if (matchesKey(choice, TC("home key", "o"))) return {helpScene};
    for (const Place& place : kPlaces) {
        if (choice == place.key) return {place.scene};
    }
    return {homeScene};
}

Next itemsScene(Game& game) {
    Console& console = game.console;
    console.clearScreen();
    headerBar(console);
    keyLettersLine(console, 2, color::kLightBlue, T(" avarat"), TC("home key", "T"));
    console.moveCursor(4, 1);
    console.setColor(color::kLightGrey);
    console.printLine(T("Sinulla on:"));
    console.printLine("");
    console.printLine(T("Pankkikortti"));
    console.printLine("");
    for (const Item& item : kItems) {
        if (game.state.*item.flag == kYes) console.printLine(translated(item.line));
    }
    console.waitKey();
    return {homeScene};
}

Next helpScene(Game& game) {
    Console& console = game.console;
    console.clearScreen();
    headerBar(console);
    keyLettersLine(console, 2, color::kLightBlue, T(" hje"), TC("home key", "O"));
    console.moveCursor(4, 1);
    console.setColor(color::kLightGrey);
    console.printLine(T("Olet Torvo. Sinun tehtävänäsi on kerätä 2 000 mk ja mennä tietokoneliikkeeseen"));
    console.printLine(T("niiden kanssa."));
    console.printLine("");
    console.printLine(T("Kun eteesi tulee valikko, jossa on eri vaihtoehtoja (vaihtoehdot ovat keltaisia)"));
    console.printLine(T("joko kirjaimin ja/tai numeroin, paina sitä merkkiä näpäimistöstäsi mitä haluat"));
    console.printLine(T("tehdä. Tämän jälkeen paina Enter-näppäintä."));
    console.printLine("");
    console.setColor(color::kRed);
    console.printLine(T("Paina jotain näppäintä poistuaksesi ohjeesta."));
    console.setColor(color::kLightGrey);
    console.waitKey();
    return {homeScene};
}

Next quitScene(Game& game) {
    Console& console = game.console;
    console.clearScreen();
    headerBar(console);
    console.setColor(color::kRed);
    console.printLine(T("0 Lopeta"));
    console.moveCursor(4, 1);
    console.setColor(color::kLightBlue);
    console.printLine(T("Haluatko varmasti lopettaa Torvon?"));
    console.printLine("");
    keyLine(console, "1", color::kLightGrey, T("En"));
    // The way out keeps its red key here, which keyLine would draw yellow.
    console.setColor(color::kRed);
    console.printLine("0 "_cp);
    console.moveCursor(7, 3);
    console.setColor(color::kLightGrey);
    console.printLine(T("Kyllä"));
    console.printLine("");
    const std::string answer = console.readLine("");
    if (answer == "1") return {homeScene};
    if (answer == "0") return {farewellScene};
    return {quitScene};
}

}  // namespace torvo
