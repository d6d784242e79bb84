#pragma once

// The school quiz.

#include "game.hpp"

namespace torvo {

Next schoolQuizScene(Game& game);

}  // namespace torvo
