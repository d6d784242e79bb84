/*
 * Turns the screen's cells into palette indices and repaints only what differs from the frame
 * before. update() reduces each cell to a look, compares it with the one remembered for that cell
 * and hands the changed ones to paintCell(). Looks and pixels change together, so after a call
 * each look describes what its cell's pixels hold.
 */
#include "hosts/common/vga/vga_picture.hpp"

#include "console/cell_area.hpp"
#include "hosts/common/vga/vga_font.hpp"

namespace torvo {

namespace {

constexpr std::uint8_t kFirstLineGraphics = 0xC0;
constexpr std::uint8_t kLastLineGraphics = 0xDF;
// The palette has 16 colours; a colour number is kept inside it so that a
// host can index the palette with any pixel.
std::uint8_t paletteIndex(std::uint8_t color) { return static_cast<std::uint8_t>(color & 0x0F); }

}  // namespace

// The VGA BIOS's cursor start and end lines in text mode 3 for the
// underline, which leaves the cell's last row as it is, and the lower half
// for the insert cursor.
VgaPicture::CursorLines VgaPicture::cursorLines(CursorShape cursor) {
    switch (cursor) {
    case CursorShape::Underline: return CursorLines {13, 14};
    case CursorShape::HalfBlock: return CursorLines {8, 15};
    case CursorShape::Hidden: break;
    }
    // The default range, 0 to -1, is empty, so no row passes paintCell()'s cursor test.
    return CursorLines {};
}

std::optional<PixelRect> VgaPicture::update(const Screen& screen, CursorShape cursor, bool cursorVisible) {
    const CursorShape shownCursor = cursorVisible ? cursor : CursorShape::Hidden;
    const int cursorRow = screen.cursorRow();
    const int cursorColumn = screen.shownCursorColumn();

    repainted_.clear();
    ChangedArea changed;
    for (int row = 1; row <= Screen::kRows; ++row) {
        for (int column = 1; column <= Screen::kColumns; ++column) {
            const Cell& cell = screen.cell(row, column);
            // The cursor is part of the look, so when it moves, the cell it left and the cell it
            // reaches both differ and repaint, with no separate erasing.
            const CellLook look {
                .character = cell.character,
                .foreground = paletteIndex(cell.foreground),
                .background = paletteIndex(cell.background),
                .cursor = row == cursorRow && column == cursorColumn ? shownCursor : CursorShape::Hidden,
            };
            const int index = (row - 1) * Screen::kColumns + (column - 1);
            CellLook& shown = shown_[static_cast<std::size_t>(index)];
            // Before the first paint a black cell with character 0 would equal its default look,
            // so painted_ makes the first call paint every cell.
            if (painted_ && shown == look) {
                continue;
            }
            shown = look;
            paintCell(row, column, look);
            repainted_.push_back(index);
            changed.add(row, column);
        }
    }
    painted_ = true;
    const std::optional<CellArea>& area = changed.area();
    if (!area) return std::nullopt;
    // Cell edges are 1-based and inclusive: row 2, columns 3 to 5 give x 18, y 16, width 27,
    // height 16.
    return PixelRect {
        .x = (area->left - 1) * kCellWidth,
        .y = (area->top - 1) * kCellHeight,
        .width = (area->right - area->left + 1) * kCellWidth,
        .height = (area->bottom - area->top + 1) * kCellHeight,
    };
}

void VgaPicture::paintCell(int row, int column, const CellLook& look) {
    const auto glyph = vgaGlyph(look.character);
    const bool lineGraphics = look.character >= kFirstLineGraphics && look.character <= kLastLineGraphics;
    const CursorLines cursor = cursorLines(look.cursor);
    // Row 2, column 3 starts at 1 * 16 * 720 + 2 * 9 = 11538.
    std::uint8_t* out = pixels_.data() + (row - 1) * kCellHeight * kWidth + (column - 1) * kCellWidth;
    for (int y = 0; y < kCellHeight; ++y, out += kWidth) {
        const std::uint8_t bits = glyph[static_cast<std::size_t>(y)];
        const bool underCursor = y >= cursor.first && y <= cursor.last;
        const std::uint8_t inked = underCursor ? std::uint8_t {0xFF} : bits;
        for (int x = 0; x < 8; ++x) {
            out[x] = (inked & (0x80 >> x)) != 0 ? look.foreground : look.background;
        }
        // Tests the glyph's own bits rather than inked, so the cursor never spreads into the ninth
        // column.
        out[8] = lineGraphics && (bits & 0x01) != 0 ? look.foreground : look.background;
    }
}

}  // namespace torvo
