/*
 * Draws the closing screen, holds it for a moment and ends the scene chain. Labels are red and the
 * addresses under them light green, each placed on its own row.
 */
#include "game/scenes/frontend/farewell.hpp"

#include "console/colors.hpp"
#include "console/cp437.hpp"
#include "game/scene_toolkit.hpp"
#include "game/translation.hpp"

namespace torvo {

Next farewellScene(Game& game) {
    Console& console = game.console;
    console.clearScreen();
    headerBar(console);
    // The bar has left the cursor on row 2, so this line needs no move; its leading blanks do the
    // centring.
    console.printLine(T("                        Torvon on tehnyt Ossian Hakonen"));
    console.moveCursor(5, 1);
    console.printLine(T("Kiitos kun pelasit Torvoa."));
    console.moveCursor(8, 5);
    console.setColor(color::kRed);
    console.printLine(T("Ossian Hakosen kotisivut löydät seuraavasta osoitteesta:"));
    console.moveCursor(10, 5);
    console.setColor(color::kLightGreen);
    console.printLine("http://www.example.com/ossian/"_cp);
    console.moveCursor(12, 5);
    console.setColor(color::kRed);
    console.printLine(T("Sähköpostia voit lähettää osoitteeseen:"));
    console.moveCursor(14, 5);
    console.setColor(color::kLightGreen);
    console.printLine("ossian@example.com"_cp);
    console.moveCursor(16, 5);
    console.setColor(color::kRed);
    console.printLine(T("jos sinulla on ehdotuksia tai kysyttävää."));
    console.setColor(color::kLightGrey);
    // The screen stays as it is when the program ends; a key cuts the pause
    // short and is never read.
    console.pause(5);
    // Next::exit carries a null scene, which makes run() return the 0 to playGame.
    return Next::exit(0);
}

}  // namespace torvo
