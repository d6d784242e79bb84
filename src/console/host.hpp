#pragma once

// What the console needs from the machine it runs on. The terminal, the
// window, the web page and the Windows console each implement it; tests use
// a scripted host with a virtual clock. Nothing above this interface
// touches a terminal, a clock or a sound device.

#include <chrono>
#include <optional>

#include "console/key.hpp"
#include "console/screen.hpp"

namespace torvo {

using SteadyClock = std::chrono::steady_clock;
using TimePoint = SteadyClock::time_point;
using Duration = SteadyClock::duration;

inline constexpr TimePoint kNoDeadline = TimePoint::max();

struct TimeOfDay {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int hundredths = 0;
};

enum class CursorShape : std::uint8_t {
    Hidden,
    Underline,  // editing a line
    HalfBlock,  // editing a line with the insert switch on
};

class Host {
public:
    virtual ~Host() = default;

    // Shows the screen model as it is now. Called only when the program is
    // about to block, so a screen being drawn never shows half done.
    virtual void present(const Screen& screen, CursorShape cursor) = 0;
    // The next key event, waiting for it until the deadline at most; nothing
    // by then gives nullopt. A deadline already past only collects what has
    // arrived.
    virtual std::optional<KeyEvent> nextKeyEvent(TimePoint deadline) = 0;
    virtual TimePoint now() const = 0;        // monotonic
    virtual TimeOfDay timeOfDay() const = 0;  // local time
    // Starts a tone and returns at once; the console keeps the timing.
    virtual void startTone(int frequencyHz, Duration length) = 0;
    virtual void beep() = 0;
};

}  // namespace torvo
