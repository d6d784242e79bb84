/*
 * Checks that a text screen is painted as the pixels of a VGA text mode, and that later updates
 * repaint no more than they must. A test writes to a Screen, hands it to VgaPicture::update with
 * the cursor's shape and blink state, and reads colour numbers back with pixel. The first tests
 * paint a new picture each time and look at glyphs, palette and cursor. The VgaDamage tests keep
 * one picture over several updates and compare it with a freshly painted one, so a change that was
 * missed shows up as a differing pixel.
 */
#include "hosts/common/vga/vga_picture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "console/colors.hpp"

namespace torvo {

// Rectangles as the test's failures print them.
void PrintTo(const PixelRect& rect, std::ostream* out) {
    *out << rect.width << "×" << rect.height << " at " << rect.x << "," << rect.y;
}

namespace {

using namespace std::chrono_literals;

// Screen rows and columns count from 1 and pixels from 0, hence the "- 1" wherever a cell is
// turned into pixels. The cell at row 25, column 80 ends at x 719, y 399.
constexpr int kCellWidth = VgaPicture::kCellWidth;
constexpr int kCellHeight = VgaPicture::kCellHeight;

// The pixel rows of a cell as a picture shows them: '#' foreground, '.'
// background, nine columns each.
std::array<std::string, kCellHeight> cellPixels(const VgaPicture& picture, int row, int column) {
    std::array<std::string, kCellHeight> rows;
    for (int y = 0; y < kCellHeight; ++y) {
        for (int x = 0; x < kCellWidth; ++x) {
            const std::uint8_t index = picture.pixel((column - 1) * kCellWidth + x, (row - 1) * kCellHeight + y);
            // Any colour but black counts as ink, so this shows the shape only; onlyColors checks
            // the colour.
            rows[static_cast<std::size_t>(y)] += index == color::kBlack ? '.' : '#';
        }
    }
    return rows;
}

// Every pixel of the cell is either the background (black) or the colour.
::testing::AssertionResult onlyColors(const VgaPicture& picture, int row, int column, int color) {
    for (int y = 0; y < kCellHeight; ++y) {
        for (int x = 0; x < kCellWidth; ++x) {
            const int index = picture.pixel((column - 1) * kCellWidth + x, (row - 1) * kCellHeight + y);
            // The parameter does not hide the namespace color here, because a name before "::" is
            // looked up among namespaces and types only.
            if (index != color::kBlack && index != color) {
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << " has colour " << index;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// A glyph, the cell it is written to and the ink expected there. The cells are spread over the
// screen, corners included, so a wrong offset for row or column shows too.
struct GlyphCase {
    const char* name;
    std::uint8_t character;
    int row;
    int column;
    // The glyph's 16 bytes as the font file holds them.
    std::array<std::uint8_t, 16> fontBytes;
    // Bit r set: pixel column 8 of pixel row r is ink.
    std::uint16_t ninthColumn;
};

// clang-format off
const GlyphCase kGlyphCases[] = {
    {"A", 0x41, 1, 1,
     {0x00, 0x00, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0xC6, 0x00, 0x00, 0x00, 0x00}, 0x0000},
    {"a umlaut", 0x84, 4, 17,
     {0x00, 0x00, 0xCC, 0x00, 0x00, 0x78, 0x0C, 0x7C, 0xCC, 0xCC, 0xCC, 0x76, 0x00, 0x00, 0x00, 0x00}, 0x0000},
    {"full block", 0xDB, 25, 80,
     {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0xFFFF},
    {"upper half block", 0xDF, 12, 40,
     {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, 0x007F},
    {"lower half block", 0xDC, 12, 41,
     {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0xFF80},
    {"blank", 0x20, 2, 2,
     {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, 0x0000},
    {"corner up and right, first of the line graphics", 0xC0, 20, 3,
     {0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x1F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, 0x0080},
    {"dark shade, just before the line graphics", 0xB2, 20, 5,
     {0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77}, 0x0000},
};
// clang-format on

TEST(VgaPicture, CellsShowTheFontsGlyphsWithTheNinthColumnOfLineGraphics) {
    for (const GlyphCase& glyph : kGlyphCases) {
        SCOPED_TRACE(glyph.name);
        Screen screen;
        screen.setForeground(color::kYellow);
        screen.moveCursor(glyph.row, glyph.column);
        screen.writeCharacter(glyph.character);
        VgaPicture picture;
        // Without a cursor the cell holds the glyph alone.
        picture.update(screen, CursorShape::Hidden, true);

        std::array<std::string, kCellHeight> expected;
        for (int y = 0; y < kCellHeight; ++y) {
            for (int x = 0; x < 8; ++x) {
                // The shift binds tighter than the &, and bit 7 is the leftmost pixel: 0x38 in the
                // A gives "..###...".
                expected[static_cast<std::size_t>(y)] +=
                    (glyph.fontBytes[static_cast<std::size_t>(y)] << x & 0x80) != 0 ? '#' : '.';
            }
            // The ninth column has no bits in the font. Row 7 of the corner 0xC0 is 0x1F with bit
            // 7 set here, so it reads "...######" and the line reaches the next cell. Dark shade
            // has ink in its eighth column too, but its ninth stays blank.
            expected[static_cast<std::size_t>(y)] += (glyph.ninthColumn >> y & 1) != 0 ? '#' : '.';
        }
        EXPECT_EQ(cellPixels(picture, glyph.row, glyph.column), expected);
        // The comparison above cannot tell one colour from another, so the ink's colour is checked
        // apart.
        EXPECT_TRUE(onlyColors(picture, glyph.row, glyph.column, color::kYellow));
    }
}

TEST(VgaPicture, CellsStandAtNinePixelsByRowsOfSixteen) {
    Screen screen;
    screen.moveCursor(7, 33);
    screen.writeCharacter(0xDB);
    VgaPicture picture;
    picture.update(screen, CursorShape::Hidden, true);
    // The full block fills x 288-296, y 96-111 and nothing beyond.
    EXPECT_EQ(picture.pixel(288, 96), color::kLightGrey);
    // The far corner lies in the ninth column, at 288 + 8, so this also needs the block's ninth
    // column to be filled.
    EXPECT_EQ(picture.pixel(296, 111), color::kLightGrey);
    EXPECT_EQ(picture.pixel(287, 96), color::kBlack);
    EXPECT_EQ(picture.pixel(297, 96), color::kBlack);
    EXPECT_EQ(picture.pixel(288, 95), color::kBlack);
    EXPECT_EQ(picture.pixel(288, 112), color::kBlack);
}

TEST(VgaPicture, EveryColourNumberPaintsItsPaletteEntry) {
    // clang-format off
    constexpr std::array<std::uint32_t, 16> kVgaTextPalette {
        0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
        0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
    };
    // clang-format on
    EXPECT_EQ(VgaPicture::kPalette, kVgaTextPalette);

    Screen screen;
    for (int color = 0; color < 16; ++color) {
        screen.setForeground(color);
        // Writing moves the cursor on, so colour n lands in column n + 1 of the first row.
        screen.writeCharacter(0xDB);
    }
    VgaPicture picture;
    picture.update(screen, CursorShape::Hidden, true);
    for (int color = 0; color < 16; ++color) {
        // The middle of each cell: colour 3 is read at x 31, y 8.
        EXPECT_EQ(picture.pixel(color * kCellWidth + 4, 8), color) << "colour " << color;
    }
}

// A cursor and the pixel rows it has to cover, both ends included. Where none is drawn the rows
// are set to kCellHeight, which no pixel row reaches.
struct CursorCase {
    const char* name;
    CursorShape shape;
    bool shown;
    int firstRow;  // kCellHeight: no cursor
    int lastRow;
};

// clang-format off
const CursorCase kCursorCases[] = {
    // The VGA BIOS's underline: scan lines 13 and 14, the last line left
    // to the cell.
    {"underline", CursorShape::Underline, true, 13, 14},
    {"half block", CursorShape::HalfBlock, true, 8, 15},
    {"underline in its hidden half", CursorShape::Underline, false, kCellHeight, kCellHeight},
    {"half block in its hidden half", CursorShape::HalfBlock, false, kCellHeight, kCellHeight},
    {"no cursor", CursorShape::Hidden, true, kCellHeight, kCellHeight},
};
// clang-format on

TEST(VgaPicture, CursorCoversItsRowsInTheColourOfTheCellUnderIt) {
    for (const CursorCase& cursor : kCursorCases) {
        SCOPED_TRACE(cursor.name);
        // A line-graphics glyph under the cursor: the cursor covers the 8
        // glyph columns, and the ninth keeps following the glyph.
        Screen screen;
        screen.moveCursor(10, 20);
        screen.setForeground(color::kLightGreen);
        screen.writeCharacter(0xDF);
        // Writing moved the cursor one column on; it has to stand on the glyph again.
        screen.moveCursor(10, 20);
        // The pen now differs from the cell's colour, so a cursor painted with the pen's red would
        // fail the colour check below.
        screen.setForeground(color::kRed);
        VgaPicture picture;
        picture.update(screen, cursor.shape, cursor.shown);

        std::array<std::string, kCellHeight> expected;
        for (int y = 0; y < kCellHeight; ++y) {
            // The upper half block has ink in rows 0 to 6, in all nine columns.
            const bool glyphInk = y < 7;
            const bool underCursor = y >= cursor.firstRow && y <= cursor.lastRow;
            // The cursor adds ink to the first eight columns only. Row 13 under the underline
            // reads "########.", while row 0 of the glyph is nine '#'.
            expected[static_cast<std::size_t>(y)] =
                std::string(8, glyphInk || underCursor ? '#' : '.') + (glyphInk ? '#' : '.');
        }
        EXPECT_EQ(cellPixels(picture, 10, 20), expected);
        EXPECT_TRUE(onlyColors(picture, 10, 20, color::kLightGreen));
    }
}

TEST(VgaPicture, CursorParkedPastTheRowShowsOnColumnEighty) {
    Screen screen;
    screen.moveCursor(3, 1);
    screen.writeCharacters(std::string(Screen::kColumns, 'x'));
    // The 80 characters filled the row and left the cursor past its end; the test means nothing
    // unless it is parked there.
    ASSERT_EQ(screen.cursorColumn(), Screen::kLineFullColumn);
    VgaPicture hidden;
    hidden.update(screen, CursorShape::Hidden, true);
    VgaPicture shown;
    shown.update(screen, CursorShape::Underline, true);

    std::array<std::string, kCellHeight> withCursor = cellPixels(hidden, 3, 80);
    // Only the underline's two rows change, and the ninth column keeps what the glyph has.
    withCursor[13].replace(0, 8, 8, '#');
    withCursor[14].replace(0, 8, 8, '#');
    EXPECT_EQ(cellPixels(shown, 3, 80), withCursor);
    // The cursor must not show at the start of the next row either.
    EXPECT_EQ(cellPixels(shown, 4, 1), cellPixels(hidden, 4, 1));
}

// A picture brought up to date step by step, beside the screen it follows.
class VgaDamage : public ::testing::Test {
protected:
    void SetUp() override {
        screen_.writeText("Tervetuloa pankkiin");
        screen_.moveCursor(12, 1);
        screen_.writeCharacters(std::string(Screen::kColumns, static_cast<char>(0xDB)));
        screen_.moveCursor(24, 10);
        // The first update has nothing to build on and reports the whole picture. The parentheses
        // keep the macro from splitting the braces at their commas.
        ASSERT_EQ(picture_.update(screen_, CursorShape::Underline, true),
                  (PixelRect {0, 0, VgaPicture::kWidth, VgaPicture::kHeight}));
        // The pixels as they stood after the last update, for the checks in update().
        before_.assign(picture_.pixels(), picture_.pixels() + VgaPicture::kWidth * VgaPicture::kHeight);
    }

    // The rectangle the update reports, after checking that no pixel
    // outside it or outside the cells it names as repainted changed, and
    // that the picture equals one painted afresh.
    std::optional<PixelRect> update(CursorShape cursor, bool shown) {
        const std::optional<PixelRect> damage = picture_.update(screen_, cursor, shown);
        // With no damage the rectangle is empty, so no pixel counts as inside and every one has to
        // be unchanged.
        const PixelRect rect = damage.value_or(PixelRect {});
        const std::vector<int>& repainted = picture_.repaintedCells();
        VgaPicture fresh;
        fresh.update(screen_, cursor, shown);
        for (int y = 0; y < VgaPicture::kHeight; ++y) {
            for (int x = 0; x < VgaPicture::kWidth; ++x) {
                const bool inside = x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
                // The cell's number counts from 0 along the rows: x 290, y 100 is row 7, column
                // 33, which is 6 × 80 + 32 = 512.
                const int cell = y / kCellHeight * Screen::kColumns + x / kCellWidth;
                const bool inRepainted = std::find(repainted.begin(), repainted.end(), cell) != repainted.end();
                const std::size_t at = static_cast<std::size_t>(y * VgaPicture::kWidth + x);
                EXPECT_EQ(picture_.pixel(x, y), fresh.pixel(x, y)) << x << "," << y;
                // A pixel inside the rectangle must stay as it was too, unless its cell is among
                // those repainted.
                if (!inside || !inRepainted) {
                    EXPECT_EQ(picture_.pixel(x, y), before_[at]) << "outside the damage at " << x << "," << y;
                }
                // Stops at the first wrong pixel, or one fault could print a message for each of
                // the picture's pixels.
                if (::testing::Test::HasFailure()) {
                    return damage;
                }
            }
        }
        // The new starting point, so a test can call update() several times in a row.
        before_.assign(picture_.pixels(), picture_.pixels() + VgaPicture::kWidth * VgaPicture::kHeight);
        return damage;
    }

    static PixelRect cellRect(int row, int column) {
        return {(column - 1) * kCellWidth, (row - 1) * kCellHeight, kCellWidth, kCellHeight};
    }

    Screen screen_;
    VgaPicture picture_;
    std::vector<std::uint8_t> before_;
};

TEST_F(VgaDamage, NothingChangedPaintsNothing) { EXPECT_EQ(update(CursorShape::Underline, true), std::nullopt); }

TEST_F(VgaDamage, OneCharacterRepaintsOnlyItsCell) {
    screen_.moveCursor(7, 33);
    screen_.writeCharacter('x');
    // Back where SetUp left it; otherwise the cursor's old and new cells would be damaged as well.
    // Only the screen's state at the update counts, not the moves in between.
    screen_.moveCursor(24, 10);
    EXPECT_EQ(update(CursorShape::Underline, true), cellRect(7, 33));
}

TEST_F(VgaDamage, AColourChangeOfTheSameGlyphRepaintsItsCell) {
    screen_.moveCursor(12, 5);
    // Row 12 is full of blocks already, so only the colour differs after the write.
    screen_.setForeground(color::kLightBlue);
    screen_.writeCharacter(0xDB);
    screen_.moveCursor(24, 10);
    EXPECT_EQ(update(CursorShape::Underline, true), cellRect(12, 5));
}

// Each step starts from the one before. The cursor is removed while the half block shows, since
// removing it in the hidden half would change no pixel.
TEST_F(VgaDamage, TheCursorsBlinkAndShapeRepaintItsCell) {
    EXPECT_EQ(update(CursorShape::Underline, false), cellRect(24, 10));
    EXPECT_EQ(update(CursorShape::Underline, true), cellRect(24, 10));
    EXPECT_EQ(update(CursorShape::HalfBlock, true), cellRect(24, 10));
    EXPECT_EQ(update(CursorShape::Hidden, true), cellRect(24, 10));
}

TEST_F(VgaDamage, AMovedCursorRepaintsBothCellsAndWhatLiesBetween) {
    screen_.moveCursor(20, 70);
    // The smallest rectangle around cells (24, 10) and (20, 70): columns 10 to 70 are 61 cells
    // from x 81, and rows 20 to 24 are 5 cells from y 304.
    EXPECT_EQ(update(CursorShape::Underline, true), (PixelRect {9 * 9, 16 * 19, 61 * 9, 5 * 16}));
    // Of the rectangle, only the two cells were painted anew.
    EXPECT_EQ(picture_.repaintedCells(), (std::vector<int> {19 * 80 + 69, 23 * 80 + 9}));
}

}  // namespace
}  // namespace torvo
