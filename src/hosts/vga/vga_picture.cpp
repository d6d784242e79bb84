/*
 * Turns the text screen into a picture of palette indices, one byte a pixel, repainting only cells
 * whose look changed. update compares each cell with the look painted last, has paintCell draw
 * those that differ and gives the rectangle around them, or nothing. The free functions at the end
 * keep no state: two derive the cursor's blink from the time since it appeared, one places the
 * scaled picture in an area.
 */
#include "hosts/vga/vga_picture.hpp"

#include <algorithm>

#include "hosts/vga/vga_font.hpp"

namespace torvo {

namespace {

constexpr std::uint8_t kFirstLineGraphics = 0xC0;
constexpr std::uint8_t kLastLineGraphics = 0xDF;
// The first pixel row of the cursor in its cell: the VGA's underline is
// the cell's two last rows, the insert cursor its lower half.
constexpr int kUnderlineTop = 14;
constexpr int kHalfBlockTop = 8;

// A hidden cursor starts just below the cell, so paintCell's test against this row never holds for
// it.
int cursorTop(CursorShape cursor) {
    switch (cursor) {
    case CursorShape::Underline: return kUnderlineTop;
    case CursorShape::HalfBlock: return kHalfBlockTop;
    case CursorShape::Hidden: break;
    }
    return VgaPicture::kCellHeight;
}

// The palette has 16 colours; a colour number is kept inside it so that a
// host can index the palette with any pixel.
std::uint8_t paletteIndex(std::uint8_t color) { return static_cast<std::uint8_t>(color & 0x0F); }

}  // namespace

std::optional<PixelRect> VgaPicture::update(const Screen& screen, CursorShape cursor, bool cursorVisible) {
    const CursorShape shownCursor = cursorVisible ? cursor : CursorShape::Hidden;
    const int cursorRow = screen.cursorRow();
    // A cursor column past the last one is drawn in the last cell instead of vanishing.
    const int cursorColumn = std::min(screen.cursorColumn(), Screen::kColumns);

    repainted_.clear();
    // The bounds start inverted, so the first repainted cell sets all four, and a bottom still 0
    // means nothing changed. Changes in two opposite corners give the whole picture as rectangle,
    // though repainted_ holds just those two cells.
    int top = Screen::kRows + 1;
    int bottom = 0;
    int left = Screen::kColumns + 1;
    int right = 0;
    for (int row = 1; row <= Screen::kRows; ++row) {
        for (int column = 1; column <= Screen::kColumns; ++column) {
            const Cell& cell = screen.cell(row, column);
            const CellLook look {
                .character = cell.character,
                .foreground = paletteIndex(cell.foreground),
                .background = paletteIndex(cell.background),
                .cursor = row == cursorRow && column == cursorColumn ? shownCursor : CursorShape::Hidden,
            };
            const int index = (row - 1) * Screen::kColumns + (column - 1);
            CellLook& shown = shown_[static_cast<std::size_t>(index)];
            // Until a first full pass has run, shown_ describes no painted pixels, so a match must
            // not skip the cell.
            if (painted_ && shown == look) {
                continue;
            }
            shown = look;
            paintCell(row, column, look);
            repainted_.push_back(index);
            top = std::min(top, row);
            bottom = std::max(bottom, row);
            left = std::min(left, column);
            right = std::max(right, column);
        }
    }
    painted_ = true;
    if (bottom == 0) {
        return std::nullopt;
    }
    return PixelRect {
        .x = (left - 1) * kCellWidth,
        .y = (top - 1) * kCellHeight,
        .width = (right - left + 1) * kCellWidth,
        .height = (bottom - top + 1) * kCellHeight,
    };
}

void VgaPicture::paintCell(int row, int column, const CellLook& look) {
    const auto glyph = vgaGlyph(look.character);
    const bool lineGraphics = look.character >= kFirstLineGraphics && look.character <= kLastLineGraphics;
    const int firstCursorRow = cursorTop(look.cursor);
    std::uint8_t* out = pixels_.data() + (row - 1) * kCellHeight * kWidth + (column - 1) * kCellWidth;
    for (int y = 0; y < kCellHeight; ++y, out += kWidth) {
        const std::uint8_t bits = glyph[static_cast<std::size_t>(y)];
        const std::uint8_t inked = y >= firstCursorRow ? std::uint8_t {0xFF} : bits;
        for (int x = 0; x < 8; ++x) {
            out[x] = (inked & (0x80 >> x)) != 0 ? look.foreground : look.background;
        }
        // The font has no bit for the ninth column: line graphics repeat the eighth there so that
        // horizontal lines join the next cell. Testing bits, not inked, keeps the cursor from
        // widening into it.
        out[8] = lineGraphics && (bits & 0x01) != 0 ? look.foreground : look.background;
    }
}

bool cursorBlinkShown(Duration sinceCursorAppeared) {
    if (sinceCursorAppeared < Duration::zero()) {
        return true;
    }
    // After 2.5 half periods the quotient is 2, which is even, so the cursor shows.
    return (sinceCursorAppeared / VgaPicture::kBlinkHalfPeriod) % 2 == 0;
}

Duration nextCursorBlinkToggle(Duration sinceCursorAppeared) {
    if (sinceCursorAppeared < Duration::zero()) {
        return VgaPicture::kBlinkHalfPeriod;
    }
    // The result is strictly later than the time given: 2.5 half periods give 3, and exactly 3
    // give 4.
    return (sinceCursorAppeared / VgaPicture::kBlinkHalfPeriod + 1) * VgaPicture::kBlinkHalfPeriod;
}

PixelRect vgaPlacement(int areaWidth, int areaHeight) {
    // The scale is a whole number, at least 1: an area 100 pixels too narrow gets x = -50, and the
    // picture overhangs equally on both sides.
    const int scale = std::max(1, std::min(areaWidth / VgaPicture::kWidth, areaHeight / VgaPicture::kHeight));
    const int width = VgaPicture::kWidth * scale;
    const int height = VgaPicture::kHeight * scale;
    return PixelRect {.x = (areaWidth - width) / 2, .y = (areaHeight - height) / 2, .width = width, .height = height};
}

}  // namespace torvo
