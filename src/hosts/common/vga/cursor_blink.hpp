#pragma once

// The blink of the VGA's text cursor, as a clock that the hosts drawing the
// VGA picture (the window, the web page) follow. The card toggles the
// cursor every 8 frames of its 70.086 Hz text mode, about 114 ms on and
// 114 ms off. Our cursor shows at once whenever it appears, moves or
// changes shape, so a player who types or presses Ins always sees where the
// line stands; from there it blinks at the card's pace. The clock is pure:
// a host tells it each frame's cursor and asks it, for a moment, whether
// the cursor shows and when that next changes, the deadline it waits for.

#include "console/host.hpp"
#include "console/screen.hpp"

namespace torvo {

class CursorBlink {
public:
    // The VGA's dot clock of 25.175 MHz over 800 × 449 dots a frame gives
    // its 70.086 Hz; 8 of those frames are one half of the blink.
    static constexpr Duration kHalfPeriod =
        std::chrono::duration_cast<Duration>(std::chrono::nanoseconds(8LL * 800 * 449 * 1'000'000'000 / 25'175'000));

    // The cursor of the frame presented at a moment: where the screen has
    // it, in this shape (Hidden where no line is edited).
    void follow(const Screen& screen, CursorShape shape, TimePoint now);

    // The shape the picture shows at a moment: the cursor's own in the
    // shown half of its blink, Hidden in the other half or with no cursor.
    CursorShape shownShape(TimePoint now) const;
    bool shown(TimePoint now) const { return shownShape(now) != CursorShape::Hidden; }
    // When the blink next toggles after a moment; kNoDeadline with no
    // cursor, so that a host waiting on it sleeps until something else.
    TimePoint nextToggle(TimePoint now) const;

private:
    CursorShape shape_ = CursorShape::Hidden;
    int row_ = 0;
    int column_ = 0;
    TimePoint since_ {};  // the moment the cursor last appeared, moved or changed shape
};

}  // namespace torvo
