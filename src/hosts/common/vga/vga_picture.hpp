#pragma once

// The screen as a VGA card in text mode shows it: 720×400 pixels, 80
// columns × 25 rows of 9×16-pixel cells, the 8×16 code-page-437 font and
// the sixteen colours of the VGA text palette, with the VGA BIOS's cursor
// (its blink is cursor_blink.hpp's). It is a pure piece, drawn by every host that owns its pixels (the
// window, the web page, the screenshots): from the screen model, the cursor
// shape and the blink phase it paints a frame of palette indices, and it
// repaints only the cells that changed since the frame before, so that a
// host uploads only the rectangle it reports.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "console/host.hpp"
#include "console/screen.hpp"

namespace torvo {

// A rectangle of pixels: its top-left corner and its size.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

class VgaPicture {
public:
    static constexpr int kCellWidth = 9;
    static constexpr int kCellHeight = 16;
    static constexpr int kWidth = Screen::kColumns * kCellWidth;  // 720
    static constexpr int kHeight = Screen::kRows * kCellHeight;   // 400

    // The palette as 0xRRGGBB, by colour number 0-15.
    // clang-format off
    static constexpr std::array<std::uint32_t, 16> kPalette {
        0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
        0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
    };
    // clang-format on

    VgaPicture() = default;

    // Brings the picture up to date with the screen model and the cursor
    // (drawn only when cursorVisible, the shown half of its blink) and gives
    // the rectangle of pixels that changed, or nothing when none did. The
    // first call after construction paints the whole picture. The cursor
    // stands at the screen's cursor, on the column where it shows. As the
    // VGA BIOS sets it up in text mode, it covers pixel rows 13-14 of its
    // cell as an underline (row 15 keeps the cell's own pixels) and rows
    // 8-15 as a half block, across the glyph's 8 columns, in the
    // foreground colour of that cell.
    std::optional<PixelRect> update(const Screen& screen, CursorShape cursor, bool cursorVisible);

    // The pixel rows of its cell that a cursor of the shape covers, first
    // and last (none, first > last, for Hidden), for a host that shows the
    // cursor in a layer of its own over a picture drawn without it.
    struct CursorLines {
        int first = 0;
        int last = -1;
    };
    static CursorLines cursorLines(CursorShape cursor);

    // The picture: kWidth × kHeight palette indices 0-15, row by row. A
    // cell's pixel columns 0-7 are its glyph; column 8 is background, except
    // for the line-graphics codes 0xC0-0xDF, where it repeats column 7 so
    // that bars and frames stay unbroken.
    const std::uint8_t* pixels() const { return pixels_.data(); }
    // The cells the last update() repainted, as (row - 1) * 80 + column - 1:
    // a host that turns the picture into colours of its own need turn only
    // these, not the whole rectangle around them.
    const std::vector<int>& repaintedCells() const { return repainted_; }
    std::uint8_t pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y * kWidth + x)]; }

private:
    // What one cell shows: its character, its colours and the cursor on it
    // (Hidden where there is none or it is in the hidden half of its blink).
    struct CellLook {
        std::uint8_t character = 0;
        std::uint8_t foreground = 0;
        std::uint8_t background = 0;
        CursorShape cursor = CursorShape::Hidden;

        friend bool operator==(const CellLook&, const CellLook&) = default;
    };

    void paintCell(int row, int column, const CellLook& look);

    // On the heap: a picture may well live on a small stack (the web's).
    std::vector<std::uint8_t> pixels_ = std::vector<std::uint8_t>(kWidth * kHeight);
    // What each cell shows now, to repaint only the cells that change.
    std::array<CellLook, Screen::kRows * Screen::kColumns> shown_ {};
    std::vector<int> repainted_;
    bool painted_ = false;
};

}  // namespace torvo
