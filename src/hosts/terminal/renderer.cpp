#include "hosts/terminal/renderer.hpp"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "console/colors.hpp"
#include "console/cp437.hpp"
#include "hosts/terminal/charset.hpp"

namespace torvo {

namespace {

constexpr int kColumns = Screen::kColumns;
constexpr int kRows = Screen::kRows;
constexpr std::uint8_t kFullBlock = 219;
// What a clear or a scroll counts as among the moves of a frame.
constexpr int kManyMoves = 1000;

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

// Every move is a CSI at least: ESC, [ and its final.
constexpr int kShortestMove = 3;

// A move the terminal does not have costs more than any it has.
constexpr int kUnavailable = 1 << 20;

// The shortest way along the current row; from an unknown column only the
// absolute moves are left.
Step horizontalStep(const TerminalCapabilities& capabilities, int fromColumn, int column) {
    if (fromColumn == column) return {};
    Step best {0, 0, kUnavailable};
    if (capabilities.columnAddress) best = Step {'G', column, csiLength(column)};
    if (fromColumn > 0 && capabilities.relativeMoves) {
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

Move cheapestMove(const TerminalCapabilities& capabilities, int fromRow, int fromColumn, int row, int column) {
    Move best {.length = positionLength(row, column), .position = true, .row = row, .column = column};
    // On a tie the way weighed first stays.
    const auto consider = [&best](Step vertical, Step horizontal) {
        const int length = vertical.length + horizontal.length;
        if (length < best.length) best = Move {.length = length, .vertical = vertical, .horizontal = horizontal};
    };
    if (fromRow == row) {
        consider({}, horizontalStep(capabilities, fromColumn, column));
    } else if (fromRow > 0) {
        // Vertical moves keep the column; the line moves go to column 1. None
        // of them scrolls, even at the edge of the terminal.
        const bool down = row > fromRow;
        const int distance = down ? row - fromRow : fromRow - row;
        const Step along = horizontalStep(capabilities, fromColumn, column);
        if (capabilities.relativeMoves) consider({down ? 'B' : 'A', distance, csiLength(distance)}, along);
        if (capabilities.rowAddress) consider({'d', row, csiLength(row)}, along);
        if (capabilities.lineMoves) {
            consider({down ? 'E' : 'F', distance, csiLength(distance)}, horizontalStep(capabilities, 1, column));
        }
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
bool bright(int color) { return color >= 8; }

}  // namespace

Renderer::Renderer(TerminalCapabilities capabilities) : capabilities_(capabilities) {
    const Charset charset = capabilities_.charset;
    for (std::size_t byte = 0; byte < glyphs_.size(); ++byte) {
        const char32_t codePoint = kCp437Glyphs[byte];
        Glyph& glyph = glyphs_[byte];
        if (charset == Charset::Utf8) {
            std::string bytes;
            appendUtf8(bytes, codePoint);
            bytes.copy(glyph.bytes, sizeof glyph.bytes);
            glyph.length = static_cast<std::uint8_t>(bytes.size());
            continue;
        }
        // The upper half block is nearest to a macron where the set has one.
        const char32_t wanted = codePoint == U'▀' ? U'¯' : codePoint;
        if (codePoint < 0x80) {
            glyph.bytes[0] = static_cast<char>(codePoint);
        } else if (const auto latin = latinByteOf(wanted, charset)) {
            glyph.bytes[0] = static_cast<char>(*latin);
        } else {
            glyph.bytes[0] = asciiStandIn(codePoint);
        }
        glyph.length = 1;
    }
    mapsCells_ = charset != Charset::Utf8 || capabilities_.colors != ColorSupport::Sixteen;
}
// Code page 437 has no glyph outside the Basic Multilingual Plane, so
// three bytes of UTF-8 always do.
static_assert(std::all_of(kCp437Glyphs.begin(), kCp437Glyphs.end(), [](char32_t glyph) { return glyph < 0x10000; }));

Cell Renderer::shownAs(Cell cell) const {
    if (capabilities_.colors == ColorSupport::None) {
        cell.foreground = color::kLightGrey;
        cell.background = color::kBlack;
        return cell;
    }
    if (cell.character == kFullBlock && capabilities_.charset != Charset::Utf8) {
        cell.character = ' ';
        cell.background = cell.foreground;
    }
    // Eight colours have no bright background.
    if (capabilities_.colors == ColorSupport::Bold) cell.background = static_cast<std::uint8_t>(cell.background % 8);
    return cell;
}

int Renderer::colorChange(char* buffer, int fromForeground, int fromBackground, int foreground, int background) const {
    const bool foregroundChanges = fromForeground != foreground;
    const bool backgroundChanges = fromBackground != background;
    if (capabilities_.colors == ColorSupport::None || (!foregroundChanges && !backgroundChanges)) return 0;
    const bool bold = capabilities_.colors == ColorSupport::Bold;
    char* end = buffer;
    *end++ = '\x1b';
    *end++ = '[';
    if (foregroundChanges) {
        if (bold) {
            // Bold is the brightness of the eight colours; it changes only
            // when the brightness does.
            if (fromForeground < 0 || bright(fromForeground) != bright(foreground)) {
                end = writeNumber(end, bright(foreground) ? 1 : 22);
                *end++ = ';';
            }
            end = writeNumber(end, 30 + terminalColor(foreground));
        } else {
            end = writeNumber(end, (bright(foreground) ? 90 : 30) + terminalColor(foreground));
        }
    }
    if (backgroundChanges) {
        if (foregroundChanges) *end++ = ';';
        end = writeNumber(end, (bright(background) && !bold ? 100 : 40) + terminalColor(background));
    }
    *end++ = 'm';
    return static_cast<int>(end - buffer);
}

// The length of what colorChange() writes, worked out without writing it:
// the cost model asks for it far more often than a colour changes.
int Renderer::colorChangeLength(int fromForeground, int fromBackground, int foreground, int background) const {
    const bool foregroundChanges = fromForeground != foreground;
    const bool backgroundChanges = fromBackground != background;
    if (capabilities_.colors == ColorSupport::None || (!foregroundChanges && !backgroundChanges)) return 0;
    const bool bold = capabilities_.colors == ColorSupport::Bold;
    int length = 3;
    if (foregroundChanges) {
        length += 2;
        if (bold && (fromForeground < 0 || bright(fromForeground) != bright(foreground))) {
            length += bright(foreground) ? 2 : 3;
        }
    }
    if (backgroundChanges) length += bright(background) && !bold ? 3 : 2;
    if (foregroundChanges && backgroundChanges) ++length;
    return length;
}

void Renderer::appendColorChange(std::string& out, int fromForeground, int fromBackground, int foreground,
                                 int background) const {
    char sequence[16];
    const int length = colorChange(sequence, fromForeground, fromBackground, foreground, background);
    assert(length == colorChangeLength(fromForeground, fromBackground, foreground, background));
    out.append(sequence, static_cast<std::size_t>(length));
}

namespace {

// Where two runs of bytes that differ somewhere differ first and last,
// compared eight bytes at a time.
int firstDifference(const unsigned char* a, const unsigned char* b, int length) {
    int at = 0;
    for (; at + 8 <= length; at += 8) {
        std::uint64_t wordA = 0;
        std::uint64_t wordB = 0;
        std::memcpy(&wordA, a + at, 8);
        std::memcpy(&wordB, b + at, 8);
        if (wordA != wordB) break;
    }
    while (a[at] == b[at]) ++at;
    return at;
}

int lastDifference(const unsigned char* a, const unsigned char* b, int length) {
    int end = length;
    for (; end >= 8; end -= 8) {
        std::uint64_t wordA = 0;
        std::uint64_t wordB = 0;
        std::memcpy(&wordA, a + end - 8, 8);
        std::memcpy(&wordB, b + end - 8, 8);
        if (wordA != wordB) break;
    }
    int at = end - 1;
    while (a[at] == b[at]) --at;
    return at;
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

void Renderer::setTerminalSize(int rows, int columns) {
    terminalRows_ = rows;
    terminalColumns_ = columns;
}

void Renderer::moveTo(Shown& shown, int row, int column, std::string& out) const {
    if (shown.row != row || shown.column != column) {
        appendMove(out, cheapestMove(capabilities_, shown.row, shown.column, row, column));
        ++shown.moves;
    }
    shown.row = row;
    shown.column = column;
}

void Renderer::paintCell(Shown& shown, const Cell* rowCells, int row, int column, std::string& out) const {
    const Cell& wanted = rowCells[column - 1];
    // Typing puts the cursor right where the next change is: no move to weigh.
    if (shown.row != row || shown.column != column) {
        // Worked out only where it is weighed: a short gap is most often
        // written over for less than any move costs.
        std::optional<Move> move;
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
                           glyphs_[same.character].length;
                foreground = same.foreground;
                background = same.background;
            }
            const int colorAfter = colorChangeLength(foreground, background, wanted.foreground, wanted.background);
            const int color =
                colorChangeLength(shown.foreground, shown.background, wanted.foreground, wanted.background);
            const int rewritten = through + colorAfter;
            if (rewritten >= kShortestMove + color) {
                move = cheapestMove(capabilities_, shown.row, shown.column, row, column);
            }
            if (!move || rewritten < move->length + color) {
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
            if (!move) move = cheapestMove(capabilities_, shown.row, shown.column, row, column);
            appendMove(out, *move);
            shown.row = row;
            shown.column = column;
            ++shown.moves;
        }
    }
    if (shown.foreground != wanted.foreground || shown.background != wanted.background) {
        appendColorChange(out, shown.foreground, shown.background, wanted.foreground, wanted.background);
        shown.foreground = wanted.foreground;
        shown.background = wanted.background;
    }
    appendGlyph(out, wanted.character);
    if (shown.paintedRow == 0) {
        shown.paintedRow = row;
    } else if (shown.paintedRow != row) {
        shown.paintedRow = -1;
    }
    // With autowrap off the cursor stays on column 80 after a glyph there on
    // most terminals, but not all agree; it counts as unknown until the next
    // absolute move.
    shown.column = column < kColumns ? column + 1 : 0;
}

void Renderer::paint(Shown& shown, const Screen& screen, std::string& out) const {
    std::array<Cell, kColumns> mapped;
    for (int row = 1; row <= kRows; ++row) {
        const Cell* wanted = &screen.cell(row, 1);
        if (mapsCells_) {
            for (int column = 0; column < kColumns; ++column) {
                mapped[static_cast<std::size_t>(column)] = shownAs(wanted[column]);
            }
            wanted = mapped.data();
        }
        Cell* cells = shown.cells.data() + cellIndex(row, 1);
        bool& known = shown.rowKnown[static_cast<std::size_t>(row - 1)];
        // Most frames change a row or two; the others are passed over whole,
        // and of a changed row only the stretch from its first changed cell
        // to its last is looked at cell by cell.
        int first = 1;
        int last = kColumns;
        if (known) {
            constexpr int kRowBytes = kColumns * static_cast<int>(sizeof(Cell));
            if (std::memcmp(cells, wanted, kRowBytes) == 0) continue;
            const auto* shownBytes = reinterpret_cast<const unsigned char*>(cells);
            const auto* wantedBytes = reinterpret_cast<const unsigned char*>(wanted);
            first = firstDifference(shownBytes, wantedBytes, kRowBytes) / static_cast<int>(sizeof(Cell)) + 1;
            last = lastDifference(shownBytes, wantedBytes, kRowBytes) / static_cast<int>(sizeof(Cell)) + 1;
        }
        for (int column = first; column <= last; ++column) {
            const Cell& cell = wanted[column - 1];
            if (known && looksTheSame(cells[column - 1], cell)) continue;
            // Most cells of a new screen follow the one before in its
            // colours: the glyph alone.
            if (shown.row == row && shown.column == column && shown.foreground == cell.foreground &&
                shown.background == cell.background && (shown.paintedRow == row || shown.paintedRow == -1)) {
                appendGlyph(out, cell.character);
                shown.column = column < kColumns ? column + 1 : 0;
                continue;
            }
            paintCell(shown, wanted, row, column, out);
        }
        // A blank that looks the same may differ in its unseen foreground;
        // the model's is taken, as it is no less true.
        std::memcpy(cells, wanted, kColumns * sizeof(Cell));
        known = true;
    }
}

void Renderer::paintOutside(std::string& out) {
    // A terminal with a light background would show the game as a black
    // box in it. Where an erase paints in the current background the clear
    // has done it; elsewhere the blanks are written.
    if (capabilities_.colors == ColorSupport::None || capabilities_.backgroundErase) return;
    const int rows = std::min(terminalRows_, 999);
    const int columns = std::min(terminalColumns_, 999);
    if (columns > kColumns) {
        for (int row = 1; row <= std::min(rows, kRows); ++row) {
            appendPosition(out, row, kColumns + 1);
            out.append(static_cast<std::size_t>(columns - kColumns), ' ');
        }
    }
    for (int row = kRows + 1; row <= rows; ++row) {
        appendPosition(out, row, 1);
        out.append(static_cast<std::size_t>(columns), ' ');
    }
}

void Renderer::paintFrame(const Screen& screen, std::string& out) {
    if (fresh_) {
        // Whatever the terminal held, even outside our 80×25 corner, goes,
        // and black comes in its place; the cells themselves are then
        // painted one by one.
        shown_ = Shown {};
        if (capabilities_.scrollRegion) out += "\x1b[r";
        if (capabilities_.colors == ColorSupport::None) {
            out += "\x1b[0m\x1b[2J";
            shown_.foreground = color::kLightGrey;
            shown_.background = color::kBlack;
        } else {
            out += "\x1b[0;40m\x1b[2J";
            shown_.background = color::kBlack;
            paintOutside(out);
        }
        shown_.moves = kManyMoves;
        paint(shown_, screen, out);
        fresh_ = false;
        scrollCount_ = screen.scrollCount();
        return;
    }

    const std::uint64_t previousScrollCount = scrollCount_;
    scrollCount_ = screen.scrollCount();
    const std::uint64_t scrolled =
        screen.scrollCount() > previousScrollCount ? screen.scrollCount() - previousScrollCount : 0;
    // Scrolling moves whole lines of the terminal, the part outside the
    // game's corner too, and only an erase in the current background keeps
    // that part black.
    const bool wider = terminalColumns_ > kColumns;
    const bool scrollable = capabilities_.scrollRegion &&
                            (!wider || capabilities_.backgroundErase || capabilities_.colors == ColorSupport::None);
    if (scrolled == 0 || scrolled >= Screen::kScrollBottom || !scrollable) {
        paint(shown_, screen, out);
        return;
    }

    // Rows 1-24 scrolled: both ways are worked out and the shorter goes.
    std::string direct;
    Shown directShown = shown_;
    paint(directShown, screen, direct);
    if (!direct.empty()) {
        const int rows = static_cast<int>(scrolled);
        Shown scrolledShown = shown_;
        std::string scrolling;
        if (wider && capabilities_.colors != ColorSupport::None && scrolledShown.background != color::kBlack) {
            appendColorChange(scrolling, scrolledShown.foreground, scrolledShown.background, scrolledShown.foreground,
                              color::kBlack);
            scrolledShown.background = color::kBlack;
        }
        // Scroll rows 1-24 on the terminal too, inside a scrolling region
        // that keeps row 25 still. The rows that come in at the bottom are
        // painted afresh, whatever the terminal filled them with.
        scrolling += "\x1b[1;24r";
        if (!capabilities_.scrollUp || rows <= 2) {
            scrolling += "\x1b[24H";
            for (int i = 0; i < rows; ++i)
                scrolling +=
                    "\x1b"
                    "D";
        } else {
            appendCsi(scrolling, rows, 'S');
        }
        scrolling += "\x1b[r";

        const auto begin = scrolledShown.cells.begin();
        std::copy(begin + cellIndex(1 + rows, 1), begin + cellIndex(Screen::kScrollBottom + 1, 1), begin);
        const auto known = scrolledShown.rowKnown.begin();
        std::copy(known + rows, known + Screen::kScrollBottom, known);
        std::fill(known + Screen::kScrollBottom - rows, known + Screen::kScrollBottom, false);
        // Setting the region homes the cursor; trust it no further.
        scrolledShown.row = 0;
        scrolledShown.column = 0;
        scrolledShown.moves = kManyMoves;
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
    moveTo(shown_, screen.cursorRow(), screen.shownCursorColumn(), out);
    if (cursorShape_ != cursor) {
        switch (capabilities_.cursorShapes) {
        case CursorShapes::LinuxConsole: out += cursor == CursorShape::Underline ? "\x1b[?2c" : "\x1b[?4c"; break;
        // DECSCUSR has no half-height cursor; the steady block is the
        // closest a terminal offers to the insert mode's lower half.
        case CursorShapes::Decscusr: out += cursor == CursorShape::Underline ? "\x1b[4 q" : "\x1b[2 q"; break;
        case CursorShapes::None: break;
        }
        cursorShape_ = cursor;
    }
    if (cursorVisible_ != true) {
        if (capabilities_.cursorVisibility) out += "\x1b[?25h";
        cursorVisible_ = true;
    }
}

std::string Renderer::render(const Screen& screen, CursorShape cursor) {
    std::string& body = body_;
    body.clear();
    const int cursorRowBefore = shown_.row;
    shown_.moves = 0;
    shown_.paintedRow = 0;
    paintFrame(screen, body);
    // Painting only the row the cursor stands on, before and after, is an
    // edit of the line, drawn as a terminal echoes typing.
    const bool lineEdit = shown_.moves < kManyMoves && screen.cursorRow() == cursorRowBefore &&
                          (shown_.paintedRow == 0 || shown_.paintedRow == cursorRowBefore);
    // A cursor that goes away, or one that the painting carries around,
    // goes before the painting, so that it is not seen running over the
    // cells.
    const bool hide = cursorVisible_ != false && (cursor == CursorShape::Hidden || (shown_.moves > 0 && !lineEdit));
    const bool carried = hide && cursor != CursorShape::Hidden;
    const bool synchronized = !lineEdit && (shown_.moves > 1 || carried);

    std::string out;
    // The sequences around the painting, the cursor's move and its shape.
    constexpr std::size_t kRoomAroundBody = 48;
    out.reserve(body.size() + kRoomAroundBody);
    if (synchronized) out += "\x1b[?2026h";
    if (hide) {
        if (capabilities_.cursorVisibility) out += "\x1b[?25l";
        cursorVisible_ = false;
    }
    out += body;
    showCursor(screen, cursor, out);
    if (synchronized) out += "\x1b[?2026l";
    return out;
}

void appendCursorDefaults(const TerminalCapabilities& capabilities, std::string& out) {
    switch (capabilities.cursorShapes) {
    case CursorShapes::LinuxConsole: out += "\x1b[?0c"; break;
    case CursorShapes::Decscusr: out += "\x1b[0 q"; break;
    case CursorShapes::None: break;
    }
    if (capabilities.cursorVisibility) out += "\x1b[?25h";
}

std::string Renderer::leave(const Screen& screen) {
    std::string out;
    paintFrame(screen, out);
    out += "\x1b[0m";
    appendCursorDefaults(capabilities_, out);
    moveTo(shown_, screen.cursorRow(), screen.shownCursorColumn(), out);
    if (screen.cursorColumn() != 1) out += "\r\n";
    forget();
    return out;
}

}  // namespace torvo
