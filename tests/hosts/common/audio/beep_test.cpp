#include "hosts/common/audio/beep.hpp"

#include <gtest/gtest.h>

namespace torvo {
namespace {

using namespace std::chrono_literals;

const TimePoint kStart = TimePoint {} + 1h;

TEST(BeepLimiterTest, PasteIntoAFullLineBeepsOnce) {
    // A paste of 1000 characters into a full line: every one refused, all
    // of them at one moment, before the next frame.
    BeepLimiter beeps;
    int sounded = 0;
    for (int i = 0; i < 1000; ++i) sounded += beeps.allow(kStart) ? 1 : 0;
    EXPECT_EQ(sounded, 1);
}

TEST(BeepLimiterTest, BeepsAtMostOnceAFrameAndNeverWithinTheIntervalOfTheLast) {
    struct Case {
        const char* name;
        Duration between;  // from one refused key to the next
        bool frameBetween;
        int keys;
        int sounded;
    };
    // clang-format off
    const Case cases[] = {
        // A paste taken a key a frame, a frame each millisecond.
        {"a key a frame", 1ms, true, 1000, 10},
        {"keys typed slowly", 150ms, true, 5, 5},
        {"the interval just kept", 100ms, true, 5, 5},
        {"just inside the interval", 99ms, true, 6, 3},
        // Without a frame in between, time alone does not let it sound.
        {"no frame between", 150ms, false, 5, 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BeepLimiter beeps;
        int sounded = 0;
        TimePoint at = kStart;
        for (int i = 0; i < c.keys; ++i) {
            sounded += beeps.allow(at) ? 1 : 0;
            if (c.frameBetween) beeps.frameShown();
            at += c.between;
        }
        EXPECT_EQ(sounded, c.sounded);
    }
}

}  // namespace
}  // namespace torvo
