#pragma once

// The window's part of the steps through the game in game_paths.hpp: how
// the window comes up and how it presses Home. The rest of the steps and
// the screens' readers are the terminal's own, walked through the window.

#include "e2e/support/game_paths.hpp"
#include "e2e/window/support/window_game.hpp"

namespace torvo::testing {

// The window is up and shows the title screen.
::testing::AssertionResult reachTitle(WindowGame& game);
// Home as the window's keyboard sends it: each pause running when a press
// arrives ends at once, as on the terminal.
inline void pressHome(WindowGame& game) { game.key("Home"); }

}  // namespace torvo::testing
