#include "game/scenes/bank/online_bank.hpp"

#include <string>

#include "console/colors.hpp"
#include "console/cp437.hpp"
#include "console/messages.hpp"
#include "console/number_format.hpp"
#include "game/scene_toolkit.hpp"
#include "game/translation.hpp"
#include "game/scenes/home/computer.hpp"
#include "game/scenes/town/friends_place.hpp"

namespace torvo {

const OnlineBankConfig motherBankConfig {
    .titleKey = "2",
    .titleOnMenu = false,
    .connectPauseSeconds = 1,
    .lineSpeed = N_("28 800 bps"),
    .checkingPauseSeconds = 2,
    .loginName = "Eeva Saarikangas",
    .pin = "7041",
    .welcomeLine = N_("Tervetuloa sähköiseen pankkiin Eeva."),
    .ownerLine = N_("Tilin käyttöoikeus: Eeva Saarikangas"),
    .accountLine = N_("Tilin numero: 9605"),
    .payingBalance = &GameState::motherBalance,
    .amountPrompt = N_("Siirron Määrä "),
    // TRANSLATORS: the account paid into, then the amount with a blank on
    // either side.
    .transferLine = N_("Siirretty tililtä 9605 tilille %1$s%2$smarkkaa."),
    .credits = {{{"3695", &GameState::friendBalance}, {"7407", &GameState::ownBalance}}},
    .returnTo = homeComputerScene,
};

const OnlineBankConfig friendBankConfig {
    .titleKey = "1",
    .titleOnMenu = true,
    .connectPauseSeconds = 2,
    .lineSpeed = N_("14 400 bps"),
    .checkingPauseSeconds = 4,
    .loginName = "Jukka Harjunen",
    .pin = "8053",
    .welcomeLine = N_("Tervetuloa sähköiseen pankkiin Jukka."),
    .ownerLine = N_("Tilin käyttöoikeus: Jukka Harjunen"),
    .accountLine = N_("Tilin numero: 3695"),
    .payingBalance = &GameState::friendBalance,
    .amountPrompt = N_("Siirron määrä "),
    .transferLine = N_("Siirretty tililtä 3695 tilille %1$s%2$smarkkaa."),
    .credits = {{{"9605", &GameState::motherBalance}, {"7407", &GameState::ownBalance}}},
    .returnTo = friendsComputerScene,
};

namespace {

// The modem's handshake, the login questions and the check of the answers.
// The tones overlap what follows them: each one only waits for the one
// before it to finish, so a pause after a tone begins while it sounds.
bool connectAndLogIn(Console& console, const OnlineBankConfig& config) {
    console.clearScreen();
    headerBar(console);
    keyLine(console, config.titleKey, color::kLightGrey, T("Pankkiin"));

    console.moveCursor(10, 1);
    console.playTone(643, 2);
    console.printLine("CONNECT");
    console.printLine("");
    console.playTone(373, 1);
    console.pause(config.connectPauseSeconds);
    console.playTone(632, 1);
    console.pause(config.connectPauseSeconds);
    console.printLine(translated(config.lineSpeed));
    console.playTone(473, 2);
    console.printLine("");

    console.printLine(T("Mikä on nimesi?"));
    const std::string name = console.readLine("");
    console.printLine("");
    console.printLine(T("Mikä on tunnuslukusi?"));
    const std::string pin = console.readLine("");

    // The check sounds and lasts the same whether the answers are right,
    // so nothing on the way tells which of the two was wrong.
    console.printLine("");
    console.printLine(T("Tarkistetaan tietoja..."));
    console.playTone(640, 2);
    console.pause(config.checkingPauseSeconds);
    console.playTone(742, 1);
    console.pause(config.checkingPauseSeconds);
    console.playTone(547, 2);

    if (name != config.loginName || pin != config.pin) {
        console.printLine(T("Nimi ja tunnusluku eivät täsmää."));
        console.waitKey();
        return false;
    }
    console.printLine("");
    console.printLine("OK");
    console.printLine("");
    // This line end falls on row 24, so the screen scrolls up by one row
    // and the header bar is gone while the key is awaited.
    console.printLine(translated(config.welcomeLine));
    console.waitKey();
    return true;
}

std::string bankMenu(Console& console, const OnlineBankConfig& config) {
    console.clearScreen();
    headerBar(console);
    if (config.titleOnMenu) keyLine(console, config.titleKey, color::kLightGrey, T("Pankkiin"));
    console.moveCursor(4, 1);
    keyLine(console, "1", color::kLightGrey, T("Tilitiedot"));
    keyLine(console, "2", color::kLightGrey, T("Tilisiirto"));
    return readChoiceAfterWayOut(console, T("0 Katkaise yhteys"));
}

void disconnect(Console& console) {
    // The menu stays on the screen under the message.
    console.moveCursor(10, 1);
    console.setColor(color::kLightGrey);
    console.printLine(T("Yhteys katkaistu"));
    console.playTone(633, 2);
    console.pause(3);
}

void showAccountInformation(Console& console, const GameState& state, const OnlineBankConfig& config) {
    openScreen(console, "1", color::kLightGrey, T("Tilitiedot"));
    console.printLine(translated(config.ownerLine));
    console.printLine(translated(config.accountLine));
    console.printText(T("Tilin saldo:"));
    console.printNumber(state.*config.payingBalance);
    console.printLine(T(" markkaa"));
    console.waitKey();
}

void refuseTransfer(Console& console, std::string_view reason) {
    console.printLine("");
    console.printLine(reason);
    console.pause(2);
}

void makeTransfer(Console& console, GameState& state, const OnlineBankConfig& config, const std::string& target,
                  float amount) {
    console.printLine("");
    console.printLine(fillPlaceholders(translated(config.transferLine), {target, formatNumber(amount)}));

    state.*config.payingBalance -= amount;
    // Only an exact match credits an account. Any other number, the paying
    // account's own among them, takes the money out and puts it nowhere.
    for (const OnlineBankConfig::Credit& credit : config.credits) {
        if (target == credit.account) state.*credit.balance += amount;
    }
    console.pause(5);
}

void transfer(Console& console, GameState& state, const OnlineBankConfig& config) {
    openScreen(console, "2", color::kLightGrey, T("Tilisiirto"));
    const std::string target = console.readLine(T("Tili, jolle siirretään "));
    console.printLine("");
    // The unit goes first; the prompt is then written in front of it, and
    // the amount is typed into the four columns between the two.
    console.moveCursor(6, 19);
    console.printLine(T("markkaa"));
    console.moveCursor(6, 1);
    const float amount = console.readNumber(translated(config.amountPrompt));

    const std::string_view tooLarge = T("Tilin saldo ei riitä moiseen siirtoon.");
    const float balance = state.*config.payingBalance;
    if (amount > balance) {
        refuseTransfer(console, tooLarge);
    } else if (amount == balance || (amount > 0 && amount < balance)) {
        makeTransfer(console, state, config, target, amount);
    } else if (amount < 0) {
        refuseTransfer(console, T("Ei voida siirtää negatiivisia määriä."));
    } else {
        // Nothing to move from an account that has money counts as too
        // large; from an empty account the transfer of 0 went through above.
        refuseTransfer(console, tooLarge);
    }
}

}  // namespace

Next onlineBankScene(Game& game, const OnlineBankConfig& config) {
    Console& console = game.console;
    if (!connectAndLogIn(console, config)) return {config.returnTo};
    for (;;) {
        const std::string choice = bankMenu(console, config);
        if (choice == "0") {
            disconnect(console);
            return {config.returnTo};
        }
        if (choice == "1") showAccountInformation(console, game.state, config);
        else if (choice == "2") transfer(console, game.state, config);
    }
}

Next motherBankScene(Game& game) { return onlineBankScene(game, motherBankConfig); }
Next friendBankScene(Game& game) { return onlineBankScene(game, friendBankConfig); }

}  // namespace torvo
