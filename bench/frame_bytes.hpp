#pragma once

// The bytes the renderer writes for a run of frames, against the fewest
// that could show the same frames.
//
// The minimum, frame by frame against the frame before (the first against
// a terminal whose content, cursor and colours are unknown, so that every
// cell must be painted, as the program never trusts an erase to paint
// black):
// - a cell counts as changed when what it shows changes: its glyph, its
//   background, or its foreground where the glyph is not blank (a blank is
//   code 0, 32 or 255, which show no ink);
// - each changed cell costs the UTF-8 bytes of its glyph;
// - a run of changed cells costs one cursor move to its first cell, unless
//   the cursor already stands there (the cell right after the last one
//   painted on the same row): the shortest of CUP, CHA, VPA, CUF/CUB,
//   CUU/CUD and CNL/CPL, alone or with a horizontal move, a parameter of 1
//   (or an empty first CUP parameter) left out;
// - a changed cell whose background differs from the terminal's current
//   one, or whose (non-blank) foreground does, costs one SGR carrying what
//   changes: ESC [ 3x m, ESC [ 9x m, ESC [ 4x m, or both in one;
// - the cursor: ESC [ ? 25 l / h (6 bytes) when it is hidden or shown,
//   ESC [ n SP q (5 bytes) when its shape changes, and, while it is shown,
//   one cursor move to its place after the painting.
// A renderer that rewrites a few unchanged cells instead of moving over
// them, or scrolls rows instead of repainting them, can go below this.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "support/scripted_host.hpp"

namespace torvo::bench {

// The fewest bytes that bring the terminal from one frame to the next.
class MinimumBytes {
public:
    // Whether a blank whose foreground changes counts as changed: it shows
    // nothing different, but a renderer that compares whole cells paints it.
    enum class BlankForeground : std::uint8_t { Ignored, Counts };

    explicit MinimumBytes(BlankForeground blankForeground = BlankForeground::Ignored)
        : blankForeground_(blankForeground) {}

    std::size_t frame(const Screen& screen, CursorShape cursor);

private:
    struct Terminal {
        bool known = false;
        std::vector<Cell> cells = std::vector<Cell>(Screen::kRows * Screen::kColumns);
        int row = 0;     // 0: unknown
        int column = 0;  // 0: unknown; kColumns + 1: past the last cell
        int foreground = -1;
        int background = -1;
        int visible = -1;  // -1 unknown, 0 hidden, 1 shown
        int shape = -1;    // the CursorShape shown, -1 unknown
    };
    BlankForeground blankForeground_;
    Terminal terminal_;
};

struct FrameBytes {
    std::size_t frames = 0;
    std::size_t rendered = 0;
    std::size_t minimum = 0;
    // The minimum when blanks whose foreground changes are painted too.
    std::size_t minimumWithBlanks = 0;
    // The first frame alone: the full repaint at the start.
    std::size_t firstRendered = 0;
    std::size_t firstMinimum = 0;
    // The frame whose rendered bytes exceed its minimum the most.
    std::size_t worstIndex = 0;
    std::size_t worstRendered = 0;
    std::size_t worstMinimum = 0;

    FrameBytes& operator+=(const FrameBytes& other);
};

// Renders every frame as the terminal host would and counts both.
FrameBytes countFrameBytes(const std::vector<testing::ScriptedHost::Frame>& frames);

}  // namespace torvo::bench
