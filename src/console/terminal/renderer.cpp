#include "console/terminal/renderer.hpp"

#include <algorithm>
#include <cassert>

#include "console/cp437.hpp"

namespace torvo {

namespace {

constexpr int kColumns = Screen::kColumns;
constexpr int kRows = Screen::kRows;

// Rewriting unchanged cells to reach the next changed one is only weighed
// against a cursor move for gaps this short; a longer gap never pays.
constexpr int kLongestRewrittenGap = 6;

constexpr int cellIndex(int row, int column) { return (row - 1) * kColumns + (column - 1); }

// CSI with one parameter; a parameter of 1 is left out, as every terminal
// takes it for the default.
std::string csi(int parameter, char final) {
    std::string sequence = "\x1b[";
    if (parameter != 1) sequence += std::to_string(parameter);
    sequence += final;
    return sequence;
}

std::string cursorPosition(int row, int column) {
    if (column == 1) return row == 1 ? std::string("\x1b[H") : "\x1b[" + std::to_string(row) + "H";
    return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

// The shortest way along the current row; from an unknown column only the
// absolute move is left.
std::string horizontalMove(int fromColumn, int column) {
    if (fromColumn == column) return {};
    std::string best = csi(column, 'G');
    if (fromColumn > 0) {
        std::string relative = column > fromColumn ? csi(column - fromColumn, 'C') : csi(fromColumn - column, 'D');
        if (relative.size() < best.size()) best = std::move(relative);
    }
    return best;
}

std::string cheapestMove(int fromRow, int fromColumn, int row, int column) {
    std::string best = cursorPosition(row, column);
    const auto consider = [&best](std::string candidate) {
        if (candidate.size() < best.size()) best = std::move(candidate);
    };
    if (fromRow == row) {
        consider(horizontalMove(fromColumn, column));
    } else if (fromRow > 0) {
        // Vertical moves keep the column; the line moves go to column 1. None
        // of them scrolls, even at the edge of the terminal.
        const std::string vertical = row > fromRow ? csi(row - fromRow, 'B') : csi(fromRow - row, 'A');
        consider(vertical + horizontalMove(fromColumn, column));
        consider(csi(row, 'd') + horizontalMove(fromColumn, column));
        const std::string toLineStart = row > fromRow ? csi(row - fromRow, 'E') : csi(fromRow - row, 'F');
        consider(toLineStart + horizontalMove(1, column));
    }
    return best;
}

// The game numbers its colours as the old text screens did, blue first
// (1 blue, 4 red, 6 brown); the terminal's SGR colours run red first
// (31 red, 33 yellow-brown, 34 blue).
int terminalColor(int gameColor) {
    constexpr int kTerminalColor[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return kTerminalColor[gameColor % 8];
}
int foregroundParameter(int color) { return (color < 8 ? 30 : 90) + terminalColor(color); }
int backgroundParameter(int color) { return (color < 8 ? 40 : 100) + terminalColor(color); }

std::string colorChange(int fromForeground, int fromBackground, int foreground, int background) {
    std::string parameters;
    if (fromForeground != foreground) parameters = std::to_string(foregroundParameter(foreground));
    if (fromBackground != background) {
        if (!parameters.empty()) parameters += ';';
        parameters += std::to_string(backgroundParameter(background));
    }
    if (parameters.empty()) return {};
    return "\x1b[" + parameters + "m";
}

void appendGlyph(std::string& out, std::uint8_t character) { appendUtf8(out, glyphOf(character)); }

}  // namespace

void Renderer::forget() {
    shown_ = Shown {};
    fresh_ = true;
    cursorVisible_.reset();
    cursorShape_.reset();
}

void Renderer::moveTo(Shown& shown, int row, int column, std::string& out) {
    out += cheapestMove(shown.row, shown.column, row, column);
    shown.row = row;
    shown.column = column;
}

namespace {

// A blank shows no ink, so its foreground colour cannot be seen: a blank
// that only changed its foreground (as clearing and scrolling leave them,
// in whatever colour was current) needs no repaint.
bool looksTheSame(const Cell& shown, const Cell& wanted) {
    if (shown.character != wanted.character || shown.background != wanted.background) return false;
    const bool blank = wanted.character == ' ' || wanted.character == 0 || wanted.character == 255;
    return blank || shown.foreground == wanted.foreground;
}

}  // namespace

void Renderer::paint(Shown& shown, const Screen& screen, std::string& out) {
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            const Cell& wanted = screen.cell(row, column);
            ShownCell& cell = shown.cells[cellIndex(row, column)];
            if (cell.known && looksTheSame(cell.cell, wanted)) continue;

            const std::string move = cheapestMove(shown.row, shown.column, row, column);
            const std::string color =
                colorChange(shown.foreground, shown.background, wanted.foreground, wanted.background);
            // The cells between the cursor and this one are unchanged; writing
            // them again may cost less than moving over them.
            if (!move.empty() && shown.row == row && shown.column > 0 && shown.column < column &&
                column - shown.column <= kLongestRewrittenGap) {
                std::string through;
                int foreground = shown.foreground;
                int background = shown.background;
                for (int between = shown.column; between < column; ++between) {
                    const Cell& same = screen.cell(row, between);
                    through += colorChange(foreground, background, same.foreground, same.background);
                    foreground = same.foreground;
                    background = same.background;
                    appendGlyph(through, same.character);
                }
                const std::string colorAfter =
                    colorChange(foreground, background, wanted.foreground, wanted.background);
                if (through.size() + colorAfter.size() < move.size() + color.size()) {
                    out += through;
                    out += colorAfter;
                    shown.foreground = wanted.foreground;
                    shown.background = wanted.background;
                    shown.column = column;
                }
            }
            if (shown.row != row || shown.column != column) {
                out += move;
                shown.row = row;
                shown.column = column;
            }
            out += colorChange(shown.foreground, shown.background, wanted.foreground, wanted.background);
            shown.foreground = wanted.foreground;
            shown.background = wanted.background;
            appendGlyph(out, wanted.character);
            cell = ShownCell {wanted, true};
            // With autowrap off the cursor stays on column 80 after a glyph
            // there on most terminals, but not all agree; it counts as
            // unknown until the next absolute move.
            shown.column = column < kColumns ? column + 1 : 0;
        }
    }
}

void Renderer::paintFrame(const Screen& screen, std::string& out) {
    if (fresh_) {
        // Whatever the terminal held, even outside our 80×25 corner, goes;
        // the cells themselves are then painted one by one.
        out += "\x1b[r\x1b[0m\x1b[2J";
        shown_ = Shown {};
        paint(shown_, screen, out);
        fresh_ = false;
        scrollCount_ = screen.scrollCount();
        return;
    }

    std::string direct;
    Shown directShown = shown_;
    paint(directShown, screen, direct);

    const std::uint64_t previousScrollCount = scrollCount_;
    scrollCount_ = screen.scrollCount();
    const std::uint64_t scrolled =
        screen.scrollCount() > previousScrollCount ? screen.scrollCount() - previousScrollCount : 0;
    if (scrolled > 0 && scrolled < Screen::kScrollBottom && !direct.empty()) {
        const int rows = static_cast<int>(scrolled);
        // Scroll rows 1-24 on the terminal too, inside a scrolling region
        // that keeps row 25 still. The rows that come in at the bottom are
        // painted afresh, whatever the terminal filled them with.
        std::string scrolling = "\x1b[1;24r";
        if (traits_.linuxConsole || rows <= 2) {
            scrolling += "\x1b[24H";
            for (int i = 0; i < rows; ++i) scrolling += "\x1b" "D";
        } else {
            scrolling += csi(rows, 'S');
        }
        scrolling += "\x1b[r";

        Shown scrolledShown = shown_;
        const auto begin = scrolledShown.cells.begin();
        std::copy(begin + cellIndex(1 + rows, 1), begin + cellIndex(Screen::kScrollBottom + 1, 1), begin);
        std::fill(begin + cellIndex(Screen::kScrollBottom + 1 - rows, 1), begin + cellIndex(Screen::kScrollBottom + 1, 1),
                  ShownCell {});
        // Setting the region homes the cursor; trust it no further.
        scrolledShown.row = 0;
        scrolledShown.column = 0;
        paint(scrolledShown, screen, scrolling);
        if (scrolling.size() < direct.size()) {
            out += scrolling;
            shown_ = scrolledShown;
            return;
        }
    }
    out += direct;
    shown_ = directShown;
}

void Renderer::showCursor(const Screen& screen, CursorShape cursor, std::string& out) {
    if (cursor == CursorShape::Hidden) return;
    moveTo(shown_, screen.cursorRow(), std::min(screen.cursorColumn(), kColumns), out);
    if (cursorShape_ != cursor) {
        if (traits_.linuxConsole) {
            out += cursor == CursorShape::Underline ? "\x1b[?2c" : "\x1b[?4c";
        } else {
            out += cursor == CursorShape::Underline ? "\x1b[4 q" : "\x1b[2 q";
        }
        cursorShape_ = cursor;
    }
    if (cursorVisible_ != true) {
        out += "\x1b[?25h";
        cursorVisible_ = true;
    }
}

std::string Renderer::render(const Screen& screen, CursorShape cursor) {
    std::string out;
    // A cursor that goes away goes before the painting, so that it is not
    // seen running over the cells.
    if (cursor == CursorShape::Hidden && cursorVisible_ != false) {
        out += "\x1b[?25l";
        cursorVisible_ = false;
    }
    paintFrame(screen, out);
    showCursor(screen, cursor, out);
    return out;
}

std::string Renderer::leave(const Screen& screen) {
    std::string out;
    paintFrame(screen, out);
    out += "\x1b[0m";
    out += traits_.linuxConsole ? "\x1b[?0c" : "\x1b[0 q";
    out += "\x1b[?25h";
    moveTo(shown_, screen.cursorRow(), std::min(screen.cursorColumn(), kColumns), out);
    if (screen.cursorColumn() != 1) out += "\r\n";
    forget();
    return out;
}

}  // namespace torvo
