#pragma once

// Main menu, story and credits.

#include "game/game.hpp"

namespace torvo {

Next mainMenuScene(Game& game);
Next storyScene(Game& game);
Next creditsScene(Game& game);

}  // namespace torvo
