/*
 * Compares screen cells with expected texts and builds failure messages that show the row at
 * fault. textAt() does the comparing, expectSpans() applies it to a table of spans, and
 * describeRow() adds the row's text and foreground numbers to a mismatch.
 */
#include "support/screen_expect.hpp"

#include <sstream>

#include "console/cp437.hpp"

namespace torvo::testing {

namespace {

std::string describeRow(const Screen& screen, int row) {
    std::ostringstream out;
    out << "row " << row << ": \"" << utf8Of(screen.rowText(row)) << "\"\ncolours:";
    for (int column = 1; column <= Screen::kColumns; ++column) {
        out << ' ' << static_cast<int>(screen.cell(row, column).foreground);
    }
    return out.str();
}

}  // namespace

::testing::AssertionResult textAt(const Screen& screen, int row, int column, std::string_view text,
                                  std::optional<int> color) {
    // The last column used is column + size - 1: on 80 columns, five characters fit at 76 (76 + 5
    // - 1 = 80) but not at 77. Without this test, cells off the screen would be asked for.
    if (row < 1 || row > Screen::kRows || column < 1 || column + static_cast<int>(text.size()) - 1 > Screen::kColumns) {
        return ::testing::AssertionFailure() << "\"" << utf8Of(text) << "\" does not fit at " << row << "," << column;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Cell& cell = screen.cell(row, column + static_cast<int>(i));
        // char may be signed, so a byte such as 0xDB would compare as negative without the cast.
        const auto wanted = static_cast<std::uint8_t>(text[i]);
        // The background must be 0 even when no colour is asked for.
        if (cell.character != wanted || (color && cell.foreground != *color) || cell.background != 0) {
            return ::testing::AssertionFailure()
                   << "expected \"" << utf8Of(text) << "\" at " << row << "," << column
                   << (color ? " in colour " + std::to_string(*color) : std::string {}) << "; mismatch at column "
                   << column + static_cast<int>(i) << " (colour " << static_cast<int>(cell.foreground) << ")\n"
                   << describeRow(screen, row);
        }
    }
    return ::testing::AssertionSuccess();
}

void expectSpans(const Screen& screen, std::initializer_list<Span> spans) {
    expectSpans(screen, Spans(spans.begin(), spans.size()));
}

void expectSpans(const Screen& screen, Spans spans) {
    // EXPECT_TRUE goes on after a mismatch, so one run reports each span that is wrong.
    for (const auto& [row, column, text, color] : spans) EXPECT_TRUE(textAt(screen, row, column, text, color));
}

::testing::AssertionResult blankFrom(const Screen& screen, int row, int column) {
    for (int c = column; c <= Screen::kColumns; ++c) {
        // Only the character counts here; a space on a coloured background passes.
        if (screen.cell(row, c).character != ' ') {
            return ::testing::AssertionFailure() << "row " << row << " is not blank from column " << column << "\n"
                                                 << describeRow(screen, row);
        }
    }
    return ::testing::AssertionSuccess();
}

std::string dump(const Screen& screen) {
    std::string out;
    for (int row = 1; row <= Screen::kRows; ++row) {
        out += (row < 10 ? " " : "") + std::to_string(row) + "|" + utf8Of(screen.rowText(row)) + "|\n";
    }
    return out;
}

}  // namespace torvo::testing
