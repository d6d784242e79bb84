#pragma once

// The bank hall and the cash machine. The machine is a row of small scenes:
// the card, the PIN, its menu, and the account and withdrawal screens that
// lead back to the menu; only the card screen carries the header bar, every
// other one shows the machine's logo instead.

#include "console/console.hpp"
#include "game/game.hpp"

namespace torvo {

Next bankHallScene(Game& game);

// The card screen; a key stands for giving the card.
Next cashMachineScene(Game& game);
// The PIN, then the machine's menu, or back to the hall after a wrong one.
Next cashMachinePinScene(Game& game);
Next cashMachineMenuScene(Game& game);
Next accountInfoScene(Game& game);
Next withdrawalScene(Game& game);

// The word OTTO in yellow block letters on rows 4 to 7 from column 25, with
// a light red full stop after it.
void cashMachineLogo(Console& console);

}  // namespace torvo
