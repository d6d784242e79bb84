#include "e2e/support/game_paths.hpp"

namespace torvo::testing {

::testing::AssertionResult reachTitle(PtyGame& game) {
    if (!game.waitForText(13, 59, "v 1.2")) {
        return ::testing::AssertionFailure() << "no title screen\n" << game.diagnostics();
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult reachNamePrompt(PtyGame& game) {
    if (auto title = reachTitle(game); !title) return title;
    game.type(" ");
    const bool prompt = game.waitFor([&](const VtermScreen& screen) {
        return game.hasText(10, 25, "Mikä sinun nimesi on?") && screen.cursorVisible() && screen.cursorRow() == 11 &&
               screen.cursorColumn() == 25;
    });
    if (!prompt) return ::testing::AssertionFailure() << "no name prompt\n" << game.diagnostics();
    return ::testing::AssertionSuccess();
}

bool isBlank(const VtermScreen& screen, int row, int column) {
    const char32_t glyph = screen.glyph(row, column);
    return glyph == 0 || glyph == U' ';
}

std::vector<CellLook> gameArea(const VtermScreen& screen) {
    std::vector<CellLook> cells;
    for (int row = 1; row <= 25 && row <= screen.rows(); ++row) {
        for (int column = 1; column <= 80 && column <= screen.columns(); ++column) {
            const VtermCell cell = screen.cell(row, column);
            // A blank looks the same whatever its foreground.
            const bool blank = cell.glyph == 0 || cell.glyph == U' ';
            cells.push_back(CellLook {blank ? U' ' : cell.glyph, blank ? std::nullopt : cell.foreground,
                                      cell.background});
        }
    }
    return cells;
}

bool screenHolds(const VtermScreen& screen, std::string_view utf8) {
    for (int row = 1; row <= screen.rows(); ++row) {
        if (screen.rowText(row).find(utf8) != std::string::npos) return true;
    }
    return false;
}

}  // namespace torvo::testing
