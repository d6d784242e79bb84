#pragma once

// The shop.

#include "game/game.hpp"

namespace torvo {

Next shopScene(Game& game);

}  // namespace torvo
