#include "game/scenes/town/card_table.hpp"

#include <string>

#include "console/colors.hpp"
#include "console/cp437.hpp"
#include "console/number_format.hpp"
#include "game/scene_toolkit.hpp"
#include "game/translation.hpp"
#include "game/scenes/town/shop.hpp"

namespace torvo {

namespace {

// What one visit to the table remembers. It lives only while the player
// sits there: every visit from the shop starts with stake 1 and an empty
// pot, and leaving pays the pot into the pocket.
struct Table {
    float stake = 1;
    float winnings = 0;
};

enum class Guess { Small, Large };
enum class CardClass { Small, Large, Seven };

CardClass classOf(int card) {
    if (card >= 8) return CardClass::Large;
    if (card <= 6) return CardClass::Small;
    return CardClass::Seven;
}

void drawFrame(Console& console) {
    const std::string blanks(6, ' ');
    const char block = "█"_cp[0];
    console.setColor(color::kLightBlue);
    console.printLine(blanks + std::string(63, "▄"_cp[0]));
    for (int row = 0; row < 10; ++row) console.printLine(blanks + block + std::string(61, ' ') + block);
    console.printLine(blanks + std::string(63, "▀"_cp[0]));
}

void drawTable(Console& console, const GameState& state, const Table& table) {
    console.clearScreen();
    headerBar(console);
    keyLettersLine(console, 2, color::kLightGrey, T(" elaa korttia"), TC("shop key", "P"));
    console.moveCursor(4, 1);
    console.setColor(color::kLightGrey);
    console.printLine(T("Menet vanhan papan luo, joka istuu eräässä nurkassa. Papan edessä on pöytä ja"));
    console.printLine(T("sen päällä on korttipakka."));
    console.printLine("");
    console.printLine(T("Tehtävänäsi on arvata onko pakan päällimmäinen kortti pieni (1-6) vai"));
    console.printLine(T("suuri (8-13). Jos kortti on 7 niin se ei ole kumpikaan."));
    console.printLine("");
    drawFrame(console);

    console.setColor(color::kLightGreen);
    console.moveCursor(11, 8);
    console.printText(T(" Rahat:"));
    console.printNumber(state.cash);
    console.printLine("mk");
    console.moveCursor(11, 29);
    console.printText(T("Panos:"));
    console.printNumber(table.stake);
    console.printLine("mk");
    console.moveCursor(11, 46);
    console.printText(T("Voitot:"));
    console.printNumber(table.winnings);
    console.printLine("mk");
}

// Each word of the key line is its coloured first letter and a grey rest.
void drawKeyLine(Console& console) {
    struct Word {
        int column;
        int color;
        std::string_view key;
        std::string_view rest;
    };
    // TRANSLATORS: the four words of the key line, each split after its
    // key letter; a player types the key letter to choose.
    static constexpr Word kWords[] {
        {9, color::kRed, NC_("card table key", "L"), NC_("card table key", "opeta")},
        {19, color::kYellow, NC_("card table key", "P"), NC_("card table key", "ieni")},
        {28, color::kYellow, NC_("card table key", "S"), NC_("card table key", "uuri")},
        {37, color::kYellow, NC_("card table key", "V"), NC_("card table key", "aihda panosta")},
    };
    for (const Word& word : kWords) {
        console.moveCursor(22, word.column);
        console.setColor(word.color);
        console.printLine(translatedIn("card table key", word.key));
        console.moveCursor(22, word.column + 1);
        console.setColor(color::kLightGrey);
        console.printLine(translatedIn("card table key", word.rest));
    }
}

void twoLines(Console& console, std::string_view first, std::string_view second) {
    console.moveCursor(17, 25);
    console.printLine(first);
    console.moveCursor(18, 25);
    console.printLine(second);
}

constexpr std::string_view kTooMuchFirst = N_("Sinulla ei ole tarpeeksi rahaa");
constexpr std::string_view kTooMuchSecond = N_("asettaaksesi summan panokseksi.");

// The stake is checked against the cash only; the pot does not count
// towards what may be staked.
void enterStake(Console& console, const GameState& state, Table& table) {
    console.moveCursor(14, 25);
    console.setColor(color::kLightGreen);
    console.printLine(T("Minkä haluat laittaa panokseksi?"));
    console.moveCursor(16, 30);
    const float stake = console.readNumber("");
    if (stake <= 0) {
        twoLines(console, T("Et voi pelata ilman panosta tai"), T("negatiivisella panoksella"));
    } else if (stake > state.cash) {
        twoLines(console, translated(kTooMuchFirst), translated(kTooMuchSecond));
    } else {
        console.moveCursor(17, 25);
        console.printText(T("Panokseksi laitettu"));
        console.printNumber(stake);
        table.stake = stake;
    }
    console.waitKey();
}

// Losses can leave less cash than the stake that was set. Such a bet is
// refused with the same words as a stake above the cash, so that the table
// never takes the pocket below zero; the player can lower the stake.
void bet(Console& console, GameState& state, Table& table, Guess guess) {
    if (table.stake > state.cash) {
        console.setColor(color::kLightGreen);
        twoLines(console, translated(kTooMuchFirst), translated(kTooMuchSecond));
        console.waitKey();
        return;
    }
    const CardClass card = classOf(console.drawFromClock(13));
    console.setColor(color::kLightRed);
    switch (card) {
    case CardClass::Large:
        console.moveCursor(14, 30);
        console.printLine(T("SUURI"));
        break;
    case CardClass::Small:
        console.moveCursor(14, 30);
        console.printLine(T("PIENI"));
        break;
    case CardClass::Seven:
        console.moveCursor(14, 34);
        console.printLine("7");
        break;
    }
    const bool won =
        (guess == Guess::Large && card == CardClass::Large) || (guess == Guess::Small && card == CardClass::Small);
    console.moveCursor(15, 25);
    if (won) {
        // TRANSLATORS: the amount won, with a blank on either side.
        console.printLine(TF("VOITIT%1$smarkkaa", formatNumber(table.stake * 2)));
        table.winnings += table.stake * 2;
    } else {
        console.printLine(T("Et voittanut mitään"));
    }
    state.cash -= table.stake;
    console.waitKey();
}

void payOut(GameState& state, Table& table) {
    state.cash += table.winnings;
    table.winnings = 0;
}

}  // namespace

// The whole visit runs here, from sitting down to leaving, because the
// stake and the pot belong to the visit and to no one else.
Next cardTableScene(Game& game) {
    Console& console = game.console;
    GameState& state = game.state;
    Table table;
    for (;;) {
        drawTable(console, state, table);
        // A pocket at or below zero cannot play: one bought into the red at
        // the shop is as empty as one lost down to nothing here.
        if (state.cash <= 0) {
            console.moveCursor(20, 17);
            console.setColor(color::kLightMagenta);
            console.printLine(T("SINULLA EI OLE RAHAA, JOTEN ET VOI PELATA"));
            payOut(state, table);
            console.waitKey();
            return {shopScene};
        }
        drawKeyLine(console);
        console.moveCursor(23, 9);
        console.setColor(color::kLightGrey);
        const std::string choice = console.readLine("");
        if (matchesKey(choice, TC("card table key", "V"))) {
            enterStake(console, state, table);
        } else if (matchesKey(choice, TC("card table key", "S"))) {
            bet(console, state, table, Guess::Large);
        } else if (matchesKey(choice, TC("card table key", "P"))) {
            bet(console, state, table, Guess::Small);
        } else if (matchesKey(choice, TC("card table key", "L"))) {
            payOut(state, table);
            return {shopScene};
        }
    }
}

}  // namespace torvo
