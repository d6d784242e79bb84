/*
 * Restarts a game by overwriting the whole state, so nothing carries over.
 */
#include "game/game_state.hpp"

namespace torvo {

void resetGameState(GameState& state) {
    // A field left out of this list would fall back to 0, which for a flag is neither kNo nor
    // kYes.
    state = GameState {
        .cash = 0,
        .motherBalance = 500,
        .ownBalance = 100,
        .friendBalance = 500,
        .hasCandy = kNo,
        .hasChips = kNo,
        .hasComic = kNo,
        .hasToiletBrush = kNo,
        .friendBrushed = kNo,
        .hasMousetrap = kNo,
        .mousetrapUsed = kNo,
        .hasMatches = kNo,
        .friendBurned = kNo,
        .friendRobbed = kNo,
        .allowanceTaken = kNo,
        .candyMoneyTaken = kNo,
        .loanTaken = kNo,
        .cleaningPaid = kNo,
        .quizTaken = kNo,
    };
}

}  // namespace torvo
