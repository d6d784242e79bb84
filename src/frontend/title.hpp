#pragma once

// Title screen, name entry and greeting.

#include "game.hpp"

namespace torvo {

Next titleScene(Game& game);
Next nameEntryScene(Game& game);

}  // namespace torvo
