#pragma once

// The computer store: the goal of the game. With 2000 marks in the pocket
// the player wins and chooses to play again or to stop.

#include "game/game.hpp"

namespace torvo {

Next computerStoreScene(Game& game);

}  // namespace torvo
