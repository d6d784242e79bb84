#pragma once

// Everything a game remembers from one scene to the next. Money is held in
// single precision and never rounded; a flag holds 1 for no and 2 for yes,
// and every test of a flag compares it with 2.

namespace torvo {

inline constexpr float kNo = 1.0f;
inline constexpr float kYes = 2.0f;

struct GameState {
    float cash = 0;
    float motherBalance = 0;
    float ownBalance = 0;
    float friendBalance = 0;
    float hasCandy = 0;
    float hasChips = 0;
    float hasComic = 0;
    float hasToiletBrush = 0;
    float friendBrushed = 0;
    float hasMousetrap = 0;
    float mousetrapUsed = 0;
    float hasMatches = 0;
    float friendBurned = 0;
    float friendRobbed = 0;
    float allowanceTaken = 0;
    float candyMoneyTaken = 0;
    float loanTaken = 0;
    float cleaningPaid = 0;
    float quizTaken = 0;

    friend bool operator==(const GameState&, const GameState&) = default;
};

// The starting values of every game: an empty pocket, 500, 100 and 500 on
// the mother's, the hero's and the friend's accounts, every flag no.
void resetGameState(GameState& state);

}  // namespace torvo
