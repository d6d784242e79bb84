#pragma once

// GoogleTest checks on what a VtermScreen shows: a UTF-8 text at a row and
// column, optionally in one foreground colour on black. Kept apart from
// vterm_screen.hpp so that the emulator wrapper needs no test framework.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "vterm/vterm_screen.hpp"

namespace torvo::testing {

namespace detail {

inline std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 4;
        char32_t codePoint = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
            codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        out.push_back(codePoint);
        i += length;
    }
    return out;
}

}  // namespace detail

// The text stands at row, column (empty cells count as blanks); with a
// colour, each of its cells has that indexed foreground on indexed black.
inline ::testing::AssertionResult textAt(const VtermScreen& screen, int row, int column, std::string_view utf8,
                                         std::optional<int> color = std::nullopt) {
    const std::u32string expected = detail::decodeUtf8(utf8);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const int at = column + static_cast<int>(i);
        if (row < 1 || row > screen.rows() || at < 1 || at > screen.columns()) {
            return ::testing::AssertionFailure()
                   << "\"" << utf8 << "\" runs off the screen at row " << row << ", column " << at;
        }
        const VtermCell cell = screen.cell(row, at);
        const char32_t glyph = cell.glyph == 0 ? U' ' : cell.glyph;
        if (glyph != expected[i]) {
            // An AssertionResult streams each piece on its own, so std::hex
            // must act inside one stream of our own.
            std::ostringstream message;
            message << "row " << row << ", column " << at << " holds U+" << std::hex << static_cast<unsigned>(glyph)
                    << " where \"" << utf8 << "\" at column " << std::dec << column << " needs U+" << std::hex
                    << static_cast<unsigned>(expected[i]) << std::dec << "\nrow " << row << ": |" << screen.rowText(row)
                    << "|";
            return ::testing::AssertionFailure() << message.str();
        }
        if (color && (cell.foreground != color || cell.background != 0)) {
            return ::testing::AssertionFailure()
                   << "row " << row << ", column " << at << " has colour " << cell.foreground.value_or(-1) << " on "
                   << cell.background.value_or(-1) << " where \"" << utf8 << "\" needs " << *color
                   << " on 0 (-1: the terminal's default)";
        }
    }
    return ::testing::AssertionSuccess();
}

// The cursor stands at row, column.
inline ::testing::AssertionResult cursorAt(const VtermScreen& screen, int row, int column) {
    if (screen.cursorRow() == row && screen.cursorColumn() == column) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the cursor stands at row " << screen.cursorRow() << ", column "
                                         << screen.cursorColumn() << ", not at row " << row << ", column " << column;
}

}  // namespace torvo::testing
