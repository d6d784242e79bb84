/*
 * Draws the computer menu with its notes and internet pages, and the note found in the kitchen,
 * and tells the caller which scene follows. A page opened from the menu is a plain function that
 * waits for a key and returns, while the bank and the home screen are reached by returning their
 * scene in Next. Nothing here changes the game state: the scenes take only the console from Game.
 */
#include "home/computer.hpp"

#include <string>

#include "bank/online_bank.hpp"
#include "console/colors.hpp"
#include "console/cp437.hpp"
#include "scene_toolkit.hpp"
#include "home/home_screen.hpp"

namespace torvo {

namespace {

// The notes and the internet repeat the computer menu's key and text as
// their title, in light grey; the menu comes back after them.
void showNotes(Console& console) {
    openScreen(console, "3", color::kLightGrey, "Katso muistiota"_cp);
    console.printLine("Löydät muistiosta tilinumerosi. Se on 7407."_cp);
    console.printLine("Lisäksi huomaat, että sen tunnusluku on 2608."_cp);
    console.waitKey();
}

void showInternet(Console& console) {
    openScreen(console, "1", color::kLightGrey, "Internettiin"_cp);
    console.printLine("Menet Internettiin ja imuroit sieltä itsellesi pari hyvää peliä osoiteesta:"_cp);
    console.setColor(color::kLightBlue);
    console.printLine("http://pelit.example.net/"_cp);
    console.waitKey();
}

}  // namespace

Next homeComputerScene(Game& game) {
    Console& console = game.console;
    openScreen(console, "3", color::kBrightWhite, "Mene tietokoneelle"_cp);
    console.printLine("Menet tietokoneelle ja käynnistät sen."_cp);
    console.printLine("");
    keyLine(console, "1", color::kLightGrey, "Internettiin"_cp);
    keyLine(console, "2", color::kLightGrey, "Pankkiin"_cp);
    keyLine(console, "3", color::kLightGrey, "Katso muistiota"_cp);
    const std::string choice = readChoiceAfterWayOut(console, "0 Pois");
    if (choice == "0") return {homeScene};
    // Keys 3 and 1 show their page and then fall through to the last return, which draws this menu
    // again. An answer that matches no key takes the same return.
    if (choice == "3") showNotes(console);
    if (choice == "1") showInternet(console);
    if (choice == "2") return {motherBankScene};
    return {homeComputerScene};
}

Next kitchenNoteScene(Game& game) {
    Console& console = game.console;
    openScreen(console, "4", color::kBrightWhite, "Mene keittiöön"_cp);
    console.printLine("Näet keittiön pöydällä lapun, jossa lukee:"_cp);
    console.printLine("");
    console.printLine("Äidille !"_cp);
    console.printLine("Avasin sinulle uuden tilin. Sen omistajaksi on merkitty Eeva Saarikangas ja sen"_cp);
    console.printLine("tilinumero on 8601. Laitoin sinne 500 mk. Jos menet sinne tietokoneen kautta sen"_cp);
    console.printLine("tunnusluku on 7041."_cp);
    console.printLine("");
    console.printLine("Terveisin isä."_cp);
    // Holds the note on screen until a key is pressed, since homeScene clears the screen as soon
    // as it runs.
    console.waitKey();
    return {homeScene};
}

}  // namespace torvo
