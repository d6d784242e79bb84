#include "hosts/terminal/renderer.hpp"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "console/cp437.hpp"

namespace torvo {

namespace {

constexpr int kColumns = Screen::kColumns;
constexpr int kRows = Screen::kRows;

// Rewriting unchanged cells to reach the next changed one is only weighed
// against a cursor move for gaps this short; a longer gap never pays.
constexpr int kLongestRewrittenGap = 6;

constexpr int cellIndex(int row, int column) { return (row - 1) * kColumns + (column - 1); }

// A row of the model and a row of what is shown are compared as bytes.
static_assert(sizeof(Cell) == 3, "a cell is its three bytes, without padding");

// The renderer weighs every way of reaching a cell by its length before it
// writes any, so lengths are worked out from the numbers and only the
// chosen sequence is built. Every parameter it sends (rows, columns,
// distances, colours) stays below 1000.
constexpr int digitCount(int number) { return number < 10 ? 1 : number < 100 ? 2 : 3; }

char* writeNumber(char* at, int number) {
    assert(number >= 0 && number < 1000);
    if (number >= 100) *at++ = static_cast<char>('0' + number / 100);
    if (number >= 10) *at++ = static_cast<char>('0' + number / 10 % 10);
    *at++ = static_cast<char>('0' + number % 10);
    return at;
}

// CSI with one parameter; a parameter of 1 is left out, as every terminal
// takes it for the default.
constexpr int csiLength(int parameter) { return 3 + (parameter == 1 ? 0 : digitCount(parameter)); }

void appendCsi(std::string& out, int parameter, char final) {
    char sequence[8] = {'\x1b', '['};
    char* end = sequence + 2;
    if (parameter != 1) end = writeNumber(end, parameter);
    *end++ = final;
    out.append(sequence, static_cast<std::size_t>(end - sequence));
}

// CUP, with the row alone where the column is 1 and nothing where both are.
constexpr int positionLength(int row, int column) {
    if (column == 1) return row == 1 ? 3 : 3 + digitCount(row);
    return 4 + digitCount(row) + digitCount(column);
}

void appendPosition(std::string& out, int row, int column) {
    char sequence[12] = {'\x1b', '['};
    char* end = sequence + 2;
    if (column == 1) {
        if (row != 1) end = writeNumber(end, row);
    } else {
        end = writeNumber(end, row);
        *end++ = ';';
        end = writeNumber(end, column);
    }
    *end++ = 'H';
    out.append(sequence, static_cast<std::size_t>(end - sequence));
}

// One CSI of a move; a final of 0 stands for none.
struct Step {
    char final = 0;
    int parameter = 0;
    int length = 0;
};

// The shortest way along the current row; from an unknown column only the
// absolute move is left.
Step horizontalStep(int fromColumn, int column) {
    if (fromColumn == column) return {};
    Step best {'G', column, csiLength(column)};
    if (fromColumn > 0) {
        const int distance = column > fromColumn ? column - fromColumn : fromColumn - column;
        const int length = csiLength(distance);
        if (length < best.length) best = Step {column > fromColumn ? 'C' : 'D', distance, length};
    }
    return best;
}

// Either a CUP to row and column, or a vertical step and a horizontal one
// (each possibly none).
struct Move {
    int length = 0;
    bool position = false;
    int row = 0;
    int column = 0;
    Step vertical {};
    Step horizontal {};
};

Move cheapestMove(int fromRow, int fromColumn, int row, int column) {
    Move best {.length = positionLength(row, column), .position = true, .row = row, .column = column};
    // On a tie the way weighed first stays.
    const auto consider = [&best](Step vertical, Step horizontal) {
        const int length = vertical.length + horizontal.length;
        if (length < best.length) best = Move {.length = length, .vertical = vertical, .horizontal = horizontal};
    };
    if (fromRow == row) {
        consider({}, horizontalStep(fromColumn, column));
    } else if (fromRow > 0) {
        // Vertical moves keep the column; the line moves go to column 1. None
        // of them scrolls, even at the edge of the terminal.
        const bool down = row > fromRow;
        const int distance = down ? row - fromRow : fromRow - row;
        const Step along = horizontalStep(fromColumn, column);
        consider({down ? 'B' : 'A', distance, csiLength(distance)}, along);
        consider({'d', row, csiLength(row)}, along);
        consider({down ? 'E' : 'F', distance, csiLength(distance)}, horizontalStep(1, column));
    }
    return best;
}

void appendMove(std::string& out, const Move& move) {
    if (move.position) {
        appendPosition(out, move.row, move.column);
        return;
    }
    if (move.vertical.final != 0) appendCsi(out, move.vertical.parameter, move.vertical.final);
    if (move.horizontal.final != 0) appendCsi(out, move.horizontal.parameter, move.horizontal.final);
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

// One SGR with what changes, foreground first; nothing when nothing does.
int colorChangeLength(int fromForeground, int fromBackground, int foreground, int background) {
    const bool foregroundChanges = fromForeground != foreground;
    const bool backgroundChanges = fromBackground != background;
    if (!foregroundChanges && !backgroundChanges) return 0;
    int length = 3;
    if (foregroundChanges) length += digitCount(foregroundParameter(foreground));
    if (backgroundChanges) length += digitCount(backgroundParameter(background));
    if (foregroundChanges && backgroundChanges) ++length;
    return length;
}

void appendColorChange(std::string& out, int fromForeground, int fromBackground, int foreground, int background) {
    const bool foregroundChanges = fromForeground != foreground;
    const bool backgroundChanges = fromBackground != background;
    if (!foregroundChanges && !backgroundChanges) return;
    char sequence[12] = {'\x1b', '['};
    char* end = sequence + 2;
    if (foregroundChanges) end = writeNumber(end, foregroundParameter(foreground));
    if (backgroundChanges) {
        if (foregroundChanges) *end++ = ';';
        end = writeNumber(end, backgroundParameter(background));
    }
    *end++ = 'm';
    out.append(sequence, static_cast<std::size_t>(end - sequence));
}

// The UTF-8 bytes of every glyph, worked out once; code page 437 has none
// outside the Basic Multilingual Plane, so three bytes always do.
struct Utf8Glyph {
    char bytes[3] {};
    std::uint8_t length = 0;
};

constexpr std::array<Utf8Glyph, 256> kUtf8Glyphs = [] {
    std::array<Utf8Glyph, 256> glyphs {};
    for (std::size_t byte = 0; byte < glyphs.size(); ++byte) {
        const char32_t codePoint = kCp437Glyphs[byte];
        Utf8Glyph& glyph = glyphs[byte];
        if (codePoint < 0x80) {
            glyph = Utf8Glyph {{static_cast<char>(codePoint)}, 1};
        } else if (codePoint < 0x800) {
            glyph = Utf8Glyph {{static_cast<char>(0xC0 | (codePoint >> 6)), static_cast<char>(0x80 | (codePoint & 0x3F))},
                               2};
        } else {
            glyph = Utf8Glyph {{static_cast<char>(0xE0 | (codePoint >> 12)),
                                static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)),
                                static_cast<char>(0x80 | (codePoint & 0x3F))},
                               3};
        }
    }
    return glyphs;
}();
static_assert(std::all_of(kCp437Glyphs.begin(), kCp437Glyphs.end(), [](char32_t glyph) { return glyph < 0x10000; }));

void appendGlyph(std::string& out, std::uint8_t character) {
    const Utf8Glyph& glyph = kUtf8Glyphs[character];
    out.append(glyph.bytes, glyph.length);
}

// A blank shows no ink, so its foreground colour cannot be seen: a blank
// that only changed its foreground (as clearing and scrolling leave them,
// in whatever colour was current) needs no repaint.
bool looksTheSame(const Cell& shown, const Cell& wanted) {
    if (shown.character != wanted.character || shown.background != wanted.background) return false;
    const bool blank = wanted.character == ' ' || wanted.character == 0 || wanted.character == 255;
    return blank || shown.foreground == wanted.foreground;
}

}  // namespace

void Renderer::forget() {
    shown_ = Shown {};
    fresh_ = true;
    cursorVisible_.reset();
    cursorShape_.reset();
}

void Renderer::moveTo(Shown& shown, int row, int column, std::string& out) {
    if (shown.row != row || shown.column != column) appendMove(out, cheapestMove(shown.row, shown.column, row, column));
    shown.row = row;
    shown.column = column;
}

void Renderer::paintCell(Shown& shown, const Cell* rowCells, int row, int column, std::string& out) {
    const Cell& wanted = rowCells[column - 1];
    // Typing puts the cursor right where the next change is: no move to weigh.
    if (shown.row != row || shown.column != column) {
        const Move move = cheapestMove(shown.row, shown.column, row, column);
        // The cells between the cursor and this one are unchanged; writing
        // them again may cost less than moving over them.
        if (shown.row == row && shown.column > 0 && shown.column < column &&
            column - shown.column <= kLongestRewrittenGap) {
            int through = 0;
            int foreground = shown.foreground;
            int background = shown.background;
            for (int between = shown.column; between < column; ++between) {
                const Cell& same = rowCells[between - 1];
                through += colorChangeLength(foreground, background, same.foreground, same.background) +
                           kUtf8Glyphs[same.character].length;
                foreground = same.foreground;
                background = same.background;
            }
            const int colorAfter = colorChangeLength(foreground, background, wanted.foreground, wanted.background);
            const int color =
                colorChangeLength(shown.foreground, shown.background, wanted.foreground, wanted.background);
            if (through + colorAfter < move.length + color) {
                for (int between = shown.column; between < column; ++between) {
                    const Cell& same = rowCells[between - 1];
                    appendColorChange(out, shown.foreground, shown.background, same.foreground, same.background);
                    shown.foreground = same.foreground;
                    shown.background = same.background;
                    appendGlyph(out, same.character);
                }
                shown.column = column;
            }
        }
        if (shown.row != row || shown.column != column) {
            appendMove(out, move);
            shown.row = row;
            shown.column = column;
        }
    }
    appendColorChange(out, shown.foreground, shown.background, wanted.foreground, wanted.background);
    shown.foreground = wanted.foreground;
    shown.background = wanted.background;
    appendGlyph(out, wanted.character);
    // With autowrap off the cursor stays on column 80 after a glyph there on
    // most terminals, but not all agree; it counts as unknown until the next
    // absolute move.
    shown.column = column < kColumns ? column + 1 : 0;
}

void Renderer::paint(Shown& shown, const Screen& screen, std::string& out) {
    for (int row = 1; row <= kRows; ++row) {
        const Cell* wanted = &screen.cell(row, 1);
        Cell* cells = shown.cells.data() + cellIndex(row, 1);
        bool& known = shown.rowKnown[static_cast<std::size_t>(row - 1)];
        // Most frames change a row or two; the others are passed over whole.
        if (known && std::memcmp(cells, wanted, kColumns * sizeof(Cell)) == 0) continue;
        for (int column = 1; column <= kColumns; ++column) {
            if (!known || !looksTheSame(cells[column - 1], wanted[column - 1])) {
                paintCell(shown, wanted, row, column, out);
            }
            // A blank that looks the same may differ in its unseen
            // foreground; the model's is taken, as it is no less true.
            cells[column - 1] = wanted[column - 1];
        }
        known = true;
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

    const std::uint64_t previousScrollCount = scrollCount_;
    scrollCount_ = screen.scrollCount();
    const std::uint64_t scrolled =
        screen.scrollCount() > previousScrollCount ? screen.scrollCount() - previousScrollCount : 0;
    if (scrolled == 0 || scrolled >= Screen::kScrollBottom) {
        paint(shown_, screen, out);
        return;
    }

    // Rows 1-24 scrolled: both ways are worked out and the shorter goes.
    std::string direct;
    Shown directShown = shown_;
    paint(directShown, screen, direct);
    if (!direct.empty()) {
        const int rows = static_cast<int>(scrolled);
        // Scroll rows 1-24 on the terminal too, inside a scrolling region
        // that keeps row 25 still. The rows that come in at the bottom are
        // painted afresh, whatever the terminal filled them with.
        std::string scrolling = "\x1b[1;24r";
        if (traits_.linuxConsole || rows <= 2) {
            scrolling += "\x1b[24H";
            for (int i = 0; i < rows; ++i) scrolling += "\x1b" "D";
        } else {
            appendCsi(scrolling, rows, 'S');
        }
        scrolling += "\x1b[r";

        Shown scrolledShown = shown_;
        const auto begin = scrolledShown.cells.begin();
        std::copy(begin + cellIndex(1 + rows, 1), begin + cellIndex(Screen::kScrollBottom + 1, 1), begin);
        const auto known = scrolledShown.rowKnown.begin();
        std::copy(known + rows, known + Screen::kScrollBottom, known);
        std::fill(known + Screen::kScrollBottom - rows, known + Screen::kScrollBottom, false);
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
            // DECSCUSR has no half-height cursor; the steady block is the
            // closest a terminal offers to the insert mode's lower half.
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
