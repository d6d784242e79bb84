#pragma once

// The dial-up online bank, reached from the home computer with the
// mother's configuration and from the friend's computer with the friend's.
// The screens and the order of steps are the same for both; everything
// the two computers see differently is in the configuration.

#include <array>
#include <string_view>

#include "game/game.hpp"
#include "game/game_state.hpp"

namespace torvo {

struct OnlineBankConfig {
    // An account that a transfer credits when its number is typed exactly
    // like this.
    struct Credit {
        std::string_view account {};
        float GameState::*balance = nullptr;
    };

    // The key of "Pankkiin" in the computer's own menu, shown as the title
    // of the connect screen (keyLine adds the blank after it).
    std::string_view titleKey {};
    // The bank menu repeats that title on row 2 on the friend's computer
    // only; at home the row stays empty.
    bool titleOnMenu = false;
    int connectPauseSeconds = 0;  // after the second and the third connect tone
    std::string_view lineSpeed {};
    int checkingPauseSeconds = 0;  // after the first two checking tones
    std::string_view loginName {};
    std::string_view pin {};
    // The texts in Finnish, as the catalog knows them; the bank shows them
    // in the game's language.
    std::string_view welcomeLine {};
    std::string_view ownerLine {};
    std::string_view accountLine {};
    float GameState::*payingBalance = nullptr;
    std::string_view amountPrompt {};
    // The line of a transfer made: the account paid into (%1$s) and the
    // amount as printNumber writes it (%2$s).
    std::string_view transferLine {};
    std::array<Credit, 2> credits {};
    // The computer menu that opened the bank, where every connection ends.
    Scene returnTo = nullptr;
};

// These two, and robberyEnding in town/bank_manager.hpp, keep the names the
// game's design gives them rather than the tree's kConstant and ...Scene
// patterns: they have been renamed and renamed back once already.
extern const OnlineBankConfig motherBankConfig;
extern const OnlineBankConfig friendBankConfig;

Next onlineBankScene(Game& game, const OnlineBankConfig& config);
// The two computers open the bank through these.
Next motherBankScene(Game& game);
Next friendBankScene(Game& game);

}  // namespace torvo
