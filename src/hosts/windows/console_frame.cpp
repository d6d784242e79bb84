#include "hosts/windows/console_frame.hpp"

#include <algorithm>

namespace torvo {

ConsoleCursor consoleCursorOf(CursorShape shape) {
    // The underline is the bottom two of the sixteen scan lines of a text
    // cell, the insert switch's block the lower half.
    switch (shape) {
    case CursorShape::Underline: return ConsoleCursor {13, true};
    case CursorShape::HalfBlock: return ConsoleCursor {50, true};
    case CursorShape::Hidden: break;
    }
    // The console refuses a size of 0 even for a hidden cursor.
    return ConsoleCursor {13, false};
}

std::optional<CellArea> changedArea(const Screen* shown, const Screen& next) {
    if (shown == nullptr) return CellArea {1, 1, Screen::kRows, Screen::kColumns};
    std::optional<CellArea> area;
    for (int row = 1; row <= Screen::kRows; ++row) {
        for (int column = 1; column <= Screen::kColumns; ++column) {
            if (shown->cell(row, column) == next.cell(row, column)) continue;
            if (!area) {
                area = CellArea {row, column, row, column};
                continue;
            }
            area->left = std::min(area->left, column);
            area->right = std::max(area->right, column);
            area->bottom = row;
        }
    }
    return area;
}

CellPosition endCursorOf(const Screen& screen) {
    if (screen.cursorColumn() == 1) return CellPosition {screen.cursorRow(), 1};
    return CellPosition {screen.cursorRow() + 1, 1};
}

CellPosition shownCursorOf(const Screen& screen) {
    return CellPosition {screen.cursorRow(), std::min(screen.cursorColumn(), Screen::kColumns)};
}

}  // namespace torvo
