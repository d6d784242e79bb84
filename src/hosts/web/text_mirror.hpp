#pragma once

// The page's copy of the screen's text for screen readers: what it must
// change to follow the screen, as a pure comparison of the screen with
// the copy it made last, so that it can be checked without a browser. The
// page shows the rows in a live region whose additions screen readers say.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "console/screen.hpp"

namespace torvo {

// Whether a row holds words for a screen reader to say: the bars and the
// logos drawn in block glyphs are pictures, and blanks are nothing.
inline bool readableRow(std::string_view row) {
    return std::any_of(row.begin(), row.end(), [](char byte) {
        const auto code = static_cast<std::uint8_t>(byte);
        // The shades, the half and the full blocks.
        const bool picture = (code >= 0xB0 && code <= 0xB2) || (code >= 0xDB && code <= 0xDF);
        return !picture && byte != ' ';
    });
}

class TextMirror {
public:
    // The changes since the last call, in order, to `changes` (the page's
    // mirror, or a test's record); editingLine tells whether the screen
    // has a line being typed into (the cursor shows).
    //   changes.scrolled(rows): rows 1-24 moved up by so many rows, their
    //     text with them; the rows that came in at the bottom are blank.
    //   changes.rowChanged(row, text, said): a row's new text in code page
    //     437, its trailing blanks cut; said when the game wrote it, not
    //     when it is the line being typed into (screen readers echo the keys
    //     themselves) or holds nothing to read.
    template <typename Changes>
    void follow(const Screen& screen, bool editingLine, Changes& changes);

private:
    // Moves the rows as the screen scrolled since; gives by how many rows.
    int followScroll(const Screen& screen);

    std::array<std::string, Screen::kRows> rows_ {};
    std::uint64_t scrollCount_ = 0;
    // Whether the screen followed last edited a line, and its cursor's row.
    bool editing_ = false;
    int cursorRow_ = 1;
};

inline int TextMirror::followScroll(const Screen& screen) {
    const std::uint64_t scrolled = screen.scrollCount() - scrollCount_;
    scrollCount_ = screen.scrollCount();
    if (scrolled == 0) return 0;
    const auto rows = static_cast<std::size_t>(std::min<std::uint64_t>(scrolled, Screen::kScrollBottom));
    for (std::size_t row = 0; row < Screen::kScrollBottom; ++row) {
        const std::size_t from = row + rows;
        rows_[row] = from < Screen::kScrollBottom ? std::move(rows_[from]) : std::string {};
    }
    return static_cast<int>(rows);
}

template <typename Changes>
void TextMirror::follow(const Screen& screen, bool editingLine, Changes& changes) {
    // Rows that scrolled move as they moved on the screen, so that a screen
    // reader hears the rows that came in and not again those that only
    // moved.
    if (const int scrolled = followScroll(screen); scrolled > 0) changes.scrolled(scrolled);
    // Typing changes the rows from where the cursor stood to where it
    // stands, one row further at most when the line runs on.
    const int cursorRow = screen.cursorRow();
    const bool typing = editingLine && editing_ && std::abs(cursorRow - cursorRow_) <= 1;
    const int typedFirst = std::min(cursorRow, cursorRow_);
    const int typedLast = std::max(cursorRow, cursorRow_);
    for (int row = 1; row <= Screen::kRows; ++row) {
        std::string& shown = rows_[static_cast<std::size_t>(row - 1)];
        std::string line = screen.rowText(row);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        if (line == shown) continue;
        shown = std::move(line);
        const bool typed = typing && row >= typedFirst && row <= typedLast;
        changes.rowChanged(row, std::string_view(shown), !typed && readableRow(shown));
    }
    editing_ = editingLine;
    cursorRow_ = cursorRow;
}

}  // namespace torvo
