#pragma once

// The steps through the game that the window's tests share: the same road
// as the terminal's steps in game_paths.hpp, walked through the window.
// The screens are read with game_paths' readers.

#include <functional>
#include <string_view>

#include "e2e/support/game_paths.hpp"
#include "e2e/window/support/window_game.hpp"

namespace torvo::testing {

// Waits until the predicate holds; a failure names what never came and
// shows the screen as last read.
::testing::AssertionResult awaitScreen(WindowGame& game, std::string_view what,
                                       const std::function<bool(const VtermScreen&)>& holds);
// Waits for the text at row, column while a line is edited with the cursor
// at cursorRow, cursorColumn (seen in the shown half of its blink).
::testing::AssertionResult awaitLine(WindowGame& game, int row, int column, std::string_view text, int cursorRow,
                                     int cursorColumn);
// Presses Home until the predicate holds, as game_paths' hurryUntil does
// on the terminal: each pause running when a press arrives ends at once.
::testing::AssertionResult hurryUntil(WindowGame& game, std::string_view what,
                                      const std::function<bool(const VtermScreen&)>& holds);

// The window is up and shows the title screen.
::testing::AssertionResult reachTitle(WindowGame& game);
// Past the title screen to the name prompt, its cursor at row 11, column 25.
::testing::AssertionResult reachNamePrompt(WindowGame& game);
// Through the name entry and its greeting to the main menu's answer line.
::testing::AssertionResult reachMainMenu(WindowGame& game, std::string_view name);
// The main menu's "1": the home screen of a new game, with 0 marks.
::testing::AssertionResult startGame(WindowGame& game, std::string_view name);
// The home screen, its choice line waiting on row 24, with the pocket's sum.
::testing::AssertionResult awaitHome(WindowGame& game, int marks);

}  // namespace torvo::testing
