#pragma once

// The bank manager.

#include "game.hpp"

namespace torvo {

Next bankManagerScene(Game& game);

}  // namespace torvo
