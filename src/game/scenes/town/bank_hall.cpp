#include "game/scenes/town/bank_hall.hpp"

#include "console/colors.hpp"
#include "console/cp437.hpp"
#include "game/scene_toolkit.hpp"
#include "game/translation.hpp"
#include "game/scenes/home/home_screen.hpp"
#include "game/scenes/town/bank_manager.hpp"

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

constexpr std::string_view kNotEnoughMoney = N_("Tililläsi ei ole tarpeeksi rahaa suorittaaksesi moisen noston.");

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
    openScreen(console, "5", color::kBrightWhite, T("Pankkiin"));
    keyLine(console, "1", color::kLightGrey, T("Pankkiautomaatille"));
    keyLine(console, "2", color::kLightGrey, T("Pankinjohtajan huoneeseen"));
    const std::string choice = readChoiceAfterWayOut(console, T("0 Pois"));

    if (choice == "0") return {homeScene};
    if (choice == "1") return {cashMachineScene};
    if (choice == "2") return {bankManagerScene};
    return {bankHallScene};
}

Next cashMachineScene(Game& game) {
    Console& console = game.console;
    console.clearScreen();
    headerBar(console);
    keyLine(console, "1", color::kLightGrey, T("Pankkiautomaatille"));
    cashMachineLogo(console);
    greyLineAt(console, 14, kCardColumn, T("Anna kortti"));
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
    const bool right = console.readLine(T("Anna tunnusluku ")) == kCardPin;
    greyLineAt(console, 15, kMachineColumn, right ? T("Tunnusluku oikein.") : T("Väärä tunnusluku."));
    console.pause(3);
    return {right ? cashMachineMenuScene : bankHallScene};
}

Next cashMachineMenuScene(Game& game) {
    Console& console = game.console;
    machineScreen(console);
    machineOption(console, 14, "1", T("Tilitiedot"));
    machineOption(console, 15, "2", T("Nosta rahaa"));
    const std::string choice = readChoiceAfterWayOut(console, T("0 Pois"), kMachineColumn);

    if (choice == "1") return {accountInfoScene};
    if (choice == "2") return {withdrawalScene};
    if (choice != "0") return {cashMachineMenuScene};

    machineScreen(console);
    greyLineAt(console, 14, kCardColumn, T("Ota kortti"));
    console.waitKey();
    return {bankHallScene};
}

Next accountInfoScene(Game& game) {
    Console& console = game.console;
    machineScreen(console);
    greyLineAt(console, 14, kMachineColumn, T("Tilin käyttöoikeus: Torvo Saarikangas"));
    greyLineAt(console, 15, kMachineColumn, T("Tilin numero: 7407"));
    console.moveCursor(16, kMachineColumn);
    console.printText(T("Tilin saldo:"));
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
    console.printText(T("Tililläsi on rahaa"));
    console.printNumber(state.ownBalance);
    console.printLine(T("markkaa."));
    // "markkaa" goes up first, so the amount is typed between the question
    // and its unit.
    greyLineAt(console, 16, 48, T("markkaa"));
    greyLineAt(console, 16, kMachineColumn, T("Noston määrä "));
    console.moveCursor(16, 43);
    const float amount = console.readNumber("");

    // The order of the tests matters: an amount above the balance always
    // gets the not-enough answer, a negative one above it does not, and of
    // what is left only a zero from a balance above zero is turned away,
    // with the not-enough answer again.
    if (amount > state.ownBalance) {
        greyLineAt(console, 19, 10, translated(kNotEnoughMoney));
    } else if (amount < 0) {
        greyLineAt(console, 19, 10, T("Negatiivisien määrien nostaminen on mahdotonta."));
    } else if (!(amount == state.ownBalance || (amount > 0 && amount < state.ownBalance))) {
        greyLineAt(console, 19, 10, translated(kNotEnoughMoney));
    } else {
        greyLineAt(console, 19, kMachineColumn, T("Nosto suoritettu."));
        state.cash += amount;
        state.ownBalance -= amount;
    }
    console.pause(3);
    return {cashMachineMenuScene};
}

}  // namespace torvo
