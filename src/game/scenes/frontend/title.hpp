#pragma once

// Title screen, name entry and greeting.

#include "game/game.hpp"

namespace torvo {

Next titleScene(Game& game);
Next nameEntryScene(Game& game);

}  // namespace torvo
