#pragma once

// The screen model as the Windows console shows it: the cells' attributes
// and characters and the cursor's look (which cells of a frame differ from
// the one the console shows already is console/cell_area.hpp's). Plain C++, built and tested on any
// machine; the host hands the results to the console API.

#include <cstdint>
#include <optional>

#include "console/cell_area.hpp"
#include "console/cp437.hpp"
#include "console/host.hpp"
#include "console/screen.hpp"

namespace torvo {

// The console's attribute of a cell: the foreground in the low four bits,
// the background in the four above. The console numbers its sixteen
// colours as the game does (blue 1, green 2, red 4, bright 8).
constexpr std::uint16_t consoleAttributeOf(const Cell& cell) {
    return static_cast<std::uint16_t>((cell.foreground & 0x0F) | ((cell.background & 0x0F) << 4));
}

// The UTF-16 character that shows a code-page-437 byte; every glyph of the
// code page lies in the first 65536 code points.
constexpr char16_t consoleCharacterOf(std::uint8_t byte) { return static_cast<char16_t>(glyphOf(byte)); }

// The console's cursor: the part of the cell it fills from the bottom, in
// percent, and whether it shows.
struct ConsoleCursor {
    std::uint32_t sizePercent = 0;
    bool visible = false;

    friend bool operator==(const ConsoleCursor&, const ConsoleCursor&) = default;
};

ConsoleCursor consoleCursorOf(CursorShape shape);

// Where the console's cursor goes when the game ends, so that the prompt of
// whatever runs next comes under the last text: the model's cursor if it
// stands at the start of a row, the start of the next row otherwise. The
// row may be 26, below the game's screen.
struct CellPosition {
    int row = 1;
    int column = 1;

    friend bool operator==(const CellPosition&, const CellPosition&) = default;
};

CellPosition endCursorOf(const Screen& screen);

// Where the console's cursor stands while the game runs: the model's cursor,
// with the column past the last one (a full row) shown on the last column.
CellPosition shownCursorOf(const Screen& screen);

}  // namespace torvo
