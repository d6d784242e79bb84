#pragma once

// The home computer with its notes and internet screens, and the kitchen note.

#include "game/game.hpp"

namespace torvo {

Next homeComputerScene(Game& game);
Next kitchenNoteScene(Game& game);

}  // namespace torvo
