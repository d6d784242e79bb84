/*
 * Checks that resetGameState writes every field of GameState, using a table of member pointers and
 * expected values. The flags start at 1, the value that tests elsewhere compare with kNo, so a new
 * game owns none of the items and has taken none of the payments.
 */
#include "game/game_state.hpp"

#include <gtest/gtest.h>

namespace torvo::testing {
namespace {

// Every field with the value a game starts from. The other tests take their
// fresh state from resetGameState itself, so this table is what pins the
// values down.
const struct {
    const char* name;
    float GameState::*field;
    float start;
} kStartingValues[] = {
    {"cash", &GameState::cash, 0},
    {"motherBalance", &GameState::motherBalance, 500},
    {"ownBalance", &GameState::ownBalance, 100},
    {"friendBalance", &GameState::friendBalance, 500},
    {"hasCandy", &GameState::hasCandy, 1},
    {"hasChips", &GameState::hasChips, 1},
    {"hasComic", &GameState::hasComic, 1},
    {"hasToiletBrush", &GameState::hasToiletBrush, 1},
    {"friendBrushed", &GameState::friendBrushed, 1},
    {"hasMousetrap", &GameState::hasMousetrap, 1},
    {"mousetrapUsed", &GameState::mousetrapUsed, 1},
    {"hasMatches", &GameState::hasMatches, 1},
    {"friendBurned", &GameState::friendBurned, 1},
    {"friendRobbed", &GameState::friendRobbed, 1},
    {"allowanceTaken", &GameState::allowanceTaken, 1},
    {"candyMoneyTaken", &GameState::candyMoneyTaken, 1},
    {"loanTaken", &GameState::loanTaken, 1},
    {"cleaningPaid", &GameState::cleaningPaid, 1},
    {"quizTaken", &GameState::quizTaken, 1},
};
// Nineteen rows times the size of a float must fill the struct, so a new field without a row stops
// the build. Only the number of rows is compared, so each row has to name a different field.
static_assert(sizeof(kStartingValues) / sizeof(kStartingValues[0]) * sizeof(float) == sizeof(GameState),
              "every field of GameState has a row");

TEST(GameState, ResetGivesEveryFieldItsStartingValue) {
    GameState state;
    // The odd filler matches no starting value and is exact in a float, so a field the reset skips
    // keeps it and fails below by name.
    for (const auto& [name, field, start] : kStartingValues) state.*field = 7777.25f;
    resetGameState(state);
    for (const auto& [name, field, start] : kStartingValues) EXPECT_EQ(state.*field, start) << name;
}

}  // namespace
}  // namespace torvo::testing
