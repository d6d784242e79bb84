#include "game/scenes/town/computer_store.hpp"

#include "console/colors.hpp"
#include "console/cp437.hpp"
#include "game/scenes/frontend/farewell.hpp"
#include "game/scene_toolkit.hpp"
#include "game/translation.hpp"
#include "game/scenes/frontend/title.hpp"
#include "game/scenes/home/home_screen.hpp"

namespace torvo {

namespace {

constexpr float kPrice = 2000;

enum class PlayAgain { Yes, No };

// Asks whether to play again, below whatever the screen holds, until the
// answer is "0" or "1". The block is not drawn on a cleared screen: each
// repeat starts on the row after the previous answer, in the colour that
// answer was typed in, while the fixed cursor move puts "Ehdottomasti" and
// the lines after it back on rows 14 to 17.
PlayAgain askToPlayAgain(Console& console) {
    for (;;) {
        console.printLine("");
        console.printLine(T("Haluatko pelata uudelleen?"));
        console.printLine("");
        console.setColor(color::kYellow);
        console.printLine("");
        console.printLine("1 ");
        console.moveCursor(14, 3);
        console.setColor(color::kLightGrey);
        console.printLine(T("Ehdottomasti"));
        console.setColor(color::kRed);
        console.printLine(T("0 En todellakaan"));
        console.printLine("");
        console.setColor(color::kLightGrey);
        const std::string answer = console.readLine("");
        if (answer == "0") return PlayAgain::No;
        if (answer == "1") return PlayAgain::Yes;
    }
}

}  // namespace

Next computerStoreScene(Game& game) {
    Console& console = game.console;
    openScreen(console, "8", color::kBrightWhite, T("Tietokoneliikkeeseen"));
    if (game.state.cash < kPrice) {
        console.printLine(T("Ennen kuin pääset tietokoneliikkeeseen sinun on kerättävä rahat."));
        console.waitKey();
        return {homeScene};
    }

    console.printLine(T("Myyjät ja vanhempasi toivottavat sinut tervetulleeksi tetokoneliikkeeseen."));
    console.setColor(color::kLightBlue);
    console.printLine("");
    console.printText(T("Onneksi olkoon "));
    console.printText(game.playerName);
    console.printLine("!");
    console.printLine(T("Olet päässyt Torvon läpi! "));
    console.printLine("");
    console.setColor(color::kLightRed);
    // The store asks for a name and does nothing with it.
    console.readLine(T("Kirjoita nimesi "));
    // A new game starts from the very first screen; the main menu after
    // the name entry puts the state back to its starting values.
    return {askToPlayAgain(console) == PlayAgain::Yes ? titleScene : farewellScene};
}

}  // namespace torvo
