#pragma once

// The friend's place, with the friend's computer.

#include "game/game.hpp"

namespace torvo {

Next friendsPlaceScene(Game& game);
Next friendsComputerScene(Game& game);

}  // namespace torvo
