#pragma once

// The school: a general-knowledge exam of three questions, offered once a
// game. Three right answers pay 100 marks; the first wrong one ends it.

#include "game/game.hpp"

namespace torvo {

Next schoolQuizScene(Game& game);

}  // namespace torvo
