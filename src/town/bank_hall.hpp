#pragma once

// The bank hall and the cash machine.

#include "game.hpp"

namespace torvo {

Next bankHallScene(Game& game);
Next cashMachineScene(Game& game);

}  // namespace torvo
