/*
 * Draws the computer's menu, two read-only screens behind it, and a note on the kitchen table,
 * each entered from the home menu. The notes and internet screens are plain calls that return into
 * the menu scene, which then hands itself back to be drawn afresh, while the bank and the way home
 * are left through the returned scene. Nothing here writes to the game state: the player carries
 * the account numbers and codes away by reading them.
 */
#include "game/scenes/home/computer.hpp"

#include <string>

#include "game/scenes/bank/online_bank.hpp"
#include "console/colors.hpp"
#include "console/cp437.hpp"
#include "game/scene_toolkit.hpp"
#include "game/translation.hpp"
#include "game/scenes/home/home_screen.hpp"

namespace torvo {

namespace {

// The notes and the internet repeat the computer menu's key and text as
// their title, in light grey; the menu comes back after them.
void showNotes(Console& console) {
    openScreen(console, "3", color::kLightGrey, T("Katso muistiota"));
    // This number and the code below are plain text, repeated in bank_hall.cpp by accountInfoScene
    // and kCardPin; change them together, or the player reads a code that the cash machine
    // refuses.
    console.printLine(T("Löydät muistiosta tilinumerosi. Se on 7407."));
    console.printLine(T("Lisäksi huomaat, että sen tunnusluku on 2608."));
    console.waitKey();
}

void showInternet(Console& console) {
    openScreen(console, "1", color::kLightGrey, T("Internettiin"));
    console.printLine(T("Menet Internettiin ja imuroit sieltä itsellesi pari hyvää peliä osoiteesta:"));
    console.setColor(color::kLightBlue);
    console.printLine("http://pelit.example.net/"_cp);
    console.waitKey();
}

}  // namespace

Next homeComputerScene(Game& game) {
    Console& console = game.console;
    openScreen(console, "3", color::kBrightWhite, T("Mene tietokoneelle"));
    console.printLine(T("Menet tietokoneelle ja käynnistät sen."));
    console.printLine("");
    keyLine(console, "1", color::kLightGrey, T("Internettiin"));
    keyLine(console, "2", color::kLightGrey, T("Pankkiin"));
    keyLine(console, "3", color::kLightGrey, T("Katso muistiota"));
    const std::string choice = readChoiceAfterWayOut(console, T("0 Pois"));
    if (choice == "0") return {homeScene};
    if (choice == "3") showNotes(console);
    if (choice == "1") showInternet(console);
    if (choice == "2") return {motherBankScene};
    // Reached after the notes, the internet and any unknown or empty choice, so a mistyped key
    // just draws the menu again.
    return {homeComputerScene};
}

Next kitchenNoteScene(Game& game) {
    Console& console = game.console;
    openScreen(console, "4", color::kBrightWhite, T("Mene keittiöön"));
    console.printLine(T("Näet keittiön pöydällä lapun, jossa lukee:"));
    console.printLine("");
    console.printLine(T("Äidille !"));
    console.printLine(T("Avasin sinulle uuden tilin. Sen omistajaksi on merkitty Eeva Saarikangas ja sen"));
    console.printLine(T("tilinumero on 8601. Laitoin sinne 500 mk. Jos menet sinne tietokoneen kautta sen"));
    console.printLine(T("tunnusluku on 7041."));
    console.printLine("");
    console.printLine(T("Terveisin isä."));
    console.waitKey();
    return {homeScene};
}

}  // namespace torvo
