#pragma once

// Chance at the card table and on the way to the friend's place comes from
// the clock: each draw seeds the generator with the time of day and takes
// one number. These helpers work a draw out from the generator's own rule,
// so a test can pick the time of day that gives the card or the roll it
// needs, and tell how many draws a scene made.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "console/random.hpp"
#include "support/scripted_host.hpp"

namespace torvo::testing {

struct ClockTime {
    int hours = 12;
    int minutes = 0;
    int seconds = 0;
    int hundredths = 0;

    // The clock value as the console reads it: seconds since midnight.
    float value() const { return static_cast<float>((hours * 60.0 + minutes) * 60.0 + seconds + hundredths / 100.0); }
    void setOn(ScriptedHost& host) const { host.setClock(hours, minutes, seconds, hundredths); }
};

// One draw of a whole number from 1 to range, the generator seeded with the
// clock value just before it.
inline int drawAt(Random& random, const ClockTime& clock, int range) {
    random.seed(clock.value());
    return static_cast<int>(std::floor(random.next() * static_cast<float>(range))) + 1;
}

using DrawWanted = std::function<bool(int)>;

inline DrawWanted exactly(int value) {
    return [value](int draw) { return draw == value; };
}

// The first time of day from noon on at which draws made one after another
// from the generator `from`, all at that same moment, meet the wishes in
// turn. The scripted clock stands still while keys arrive at once, so a
// scene that draws several times without pausing draws them all at one
// clock value.
inline ClockTime clockForDraws(const Random& from, int range, const std::vector<DrawWanted>& wanted) {
    for (int hundredths = 12 * 360000; hundredths < 24 * 360000; ++hundredths) {
        const ClockTime clock {hundredths / 360000, hundredths / 6000 % 60, hundredths / 100 % 60, hundredths % 100};
        Random random = from;
        bool met = true;
        for (const DrawWanted& wish : wanted) {
            if (!wish(drawAt(random, clock, range))) {
                met = false;
                break;
            }
        }
        if (met) return clock;
    }
    ADD_FAILURE() << "no time of day gives the wanted draws";
    return {};
}

// The generator as it stands after that many draws at one clock value.
inline Random afterDraws(Random random, const ClockTime& clock, int range, int count) {
    for (int i = 0; i < count; ++i) drawAt(random, clock, range);
    return random;
}

}  // namespace torvo::testing
