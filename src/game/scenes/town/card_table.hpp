#pragma once

// The old man's card table behind the shop.

#include "game/game.hpp"

namespace torvo {

Next cardTableScene(Game& game);

}  // namespace torvo
