/*
 * Reads the emulated screen for the tests and turns what it finds into results that gtest can
 * print. Text checks run through inkAt(), which first compares the glyphs and then the colours
 * cell by cell; the shows() overloads repeat it over a table and gather the misses, and the status
 * line and the header bar are checked by the same means. Rows and columns count from 1, and one
 * code point is taken as one column. Apart from reachTitle(), which waits for output, the
 * functions judge the screen as it stands, so a test has to wait for the right moment first.
 */
#include "e2e/support/game_paths.hpp"

#include "vterm/vterm_expect.hpp"

namespace torvo::testing {

::testing::AssertionResult reachTitle(PtyGame& game) {
    if (!game.waitForText(13, 59, "v 1.2")) {
        return ::testing::AssertionFailure() << "no title screen\n" << game.diagnostics();
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult homeStatusLine(const VtermScreen& screen, int marks) {
    // The number comes as printNumber writes it: its sign place, the digits
    // and a blank.
    const std::string number = std::to_string(marks) + " ";
    // The unit moves right with the number: for 0 marks "0 " is two characters and the unit starts
    // at column 29, for 600 marks "600 " is four and it starts at 31.
    const int unitColumn = 27 + static_cast<int>(number.size());
    auto line = shows(screen, {
                                  {2, 1, "T", color::kYellow},
                                  {2, 2, "avarat    ", color::kLightBlue},
                                  {2, 12, "O", color::kYellow},
                                  {2, 13, "hje     ", color::kLightBlue},
                                  {2, 21, "Rahat ", color::kLightBlue},
                                  {2, 27, number, color::kLightBlue},
                                  {2, unitColumn, "mk / 2000 mk", color::kLightBlue},
                              });
    if (!line) return line << "in the status line for " << marks << " marks";
    // The unit text is 12 columns wide, so for 600 marks the rest of the row is checked from
    // column 43 on. Digits left over from a longer number drawn earlier would show up here.
    for (int column = unitColumn + 12; column <= 80; ++column) {
        if (!isBlank(screen, 2, column)) {
            return ::testing::AssertionFailure()
                   << "the status line goes on at column " << column << ": |" << screen.rowText(2) << "|";
        }
    }
    return ::testing::AssertionSuccess();
}

bool editsLineAt(const VtermScreen& screen, int row, int column) {
    // A hidden cursor counts as no line being edited, wherever it stands.
    return screen.cursorVisible() && screen.cursorRow() == row && screen.cursorColumn() == column;
}

::testing::AssertionResult inkAt(const VtermScreen& screen, int row, int column, std::string_view utf8, int color) {
    // The glyphs are compared first, so a colour is only judged on text known to be there.
    if (auto text = textAt(screen, row, column, utf8); !text) return text;
    const std::u32string glyphs = detail::decodeUtf8(utf8);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        if (glyphs[i] == U' ') continue;
        // The index counts decoded code points, not bytes: "Mikä" takes five bytes but four
        // columns.
        const int at = column + static_cast<int>(i);
        const VtermCell cell = screen.cell(row, at);
        // An empty colour is unequal to every number, so a cell without an explicit background
        // fails too, and the message prints it as -1.
        if (cell.foreground != color || cell.background != 0) {
            return ::testing::AssertionFailure()
                   << "row " << row << ", column " << at << " of \"" << utf8 << "\" has colour "
                   << cell.foreground.value_or(-1) << " on " << cell.background.value_or(-1) << ", not " << color
                   << " on 0 (-1: the terminal's default)";
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult shows(const VtermScreen& screen, std::initializer_list<Ink> inks) {
    return shows(screen, std::span<const Ink>(inks.begin(), inks.size()));
}

::testing::AssertionResult shows(const VtermScreen& screen, std::span<const Ink> inks) {
    bool all = true;
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    // The loop goes on after a miss, so one run reports each wrong text, and the screen is dumped
    // once at the end.
    for (const Ink& ink : inks) {
        if (auto shown = inkAt(screen, ink.row, ink.column, ink.text, ink.color); !shown) {
            all = false;
            failure << shown.message() << "\n";
        }
    }
    if (all) return ::testing::AssertionSuccess();
    return failure << screen.dump();
}

::testing::AssertionResult shows(const VtermScreen& screen, Spans spans) {
    bool all = true;
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    for (const Span& span : spans) {
        if (auto shown = inkAt(screen, span.row, span.column, utf8Of(span.text), span.color); !shown) {
            all = false;
            failure << shown.message() << "\n";
        }
    }
    if (all) return ::testing::AssertionSuccess();
    return failure << screen.dump();
}

::testing::AssertionResult blankRows(const VtermScreen& screen, int first, int last) {
    for (int row = first; row <= last; ++row) {
        // The game draws 80 columns; what a wider terminal holds to the right of them is not
        // looked at.
        for (int column = 1; column <= 80; ++column) {
            if (!isBlank(screen, row, column)) {
                return ::testing::AssertionFailure()
                       << "row " << row << " is not blank at column " << column << ": |" << screen.rowText(row) << "|";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult headerBarOn(const VtermScreen& screen, int row) {
    std::string bar;
    // The full block takes three bytes in UTF-8, so the bar is built by appending strings and not
    // by repeating a char.
    for (int i = 0; i < 80; ++i) bar += "█";
    return inkAt(screen, row, 1, bar, color::kLightBlue);
}

bool isBlank(const VtermScreen& screen, int row, int column) {
    const char32_t glyph = screen.glyph(row, column);
    return glyph == 0 || glyph == U' ';
}

std::vector<CellLook> gameArea(const VtermScreen& screen) {
    std::vector<CellLook> cells;
    // Cells are gathered row by row, at most 25 × 80 = 2000 of them. A smaller screen gives a
    // shorter list, which compares unequal to one from a full-sized screen.
    for (int row = 1; row <= 25 && row <= screen.rows(); ++row) {
        for (int column = 1; column <= 80 && column <= screen.columns(); ++column) {
            const VtermCell cell = screen.cell(row, column);
            // A blank looks the same whatever its foreground.
            const bool blank = cell.glyph == 0 || cell.glyph == U' ';
            cells.push_back(
                CellLook {blank ? U' ' : cell.glyph, blank ? std::nullopt : cell.foreground, cell.background});
        }
    }
    return cells;
}

bool screenHolds(const VtermScreen& screen, std::string_view utf8) {
    // Each row is searched by itself, so a text that wraps onto the next row is not found.
    for (int row = 1; row <= screen.rows(); ++row) {
        if (screen.rowText(row).find(utf8) != std::string::npos) return true;
    }
    return false;
}

}  // namespace torvo::testing
