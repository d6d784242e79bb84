#pragma once

// The bank manager's room: a loan and a cleaning job that each pay once a
// game, two compliments, and the robbery that ends the program.

#include "game/game.hpp"

namespace torvo {

Next bankManagerScene(Game& game);
// The last screen of a robbery; the farewell follows. Its name is the
// game's own, without the Scene ending (see bank/online_bank.hpp).
Next robberyEnding(Game& game);

}  // namespace torvo
