#include "game/scenes/frontend/main_menu.hpp"

#include <string>

#include "console/colors.hpp"
#include "console/cp437.hpp"
#include "game/scenes/frontend/farewell.hpp"
#include "game/scene_toolkit.hpp"
#include "game/translation.hpp"
#include "game/scenes/home/home_screen.hpp"

namespace torvo {

namespace {

// A menu line: the key in yellow from column 20, so that its digit stands
// in column 30, and the text in light blue from column 33.
void menuLine(Console& console, int row, std::string_view key, std::string_view text) {
    console.moveCursor(row, 20);
    console.setColor(color::kYellow);
    console.printLine(key);
    console.moveCursor(row, 33);
    console.setColor(color::kLightBlue);
    console.printLine(text);
}

// A role of the credits: its dotted label, and the name that continues the
// dots from column 23.
void creditLine(Console& console, std::string_view label, int nameColor, std::string_view name) {
    const int row = console.screen().cursorRow();
    console.setColor(color::kLightBlue);
    console.printLine(label);
    console.moveCursor(row, 23);
    console.setColor(nameColor);
    console.printLine(name);
}

// The title of the story and the credits: the menu's key in yellow at
// column 1 of row 2 and the choice's name in light blue from column 4.
void menuChoiceTitle(Console& console, std::string_view key, std::string_view title) {
    console.setColor(color::kYellow);
    console.printLine(key);
    console.moveCursor(2, 4);
    console.setColor(color::kLightBlue);
    console.printLine(title);
}

}  // namespace

Next mainMenuScene(Game& game) {
    Console& console = game.console;
    console.clearScreen();
    headerBar(console);
    console.printLine(T("                       Torvon on tehnyt Ossian Hakonen"));
    // Every drawing of the menu starts the game afresh, so whatever the
    // story, the credits or a wrong answer came before, "1" begins a new game.
    resetGameState(game.state);
    menuLine(console, 10, "          1: "_cp, T("Aloita peli"));
    menuLine(console, 11, "          2: "_cp, T("Lue ohjeet"));
    menuLine(console, 12, "          3: "_cp, T("Tekijät"));
    console.moveCursor(14, 20);
    console.setColor(color::kRed);
    console.printLine("          0: "_cp);
    console.moveCursor(14, 33);
    console.printLine(T(" Lopeta"));
    console.printLine("");
    console.setColor(color::kLightGrey);
    const std::string answer = console.readLine("                             "_cp);
    if (answer == "1") return {homeScene};
    if (answer == "2") return {storyScene};
    if (answer == "3") return {creditsScene};
    if (answer == "0") return {farewellScene};
    return {mainMenuScene};
}

Next storyScene(Game& game) {
    Console& console = game.console;
    console.clearScreen();
    headerBar(console);
    menuChoiceTitle(console, "2:"_cp, T("Lue Ohjeet"));
    console.printLine("");
    console.setColor(color::kLightGrey);
    console.printLine(T("Torvon perhe on säästänyt jo monta vuotta rahaa uutta printteriä varten."));
    console.printLine("");
    console.printLine(T("Torvon vanhemmat ovat kylässä naapureiden luona ja he ovat laittaneet Torvon"));
    console.printLine(T("menemään tietokoneliikkeeseen katselemaan millaisen hän haluaisi. Torvolla on"));
    console.printLine(T("mukana myös printteriä varten säästetyt rahat: 2 000 mk. Torvo kulkee"));
    console.printLine(T("matkalla tietokoneliikkeeseen pelastusarmeijan rahankeruupisteen ohi. Hän"));
    console.printLine(T("ajattelee, että köyhiä on autettava ja antaa kaikki rahat"));
    console.printLine(T("pelastusarmeijalle. "));
    console.printLine("");
    console.setColor(color::kLightGreen);
    console.printLine(T("Sinun täytyy auttaa Torvoa saamaan takaisin 2 000 mk, että hän saa uuden"));
    console.printLine(T("printterin."));
    console.setColor(color::kLightBlue);
    console.printLine("");
    console.printLine("");
    console.printLine(T("                             ONNEA MATKAAN !!!"));
    console.setColor(color::kLightGrey);
    console.waitKey();
    return {mainMenuScene};
}

Next creditsScene(Game& game) {
    Console& console = game.console;
    console.clearScreen();
    headerBar(console);
    menuChoiceTitle(console, "3:"_cp, T("Tekijät"));
    console.moveCursor(7, 1);
    constexpr std::string_view author = "Ossian Hakonen"_cp;
    creditLine(console, T("Ohjelmointi:.........."), color::kLightGreen, author);
    console.printLine("");
    creditLine(console, T("Juoni:................"), color::kLightGreen, author);
    console.printLine("");
    creditLine(console, T("Äänet:................"), color::kLightGreen, author);
    console.printLine("");
    creditLine(console, T("Idea:................."), color::kLightGreen, author);
    console.printLine("");
    creditLine(console, ""_cp, color::kLightGreen, author);
    console.printLine("");
    creditLine(console, T("Kahvinkeittäjä:......."), color::kLightGreen, author);
    console.printLine("");
    creditLine(console, T("Bugitestaajat:........"), color::kLightMagenta, "Kari Vuori"_cp);
    console.printLine("                      Iida Hakonen"_cp);
    console.setColor(color::kLightGreen);
    console.printLine("                      Ossian Hakonen"_cp);
    console.waitKey();
    return {mainMenuScene};
}

}  // namespace torvo
