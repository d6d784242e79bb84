#pragma once

// Turns frames of the screen model into the bytes that bring the terminal
// from the last frame it showed to the next one: only the cells that
// changed, colours set only where they change (bright as SGR 90-97, normal
// as 30-37, always on an explicit black background), glyphs in the
// terminal's character set, the cursor moved only where it must. A pure
// function of the two frames and the terminal's capabilities, which decide
// the moves it may use, how bright colours are shown (or no colours at
// all), the cursor's shapes and the bytes of each glyph.
//
// What render() writes contains no control byte but the ESC that starts
// each sequence: every cell goes out as the glyph of its byte, the bytes
// below 32 and 127 included, and the cursor is moved by sequences only. No
// byte from 0x80 to 0x9F goes out but inside a UTF-8 character. It expects
// autowrap off and paints every cell it needs explicitly, blanks included,
// so it never depends on how a terminal erases.
//
// In a set without block characters a full block is a blank on a
// background of its ink, and the half blocks are the nearest the set has.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "console/host.hpp"
#include "console/screen.hpp"
#include "hosts/terminal/terminal_capabilities.hpp"

namespace torvo {

class Renderer {
public:
    explicit Renderer(TerminalCapabilities capabilities = {});

    // The bytes that show this frame with this cursor. After a forget() they
    // reset the colours, clear the terminal and paint all 25×80 cells, and
    // paint black whatever of a larger terminal lies outside them. A frame
    // painted in more than one place goes inside a synchronized update
    // (which terminals that lack it ignore), and a shown cursor is hidden
    // while the painting carries it away, so that no terminal shows a frame
    // half drawn or the cursor running over it. An edit of the cursor's own
    // row (typing, deleting, moving along the line) needs neither, nor does
    // one run of cells while the cursor is hidden.
    std::string render(const Screen& screen, CursorShape cursor);
    // The terminal's content is unknown (start, resume, resize): the next
    // render repaints everything.
    void forget();
    // The terminal's size, for painting what lies outside the game's
    // 80×25 corner; 0 where it is not known.
    void setTerminalSize(int rows, int columns);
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
        // Moves of the cursor since the frame began; a clear or a scroll
        // counts as many as a frame can have.
        int moves = 0;
        // The row of every cell painted since then, while they share one;
        // 0 before the first, -1 once there are several.
        int paintedRow = 0;
    };

    // The bytes of a glyph in the terminal's set; three always do.
    struct Glyph {
        char bytes[3] {};
        std::uint8_t length = 0;
    };

    void paintFrame(const Screen& screen, std::string& out);
    void paintOutside(std::string& out);
    void paint(Shown& shown, const Screen& screen, std::string& out) const;
    void paintCell(Shown& shown, const Cell* rowCells, int row, int column, std::string& out) const;
    void moveTo(Shown& shown, int row, int column, std::string& out) const;
    void showCursor(const Screen& screen, CursorShape cursor, std::string& out);
    // The cell as this terminal is to show it: colours it cannot show
    // dropped, a block it lacks turned into a coloured blank.
    Cell shownAs(Cell cell) const;
    // Writes the SGR that changes the terminal's colours into the buffer
    // and gives its length; 0 when nothing changes or colours are not used.
    int colorChange(char* buffer, int fromForeground, int fromBackground, int foreground, int background) const;
    int colorChangeLength(int fromForeground, int fromBackground, int foreground, int background) const;
    void appendColorChange(std::string& out, int fromForeground, int fromBackground, int foreground,
                           int background) const;
    void appendGlyph(std::string& out, std::uint8_t character) const {
        const Glyph& glyph = glyphs_[character];
        out.append(glyph.bytes, glyph.length);
    }

    TerminalCapabilities capabilities_;
    std::array<Glyph, 256> glyphs_ {};
    bool mapsCells_ = false;  // shownAs() changes some cells
    int terminalRows_ = 0;
    int terminalColumns_ = 0;
    Shown shown_ {};
    bool fresh_ = true;  // nothing on the terminal is known
    std::uint64_t scrollCount_ = 0;
    std::optional<bool> cursorVisible_;
    std::optional<CursorShape> cursorShape_;  // Underline or HalfBlock once set
    // The painting of a frame, kept between frames for its room.
    std::string body_;
};

// The terminal's own cursor as it was before the game: its default shape,
// and shown. Both ways out send it: the last frame at the end, and the
// bytes kept ready for a crash.
void appendCursorDefaults(const TerminalCapabilities& capabilities, std::string& out);

}  // namespace torvo
