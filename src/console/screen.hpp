#pragma once

// The 25×80 text screen as the game sees it: cells of code-page-437 bytes
// with colours, a cursor, and the rules by which text wraps at the right
// edge and rows 1-24 scroll. It is plain data: copy it, compare it, dump it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/colors.hpp"

namespace torvo {

struct Cell {
    std::uint8_t character = ' ';
    std::uint8_t foreground = color::kLightGrey;
    std::uint8_t background = color::kBlack;

    friend bool operator==(const Cell&, const Cell&) = default;
};

class Screen {
public:
    static constexpr int kRows = 25;
    static constexpr int kColumns = 80;
    static constexpr int kScrollBottom = 24;  // row 25 never scrolls
    // The cursor parks here after a character is written in column 80; the
    // next character (or line end) takes it to the next row first.
    static constexpr int kLineFullColumn = kColumns + 1;

    Screen();

    void clear();
    void setForeground(int color);
    void moveCursor(int row, int column);
    // Puts the cursor at the line-full position of a row, where writing in
    // column 80 leaves it. The line editor keeps the end of a text that
    // fills its row there until the next character comes.
    void moveToLineFull(int row);

    // Writes a text by the fit rule: a text that does not fit into what is
    // left of a row that already holds the cursor past column 1 starts on
    // the next row as a whole.
    void writeText(std::string_view text);
    // Writes characters one by one, wrapping at the edge, without the fit
    // rule (prompts and the echo of the line being edited).
    void writeCharacters(std::string_view text);
    void writeCharacter(std::uint8_t character);
    void lineEnd();

    const Cell& cell(int row, int column) const { return cells_[index(row, column)]; }
    int cursorRow() const { return cursorRow_; }
    int cursorColumn() const { return cursorColumn_; }
    // The column where the cursor shows: parked at the line-full position
    // past column 80, it stands on column 80, as a text screen has no
    // column beyond.
    int shownCursorColumn() const { return cursorColumn_ < kColumns ? cursorColumn_ : kColumns; }
    int foreground() const { return foreground_; }
    // How many times rows 1-24 have scrolled since the start; a renderer may
    // use the difference between two frames to scroll instead of repaint.
    std::uint64_t scrollCount() const { return scrollCount_; }

    // The characters of one row as bytes, for tests and diagnostics.
    std::string rowText(int row) const;

    friend bool operator==(const Screen&, const Screen&) = default;

private:
    static constexpr std::size_t index(int row, int column) {
        return static_cast<std::size_t>((row - 1) * kColumns + (column - 1));
    }
    void scrollUp();

    std::array<Cell, kRows * kColumns> cells_ {};
    int cursorRow_ = 1;
    int cursorColumn_ = 1;
    int foreground_ = color::kLightGrey;
    int background_ = color::kBlack;
    std::uint64_t scrollCount_ = 0;
};

}  // namespace torvo
