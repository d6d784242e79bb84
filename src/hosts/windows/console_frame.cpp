#include "hosts/windows/console_frame.hpp"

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

CellPosition endCursorOf(const Screen& screen) {
    if (screen.cursorColumn() == 1) return CellPosition {screen.cursorRow(), 1};
    return CellPosition {screen.cursorRow() + 1, 1};
}

CellPosition shownCursorOf(const Screen& screen) {
    return CellPosition {screen.cursorRow(), screen.shownCursorColumn()};
}

}  // namespace torvo
