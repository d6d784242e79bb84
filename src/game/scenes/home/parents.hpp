#pragma once

// The parents' money: the mother's allowance and the father's candy money.

#include "game/game.hpp"

namespace torvo {

Next allowanceScene(Game& game);
Next candyMoneyScene(Game& game);

}  // namespace torvo
