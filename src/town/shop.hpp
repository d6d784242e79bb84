#pragma once

// The shop.

#include "game.hpp"

namespace torvo {

Next shopScene(Game& game);

}  // namespace torvo
