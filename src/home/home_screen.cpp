#include "home/home_screen.hpp"

#include <string>

#include "console/colors.hpp"
#include "console/cp437.hpp"
#include "frontend/farewell.hpp"
#include "scene_toolkit.hpp"
#include "home/computer.hpp"
#include "home/parents.hpp"
#include "town/bank_hall.hpp"
#include "town/computer_store.hpp"
#include "town/friends_place.hpp"
#include "town/school.hpp"
#include "town/shop.hpp"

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
constexpr Place kPlaces[] = {
    {"1", allowanceScene},   {"2", candyMoneyScene}, {"3", homeComputerScene}, {"4", kitchenNoteScene},
    {"5", bankHallScene},    {"6", shopScene},       {"7", schoolQuizScene},   {"8", computerStoreScene},
    {"9", friendsPlaceScene}, {"0", quitScene},
};

// The items the items list can show, in the order it shows them.
struct Item {
    float GameState::*flag;
    std::string_view line;
};

constexpr Item kItems[] = {
    {&GameState::hasMatches, "Tulitikkut"_cp},
    {&GameState::hasChips, "Sipsit"_cp},
    {&GameState::hasComic, "Sarjakuvalehti"_cp},
    {&GameState::hasToiletBrush, "Vessaharja"_cp},
    {&GameState::hasMousetrap, "Hiirenloukku"_cp},
    {&GameState::hasCandy, "Karkkipussi"_cp},
};

// Row 2 of the home screen: the words Tavarat, Ohje and Rahat with the
// money in the pocket. It is written in light blue with blanks where the
// key letters T and O go, and those letters are then written in yellow over
// the blanks. The yellow line's own blanks wipe out "avarat", so that word
// is written once more after it.
void statusLine(Console& console, float cash) {
    console.moveCursor(2, 2);
    console.printText("           hje     Rahat"_cp);
    console.printNumber(cash);
    console.printLine("mk / 2000 mk"_cp);
    console.moveCursor(2, 1);
    console.setColor(color::kYellow);
    console.printLine("T          O"_cp);
    console.moveCursor(2, 2);
    console.setColor(color::kLightBlue);
    console.printLine("avarat"_cp);
}

}  // namespace

Next homeScene(Game& game) {
    Console& console = game.console;
    console.clearScreen();
    headerBar(console);
    statusLine(console, game.state.cash);
    console.moveCursor(10, 1);
    console.setColor(color::kLightGrey);
    console.printLine("Olet kotonasi. Mitä teet?"_cp);
    console.printLine("");
    keyLine(console, "1", color::kBrightWhite, "Pyydä äidiltä viikkorahaa"_cp);
    keyLine(console, "2", color::kBrightWhite, "Pyydä isältä karkkirahaa"_cp);
    keyLine(console, "3", color::kBrightWhite, "Mene tietokoneelle"_cp);
    keyLine(console, "4", color::kBrightWhite, "Mene keittiöön"_cp);
    console.printLine("");
    keyLine(console, "5", color::kBrightWhite, "Pankkiin"_cp);
    keyLine(console, "6", color::kBrightWhite, "Kauppaan"_cp);
    keyLine(console, "7", color::kBrightWhite, "Kouluun"_cp);
    keyLine(console, "8", color::kBrightWhite, "Tietokoneliikkeeseen"_cp);
    keyLine(console, "9", color::kBrightWhite, "Jukan luokse"_cp);
    console.printLine("");
    console.setColor(color::kRed);
    console.printLine("0 lopeta"_cp);
    console.setColor(color::kLightGrey);
    // The choice is typed on row 24, so its Enter scrolls the screen up by
    // one row; the next screen clears it anyway.
    const std::string choice = console.readLine("");

    // The two cheat phrases act silently and fall through to the redraw.
    if (choice == "72 nwosqc") game.state.cash += kCheatCash;
    if (choice == "bbkxne irdxig") game.state.ownBalance += kCheatBalance;
    if (matchesKey(choice, "t")) return {itemsScene};
    if (matchesKey(choice, "o")) return {helpScene};
    for (const Place& place : kPlaces) {
        if (choice == place.key) return {place.scene};
    }
    return {homeScene};
}

Next itemsScene(Game& game) {
    Console& console = game.console;
    console.clearScreen();
    headerBar(console);
    keyLettersLine(console, 2, color::kLightBlue, " avarat"_cp, "T"_cp);
    console.moveCursor(4, 1);
    console.setColor(color::kLightGrey);
    console.printLine("Sinulla on:"_cp);
    console.printLine("");
    console.printLine("Pankkikortti"_cp);
    console.printLine("");
    for (const Item& item : kItems) {
        if (game.state.*item.flag == kYes) console.printLine(item.line);
    }
    console.waitKey();
    return {homeScene};
}

Next helpScene(Game& game) {
    Console& console = game.console;
    console.clearScreen();
    headerBar(console);
    keyLettersLine(console, 2, color::kLightBlue, " hje"_cp, "O"_cp);
    console.moveCursor(4, 1);
    console.setColor(color::kLightGrey);
    console.printLine("Olet Torvo. Sinun tehtävänäsi on kerätä 2 000 mk ja mennä tietokoneliikkeeseen"_cp);
    console.printLine("niiden kanssa."_cp);
    console.printLine("");
    console.printLine("Kun eteesi tulee valikko, jossa on eri vaihtoehtoja (vaihtoehdot ovat keltaisia)"_cp);
    console.printLine("joko kirjaimin ja/tai numeroin, paina sitä merkkiä näpäimistöstäsi mitä haluat"_cp);
    console.printLine("tehdä. Tämän jälkeen paina Enter-näppäintä."_cp);
    console.printLine("");
    console.setColor(color::kRed);
    console.printLine("Paina jotain näppäintä poistuaksesi ohjeesta."_cp);
    console.setColor(color::kLightGrey);
    console.waitKey();
    return {homeScene};
}

Next quitScene(Game& game) {
    Console& console = game.console;
    console.clearScreen();
    headerBar(console);
    console.setColor(color::kRed);
    console.printLine("0 Lopeta"_cp);
    console.moveCursor(4, 1);
    console.setColor(color::kLightBlue);
    console.printLine("Haluatko varmasti lopettaa Torvon?"_cp);
    console.printLine("");
    keyLine(console, "1", color::kLightGrey, "En"_cp);
    // The way out keeps its red key here, which keyLine would draw yellow.
    console.setColor(color::kRed);
    console.printLine("0 "_cp);
    console.moveCursor(7, 3);
    console.setColor(color::kLightGrey);
    console.printLine("Kyllä"_cp);
    console.printLine("");
    const std::string answer = console.readLine("");
    if (answer == "1") return {homeScene};
    if (answer == "0") return {farewellScene};
    return {quitScene};
}

}  // namespace torvo
