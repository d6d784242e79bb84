#pragma once

// The last screen of every run.

#include "game.hpp"

namespace torvo {

Next farewellScene(Game& game);

}  // namespace torvo
