#pragma once

// Steps through the game that several end-to-end tests share, and small
// readers of the emulated screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/support/pty_game.hpp"

namespace torvo::testing {

// The title screen is up: the header bar on row 1 and the version mark.
::testing::AssertionResult reachTitle(PtyGame& game);
// Past the title screen (any key) to the name prompt, the cursor at row 11,
// column 25.
::testing::AssertionResult reachNamePrompt(PtyGame& game);

// A blank cell: a written blank or one never written.
bool isBlank(const VtermScreen& screen, int row, int column);

// Glyph and colours of every cell of the game's 25×80 area, to compare a
// repainted screen with the one before.
struct CellLook {
    char32_t glyph = 0;
    std::optional<int> foreground;
    std::optional<int> background;
    friend bool operator==(const CellLook&, const CellLook&) = default;
};
std::vector<CellLook> gameArea(const VtermScreen& screen);

// Whether some row of the screen holds the UTF-8 text.
bool screenHolds(const VtermScreen& screen, std::string_view utf8);

}  // namespace torvo::testing
