#include "console/screen.hpp"

#include <algorithm>
#include <cassert>

namespace torvo {

Screen::Screen() { clear(); }

namespace {

// Cells filled a row at a time: the first cell by cell, then each part
// filled copied on whole. A new screen costs a few block copies, not two
// thousand cells one by one (the page's WebAssembly fills them so).
void fillCells(Cell* first, std::size_t count, Cell cell) {
    std::size_t filled = std::min<std::size_t>(count, Screen::kColumns);
    std::fill_n(first, filled, cell);
    while (filled < count) {
        const std::size_t more = std::min(filled, count - filled);
        std::copy_n(first, more, first + filled);
        filled += more;
    }
}

}  // namespace

void Screen::clear() {
    fillCells(cells_.data(), cells_.size(),
              Cell {' ', static_cast<std::uint8_t>(foreground_), static_cast<std::uint8_t>(background_)});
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
    // A run at a time, as much as the row holds from the cursor on: the
    // same cells as writeCharacter one by one, in fewer steps.
    const auto foreground = static_cast<std::uint8_t>(foreground_);
    const auto background = static_cast<std::uint8_t>(background_);
    while (!text.empty()) {
        if (cursorColumn_ == kLineFullColumn) lineEnd();
        const std::size_t run = std::min(text.size(), static_cast<std::size_t>(kLineFullColumn - cursorColumn_));
        Cell* cell = &cells_[index(cursorRow_, cursorColumn_)];
        for (std::size_t i = 0; i < run; ++i)
            cell[i] = Cell {static_cast<std::uint8_t>(text[i]), foreground, background};
        cursorColumn_ += static_cast<int>(run);
        text.remove_prefix(run);
    }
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
