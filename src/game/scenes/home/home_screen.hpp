#pragma once

// The hub of play: status line, menu, items list, help, quit.

#include "game/game.hpp"

namespace torvo {

Next homeScene(Game& game);
Next itemsScene(Game& game);
Next helpScene(Game& game);
Next quitScene(Game& game);

}  // namespace torvo
