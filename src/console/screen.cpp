/*
 * Keeps a grid of coloured cells and a cursor counted from 1. Text goes through writeCharacter,
 * which fills one cell and may leave the cursor just past column 80. The line end, with any
 * scroll, then waits for the next character or an explicit call.
 */
#include "console/screen.hpp"

#include <algorithm>
#include <cassert>

namespace torvo {

Screen::Screen() { clear(); }

void Screen::clear() {
    cells_.fill(Cell {' ', static_cast<std::uint8_t>(foreground_), static_cast<std::uint8_t>(background_)});
    cursorRow_ = 1;
    cursorColumn_ = 1;
}

void Screen::setForeground(int color) {
    assert(color >= 0 && color <= 15);
    foreground_ = color;
}

void Screen::moveCursor(int row, int column) {
    assert(row >= 1 && row <= kRows && column >= 1 && column <= kColumns);
    cursorRow_ = row;
    cursorColumn_ = column;
}

void Screen::moveToLineFull(int row) {
    assert(row >= 1 && row <= kRows);
    cursorRow_ = row;
    cursorColumn_ = kLineFullColumn;
}

void Screen::writeText(std::string_view text) {
    const int columnsLeft = kLineFullColumn - cursorColumn_;
    // A text too long for the rest of the row starts on the next one, unless it already stands at
    // column 1: from column 75, six characters fit and seven move.
    if (static_cast<int>(text.size()) > columnsLeft && cursorColumn_ != 1) lineEnd();
    writeCharacters(text);
}

void Screen::writeCharacters(std::string_view text) {
    for (char character : text) writeCharacter(static_cast<std::uint8_t>(character));
}

void Screen::writeCharacter(std::uint8_t character) {
    if (cursorColumn_ == kLineFullColumn) lineEnd();
    cells_[index(cursorRow_, cursorColumn_)] =
        Cell {character, static_cast<std::uint8_t>(foreground_), static_cast<std::uint8_t>(background_)};
    ++cursorColumn_;
}

void Screen::lineEnd() {
    // From row 25 the cursor joins row 24, so the scroll below leaves row 25 alone.
    if (cursorRow_ == kRows) cursorRow_ = kScrollBottom;
    if (cursorRow_ == kScrollBottom) {
        scrollUp();
    } else {
        ++cursorRow_;
    }
    cursorColumn_ = 1;
}

void Screen::scrollUp() {
    const auto rowStart = [this](int row) { return cells_.begin() + index(row, 1); };
    // The ranges overlap; copying forwards works because the destination starts before the source.
    std::copy(rowStart(2), rowStart(kScrollBottom + 1), rowStart(1));
    std::fill(rowStart(kScrollBottom), rowStart(kScrollBottom + 1),
              Cell {' ', static_cast<std::uint8_t>(foreground_), static_cast<std::uint8_t>(background_)});
    ++scrollCount_;
}

std::string Screen::rowText(int row) const {
    std::string text;
    text.reserve(kColumns);
    for (int column = 1; column <= kColumns; ++column) text.push_back(static_cast<char>(cell(row, column).character));
    return text;
}

}  // namespace torvo
