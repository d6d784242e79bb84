#pragma once

// The line editor's beep, the same on every host: the sound of it where a
// host makes its own, and how often it may sound anywhere.

#include <optional>

#include "console/host.hpp"

namespace torvo {

// Short and high, apart from the game's tones.
inline constexpr int kBeepHz = 880;
inline constexpr Duration kBeepLength = std::chrono::milliseconds(60);

// A burst of refused keys (a paste into a full line) would stack one beep
// on another, as loud as all of them together. A beep sounds only if none
// has in the same frame or in the last kInterval; the rest are dropped.
class BeepLimiter {
public:
    static constexpr Duration kInterval = std::chrono::milliseconds(100);

    // Whether a beep asked for at this moment of the host's clock sounds;
    // if it does, it counts as the last one.
    bool allow(TimePoint now);
    // A new frame went out: the next beep may sound in it.
    void frameShown() { beepedThisFrame_ = false; }

private:
    bool beepedThisFrame_ = false;
    std::optional<TimePoint> last_;
};

}  // namespace torvo
