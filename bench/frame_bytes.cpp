/*
 * Prices each frame of a recorded run twice: by the length of what the renderer returns, and by a
 * model that adds up the bytes of escape sequences and glyphs without writing any. The model
 * carries the terminal's cells, cursor and colours from one frame to the next, so frames must be
 * fed in order, and a fresh model pays for a full repaint. Per-run totals can then be added
 * together, run after run.
 */
#include "frame_bytes.hpp"

#include <algorithm>

#include "console/cp437.hpp"
#include "hosts/terminal/renderer.hpp"

namespace torvo::bench {

namespace {

constexpr int kRows = Screen::kRows;
constexpr int kColumns = Screen::kColumns;

std::size_t digits(int value) { return std::to_string(value).size(); }

// ESC [ n X, with a parameter of 1 left out.
std::size_t sequence(int parameter) { return 3 + (parameter == 1 ? 0 : digits(parameter)); }

std::size_t horizontal(int fromColumn, int column) {
    if (fromColumn == column) return 0;
    const std::size_t absolute = sequence(column);  // CHA
    // With the column unknown there is no distance to measure, so only the absolute form is
    // possible.
    if (fromColumn <= 0) return absolute;
    return std::min(absolute, sequence(std::abs(column - fromColumn)));  // CUF or CUB
}

std::size_t move(int fromRow, int fromColumn, int row, int column) {
    // CUP, either parameter left out where it is 1.
    std::size_t best = 3 + (row == 1 ? 0 : digits(row)) + (column == 1 ? 0 : 1 + digits(column));
    if (fromRow <= 0) return best;
    if (fromRow == row) return std::min(best, horizontal(fromColumn, column));
    const int rows = std::abs(row - fromRow);
    best = std::min(best, sequence(rows) + horizontal(fromColumn, column));  // CUD or CUU
    best = std::min(best, sequence(row) + horizontal(fromColumn, column));   // VPA
    // CNL and CPL land in column 1, hence the horizontal part starts there. From row 5 to row 6,
    // column 1, this gives 3 + 0 = 3 bytes, where CUP needs 4.
    best = std::min(best, sequence(rows) + horizontal(1, column));           // CNL or CPL
    return best;
}

bool blank(std::uint8_t character) { return character == 0 || character == ' ' || character == 255; }

bool looksDifferent(const Cell& shown, const Cell& wanted, MinimumBytes::BlankForeground blankForeground) {
    if (shown.character != wanted.character || shown.background != wanted.background) return true;
    // A space going from foreground 7 to 14 on the same background is unchanged under Ignored and
    // changed under Counts.
    return shown.foreground != wanted.foreground &&
           (!blank(wanted.character) || blankForeground == MinimumBytes::BlankForeground::Counts);
}

std::size_t glyphBytes(std::uint8_t character) {
    std::string bytes;
    appendUtf8(bytes, glyphOf(character));
    return bytes.size();
}

}  // namespace

std::size_t MinimumBytes::frame(const Screen& screen, CursorShape cursor) {
    Terminal& shown = terminal_;
    std::size_t bytes = 0;
    if (cursor == CursorShape::Hidden && shown.visible != 0) {
        bytes += 6;
        shown.visible = 0;
    }
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            const Cell& wanted = screen.cell(row, column);
            Cell& cell = shown.cells[static_cast<std::size_t>((row - 1) * kColumns + (column - 1))];
            if (shown.known && !looksDifferent(cell, wanted, blankForeground_)) continue;
            if (shown.row != row || shown.column != column) {
                // After the last cell of a row the tracked column is kColumns + 1, which is no
                // real position, so distances are measured from kColumns.
                bytes += move(shown.row, std::min(shown.column, kColumns), row, column);
            }
            const bool inkMatters = !blank(wanted.character) || blankForeground_ == BlankForeground::Counts;
            const bool foregroundChanges = inkMatters && shown.foreground != wanted.foreground;
            const bool backgroundChanges = shown.background != wanted.background;
            if (foregroundChanges || backgroundChanges) {
                // ESC, [ and m, then two digits of foreground, two or three of background, and a
                // semicolon between them: ESC [ 31;44 m is 3 + 2 + 2 + 1 = 8.
                bytes += 3;
                if (foregroundChanges) bytes += 2;
                if (backgroundChanges) bytes += wanted.background < 8 ? 2 : 3;
                if (foregroundChanges && backgroundChanges) bytes += 1;
                // A blank whose foreground was not sent leaves the terminal's colour as it was, so
                // the next inked cell still pays for its own.
                if (foregroundChanges) shown.foreground = wanted.foreground;
                shown.background = wanted.background;
            }
            bytes += glyphBytes(wanted.character);
            cell = wanted;
            shown.row = row;
            shown.column = column + 1;
        }
    }
    // Set only after the whole screen is painted, since until then the stored cells are defaults
    // and must not cause a skip.
    shown.known = true;
    if (cursor != CursorShape::Hidden) {
        const int row = screen.cursorRow();
        const int column = std::min(screen.cursorColumn(), kColumns);
        if (shown.row != row || shown.column != column) {
            bytes += move(shown.row, std::min(shown.column, kColumns), row, column);
            shown.row = row;
            shown.column = column;
        }
        // Hiding the cursor leaves the stored shape alone, so showing it again in the same shape
        // costs only the 6 bytes for visibility.
        if (shown.shape != static_cast<int>(cursor)) {
            bytes += 5;
            shown.shape = static_cast<int>(cursor);
        }
        if (shown.visible != 1) {
            bytes += 6;
            shown.visible = 1;
        }
    }
    return bytes;
}

FrameBytes& FrameBytes::operator+=(const FrameBytes& other) {
    // The renderer can go below the minimum, and these are unsigned, so the inner min turns a
    // negative excess into 0 instead of a huge number. On a tie the earlier frame stays.
    if (other.worstRendered - std::min(other.worstRendered, other.worstMinimum) >
        worstRendered - std::min(worstRendered, worstMinimum)) {
        // Must run before frames grows: with 10 frames already counted, the other run's index 3
        // becomes 13.
        worstIndex = frames + other.worstIndex;
        worstRendered = other.worstRendered;
        worstMinimum = other.worstMinimum;
    }
    frames += other.frames;
    rendered += other.rendered;
    minimum += other.minimum;
    minimumWithBlanks += other.minimumWithBlanks;
    firstRendered += other.firstRendered;
    firstMinimum += other.firstMinimum;
    return *this;
}

FrameBytes countFrameBytes(const std::vector<testing::ScriptedHost::Frame>& frames) {
    FrameBytes count;
    Renderer renderer;
    MinimumBytes minimum;
    MinimumBytes minimumWithBlanks(MinimumBytes::BlankForeground::Counts);
    for (const auto& frame : frames) {
        const std::size_t rendered = renderer.render(frame.screen, frame.cursor).size();
        const std::size_t least = minimum.frame(frame.screen, frame.cursor);
        count.minimumWithBlanks += minimumWithBlanks.frame(frame.screen, frame.cursor);
        if (count.frames == 0) {
            count.firstRendered = rendered;
            count.firstMinimum = least;
        }
        if (rendered - std::min(rendered, least) >
            count.worstRendered - std::min(count.worstRendered, count.worstMinimum)) {
            // The counter has not been raised yet, so it is this frame's zero-based index.
            count.worstIndex = count.frames;
            count.worstRendered = rendered;
            count.worstMinimum = least;
        }
        ++count.frames;
        count.rendered += rendered;
        count.minimum += least;
    }
    return count;
}

}  // namespace torvo::bench
