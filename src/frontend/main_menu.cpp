#include "frontend/main_menu.hpp"

#include <string>

#include "console/colors.hpp"
#include "console/cp437.hpp"
#include "frontend/farewell.hpp"
#include "scene_toolkit.hpp"
#include "home/home_screen.hpp"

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
    console.printLine("                       Torvon on tehnyt Ossian Hakonen"_cp);
    // Every drawing of the menu starts the game afresh, so whatever the
    // story, the credits or a wrong answer came before, "1" begins a new game.
    resetGameState(game.state);
    menuLine(console, 10, "          1: "_cp, "Aloita peli"_cp);
    menuLine(console, 11, "          2: "_cp, "Lue ohjeet"_cp);
    menuLine(console, 12, "          3: "_cp, "Tekijät"_cp);
    console.moveCursor(14, 20);
    console.setColor(color::kRed);
    console.printLine("          0: "_cp);
    console.moveCursor(14, 33);
    console.printLine(" Lopeta"_cp);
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
    menuChoiceTitle(console, "2:"_cp, "Lue Ohjeet"_cp);
    console.printLine("");
    console.setColor(color::kLightGrey);
    console.printLine("Torvon perhe on säästänyt jo monta vuotta rahaa uutta printteriä varten."_cp);
    console.printLine("");
    console.printLine("Torvon vanhemmat ovat kylässä naapureiden luona ja he ovat laittaneet Torvon"_cp);
    console.printLine("menemään tietokoneliikkeeseen katselemaan millaisen hän haluaisi. Torvolla on"_cp);
    console.printLine("mukana myös printteriä varten säästetyt rahat: 2 000 mk. Torvo kulkee"_cp);
    console.printLine("matkalla tietokoneliikkeeseen pelastusarmeijan rahankeruupisteen ohi. Hän"_cp);
    console.printLine("ajattelee, että köyhiä on autettava ja antaa kaikki rahat"_cp);
    console.printLine("pelastusarmeijalle. "_cp);
    console.printLine("");
    console.setColor(color::kLightGreen);
    console.printLine("Sinun täytyy auttaa Torvoa saamaan takaisin 2 000 mk, että hän saa uuden"_cp);
    console.printLine("printterin."_cp);
    console.setColor(color::kLightBlue);
    console.printLine("");
    console.printLine("");
    console.printLine("                             ONNEA MATKAAN !!!"_cp);
    console.setColor(color::kLightGrey);
    console.waitKey();
    return {mainMenuScene};
}

Next creditsScene(Game& game) {
    Console& console = game.console;
    console.clearScreen();
    headerBar(console);
    menuChoiceTitle(console, "3:"_cp, "Tekijät"_cp);
    console.moveCursor(7, 1);
    constexpr std::string_view author = "Ossian Hakonen"_cp;
    creditLine(console, "Ohjelmointi:.........."_cp, color::kLightGreen, author);
    console.printLine("");
    creditLine(console, "Juoni:................"_cp, color::kLightGreen, author);
    console.printLine("");
    creditLine(console, "Äänet:................"_cp, color::kLightGreen, author);
    console.printLine("");
    creditLine(console, "Idea:................."_cp, color::kLightGreen, author);
    console.printLine("");
    creditLine(console, ""_cp, color::kLightGreen, author);
    console.printLine("");
    creditLine(console, "Kahvinkeittäjä:......."_cp, color::kLightGreen, author);
    console.printLine("");
    creditLine(console, "Bugitestaajat:........"_cp, color::kLightMagenta, "Kari Vuori"_cp);
    console.printLine("                      Iida Hakonen"_cp);
    console.setColor(color::kLightGreen);
    console.printLine("                      Ossian Hakonen"_cp);
    console.waitKey();
    return {mainMenuScene};
}

}  // namespace torvo
