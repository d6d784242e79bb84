#pragma once

// The last screen of every run.

#include "game/game.hpp"

namespace torvo {

Next farewellScene(Game& game);

}  // namespace torvo
