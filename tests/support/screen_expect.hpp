#pragma once

// Cell-by-cell checks of a screen: a text at a row and column, in one
// colour, on black. Texts are code-page-437 bytes ("Mitä"_cp); failures
// print the row as UTF-8.

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "console/cp437.hpp"
#include "console/screen.hpp"
#include "support/screen_spans.hpp"

namespace torvo::testing {

// The text stands at row, column; with a colour, every character of it has
// that foreground on black.
::testing::AssertionResult textAt(const Screen& screen, int row, int column, std::string_view text,
                                  std::optional<int> color = std::nullopt);
// Every span stands on the screen as textAt() checks it.
void expectSpans(const Screen& screen, std::initializer_list<Span> spans);
void expectSpans(const Screen& screen, Spans spans);
// Every cell of the row from the column on is a blank.
::testing::AssertionResult blankFrom(const Screen& screen, int row, int column = 1);
// The whole screen as UTF-8 rows, for failure messages.
std::string dump(const Screen& screen);

// The header bar on row 1: 80 full blocks.
inline const std::string kHeaderBar(Screen::kColumns, "█"_cp[0]);

}  // namespace torvo::testing
