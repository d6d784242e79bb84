/*
 * Waits for the game's window, then for its title text, and reports whichever wait fails.
 */
#include "e2e/window/support/window_paths.hpp"

namespace torvo::testing {

::testing::AssertionResult reachTitle(WindowGame& game) {
    if (!game.awaitWindow()) return ::testing::AssertionFailure() << "no window\n" << game.diagnostics();
    // The title counts as shown once this version text stands at row 13, column 59.
    return awaitScreen(game, "title screen in the window",
                       [&](const VtermScreen&) { return game.hasText(13, 59, "v 1.2"); });
}

}  // namespace torvo::testing
