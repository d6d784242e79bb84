#include "town/bank_hall.hpp"

#include "console/colors.hpp"
#include "console/cp437.hpp"
#include "scene_toolkit.hpp"
#include "home/home_screen.hpp"
#include "town/bank_manager.hpp"

namespace torvo {

namespace {

constexpr std::string_view kCardPin = "2608";

constexpr std::string_view kLogoTop = " ▄▄▄▄   ▄▄▄▄▄  ▄▄▄▄▄   ▄▄▄▄"_cp;
constexpr std::string_view kLogoMiddle = "█    █    █      █    █    █"_cp;
constexpr std::string_view kLogoBottom = " ▀▀▀▀     ▀      ▀     ▀▀▀▀"_cp;
static_assert(kLogoTop.size() == 27 && kLogoMiddle.size() == 28 && kLogoBottom.size() == 27);

// The machine's texts and menu stand from this column; a menu line's text
// three columns further on, so that two blanks follow the key's own.
constexpr int kMachineColumn = 30;
constexpr int kMachineTextColumn = kMachineColumn + 3;
// The card's two messages stand a little further right.
constexpr int kCardColumn = 35;

constexpr std::string_view kNotEnoughMoney = "Tililläsi ei ole tarpeeksi rahaa suorittaaksesi moisen noston."_cp;

// Every screen after the card screen starts on an empty screen with the logo.
void machineScreen(Console& console) {
    console.clearScreen();
    cashMachineLogo(console);
}

// A line of the machine's menu: the key and its text.
void machineOption(Console& console, int row, std::string_view key, std::string_view text) {
    console.moveCursor(row, kMachineColumn);
    console.setColor(color::kYellow);
    std::string keyText(key);
    keyText.push_back(' ');
    console.printLine(keyText);
    console.moveCursor(row, kMachineTextColumn);
    console.setColor(color::kLightGrey);
    console.printLine(text);
}

void greyLineAt(Console& console, int row, int column, std::string_view text) {
    console.moveCursor(row, column);
    console.setColor(color::kLightGrey);
    console.printLine(text);
}

}  // namespace

void cashMachineLogo(Console& console) {
    console.setColor(color::kYellow);
    console.moveCursor(4, 25);
    console.printLine(kLogoTop);
    console.moveCursor(5, 25);
    console.printLine(kLogoMiddle);
    console.moveCursor(6, 25);
    console.printLine(kLogoMiddle);
    console.moveCursor(7, 25);
    console.printLine(kLogoBottom);
    console.moveCursor(7, 54);
    console.setColor(color::kLightRed);
    console.printText("▀"_cp);
}

Next bankHallScene(Game& game) {
    Console& console = game.console;
    openScreen(console, "5", color::kBrightWhite, "Pankkiin");
    keyLine(console, "1", color::kLightGrey, "Pankkiautomaatille");
    keyLine(console, "2", color::kLightGrey, "Pankinjohtajan huoneeseen");
    const std::string choice = readChoiceAfterWayOut(console, "0 Pois");

    if (choice == "0") return {homeScene};
    if (choice == "1") return {cashMachineScene};
    if (choice == "2") return {bankManagerScene};
    return {bankHallScene};
}

Next cashMachineScene(Game& game) {
    Console& console = game.console;
    console.clearScreen();
    headerBar(console);
    keyLine(console, "1", color::kLightGrey, "Pankkiautomaatille");
    cashMachineLogo(console);
    greyLineAt(console, 14, kCardColumn, "Anna kortti");
    console.waitKey();
    return {cashMachinePinScene};
}

Next cashMachinePinScene(Game& game) {
    Console& console = game.console;
    machineScreen(console);
    console.moveCursor(14, kMachineColumn);
    console.setColor(color::kLightGrey);
    // The whole line is the PIN: the right digits with anything after them
    // are as wrong as a part of them.
    const bool right = console.readLine("Anna tunnusluku ") == kCardPin;
    greyLineAt(console, 15, kMachineColumn, right ? "Tunnusluku oikein."_cp : "Väärä tunnusluku."_cp);
    console.pause(3);
    return {right ? cashMachineMenuScene : bankHallScene};
}

Next cashMachineMenuScene(Game& game) {
    Console& console = game.console;
    machineScreen(console);
    machineOption(console, 14, "1", "Tilitiedot");
    machineOption(console, 15, "2", "Nosta rahaa");
    const std::string choice = readChoiceAfterWayOut(console, "0 Pois", kMachineColumn);

    if (choice == "1") return {accountInfoScene};
    if (choice == "2") return {withdrawalScene};
    if (choice != "0") return {cashMachineMenuScene};

    machineScreen(console);
    greyLineAt(console, 14, kCardColumn, "Ota kortti");
    console.waitKey();
    return {bankHallScene};
}

Next accountInfoScene(Game& game) {
    Console& console = game.console;
    machineScreen(console);
    greyLineAt(console, 14, kMachineColumn, "Tilin käyttöoikeus: Torvo Saarikangas"_cp);
    greyLineAt(console, 15, kMachineColumn, "Tilin numero: 7407");
    console.moveCursor(16, kMachineColumn);
    console.printText("Tilin saldo:");
    console.printNumberLine(game.state.ownBalance);
    console.waitKey();
    return {cashMachineMenuScene};
}

Next withdrawalScene(Game& game) {
    Console& console = game.console;
    GameState& state = game.state;
    machineScreen(console);
    console.moveCursor(14, kMachineColumn);
    console.setColor(color::kLightGrey);
    console.printText("Tililläsi on rahaa"_cp);
    console.printNumber(state.ownBalance);
    console.printLine("markkaa.");
    // "markkaa" goes up first, so the amount is typed between the question
    // and its unit.
    greyLineAt(console, 16, 48, "markkaa");
    greyLineAt(console, 16, kMachineColumn, "Noston määrä "_cp);
    console.moveCursor(16, 43);
    const float amount = console.readNumber("");

    // The order of the tests matters: an amount above the balance always
    // gets the not-enough answer, a negative one above it does not, and of
    // what is left only a zero from a balance above zero is turned away,
    // with the not-enough answer again.
    if (amount > state.ownBalance) {
        greyLineAt(console, 19, 10, kNotEnoughMoney);
    } else if (amount < 0) {
        greyLineAt(console, 19, 10, "Negatiivisien määrien nostaminen on mahdotonta."_cp);
    } else if (!(amount == state.ownBalance || (amount > 0 && amount < state.ownBalance))) {
        greyLineAt(console, 19, 10, kNotEnoughMoney);
    } else {
        greyLineAt(console, 19, kMachineColumn, "Nosto suoritettu.");
        state.cash += amount;
        state.ownBalance -= amount;
    }
    console.pause(3);
    return {cashMachineMenuScene};
}

}  // namespace torvo
