#include "game/scenes/frontend/title.hpp"

#include <string>

#include "console/colors.hpp"
#include "console/cp437.hpp"
#include "game/scene_toolkit.hpp"
#include "game/translation.hpp"
#include "game/scenes/frontend/main_menu.hpp"

namespace torvo {

namespace {

// TORVO in block letters. The rows start with the blanks that put the
// letters at columns 22-56; the tail of the T swings two columns further
// left on the last row, which carries the version mark.
// clang-format off
constexpr std::string_view kLogo[] = {
    "                     ██████ ▄████▄ █████▄ ██   ██ ▄████▄"_cp,
    "                       ██   ██  ██ ██▄▄█▀ ▀█▄ ▄█▀ ██  ██"_cp,
    "                       ██   ██  ██ ██▀█▄   ▀█▄█▀  ██  ██"_cp,
    "                   ▄▄▄▄██   ▀████▀ ██  ██   ▀█▀   ▀████▀  v 1.2"_cp,
};
// clang-format on
static_assert(kLogo[0].size() == 56 && kLogo[1].size() == 56 && kLogo[2].size() == 56);
static_assert(kLogo[3].size() == 63);

// The author's own first name is taken already; the screen says so over the
// name entry and asks again after a key.
void refuseAuthorsName(Console& console) {
    console.moveCursor(13, 25);
    console.setColor(color::kLightBlue);
    console.printLine(T("Niin minunkin. Taidat valehdella."));
    console.moveCursor(14, 25);
    console.printLine(T("Ei sinun nimesi voi olla"));
    console.moveCursor(14, 49);
    console.setColor(color::kLightGreen);
    console.printLine(" Ossian"_cp);
    console.moveCursor(14, 56);
    console.setColor(color::kLightBlue);
    console.printLine(T(", koska"));
    console.moveCursor(15, 25);
    console.printLine(T("se on minun nimeni. "));
    console.moveCursor(17, 25);
    console.printLine(T("Kerropa nimesi uudelleen."));
    console.waitKey();
}

}  // namespace

Next titleScene(Game& game) {
    Console& console = game.console;
    console.clearScreen();
    headerBar(console);
    for (int row = 2; row <= 9; ++row) console.printLine("");
    for (std::string_view row : kLogo) console.printLine(row);
    console.setColor(color::kLightBlue);
    console.waitKey();
    return {nameEntryScene};
}

Next nameEntryScene(Game& game) {
    Console& console = game.console;
    console.clearScreen();
    headerBar(console);
    console.printLine(T("                       Torvon on tehnyt Ossian Hakonen"));
    console.moveCursor(10, 25);
    console.setColor(color::kLightGreen);
    console.printLine(T("Mikä sinun nimesi on?"));
    std::string name = console.readLine("                        "_cp);
    if (name.empty()) return {nameEntryScene};
    if (name == "Ossian"_cp) {
        refuseAuthorsName(console);
        return {nameEntryScene};
    }
    game.playerName = std::move(name);

    // The greeting goes on where the input left the cursor, so a long name
    // wraps by the fit rule and a retyped line pushes it further down.
    console.printLine("");
    console.printText(T("                        Sinun nimesi on "));
    console.printText(game.playerName);
    console.printLine("."_cp);
    console.waitKey();
    return {mainMenuScene};
}

}  // namespace torvo
