#pragma once

// The computer store and the victory.

#include "game.hpp"

namespace torvo {

Next computerStoreScene(Game& game);

}  // namespace torvo
