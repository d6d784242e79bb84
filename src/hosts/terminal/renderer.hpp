#pragma once

// Turns frames of the screen model into the bytes that bring the terminal
// from the last frame it showed to the next one: only the cells that
// changed, colours set only where they change (bright as SGR 90-97, normal
// as 30-37, always on an explicit black background), glyphs as UTF-8, the
// cursor moved only where it must. A pure function of the two frames.
//
// What render() writes contains no control byte but the ESC that starts
// each sequence: every cell goes out as the UTF-8 glyph of its byte, the
// bytes below 32 and 127 included, and the cursor is moved by sequences
// only. It expects autowrap off and paints every cell it needs explicitly,
// blanks included, so it never depends on how a terminal erases.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "console/host.hpp"
#include "console/screen.hpp"

namespace torvo {

struct TerminalTraits {
    // The Linux console has no DECSCUSR; its cursor shapes use ESC [ ? n c.
    bool linuxConsole = false;
};

class Renderer {
public:
    explicit Renderer(TerminalTraits traits = {}) : traits_(traits) {}

    // The bytes that show this frame with this cursor. After a forget() they
    // reset the colours, clear the terminal and paint all 25×80 cells.
    std::string render(const Screen& screen, CursorShape cursor);
    // The terminal's content is unknown (start, resume, resize): the next
    // render repaints everything.
    void forget();
    // The bytes that hand the terminal back at the end of the program or
    // before a suspend: whatever of the frame is not shown yet, then the
    // colours reset, the cursor's default shape, the cursor shown on the
    // model's cursor, and from there to the start of the next row if it is
    // not at column 1, so that the shell's prompt comes under the last text.
    // Only here does the renderer write a line feed (CR LF, for the terminal
    // is raw), which scrolls the terminal when the cursor is on its last
    // row. Afterwards the terminal counts as unknown, as after forget().
    std::string leave(const Screen& screen);

private:
    // What the terminal shows as far as the renderer knows; 0 and -1 stand
    // for a cursor position or a colour it cannot know. A row is known whole
    // or not at all: only a forget and a scroll make cells unknown, and they
    // do it by rows. A known blank may hold another foreground than the
    // terminal's, for that colour cannot be seen; the renderer takes the
    // model's there, so that an unchanged row compares equal byte for byte.
    struct Shown {
        std::array<Cell, Screen::kRows * Screen::kColumns> cells {};
        std::array<bool, Screen::kRows> rowKnown {};
        int row = 0;
        int column = 0;
        int foreground = -1;
        int background = -1;
    };

    void paintFrame(const Screen& screen, std::string& out);
    static void paint(Shown& shown, const Screen& screen, std::string& out);
    static void paintCell(Shown& shown, const Cell* rowCells, int row, int column, std::string& out);
    static void moveTo(Shown& shown, int row, int column, std::string& out);
    void showCursor(const Screen& screen, CursorShape cursor, std::string& out);

    TerminalTraits traits_;
    Shown shown_ {};
    bool fresh_ = true;  // nothing on the terminal is known
    std::uint64_t scrollCount_ = 0;
    std::optional<bool> cursorVisible_;
    std::optional<CursorShape> cursorShape_;  // Underline or HalfBlock once set
};

}  // namespace torvo
