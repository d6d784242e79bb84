/*
 * Checks the choice between letting a tone continue the wave already sounding and starting it anew
 * after a short silence. toneStartAfter turns the length of sound still queued into a ToneStart,
 * and ToneSynth::render acts on it. The tests take the decision alone, then the samples the two
 * produce together, then the conversion between sample counts and time at the limits.
 */
#include "hosts/common/audio/tone_output.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "console/console.hpp"
#include "hosts/common/audio/tone_synth.hpp"

namespace torvo {
namespace {

using namespace std::chrono_literals;

Duration ticks(int count) { return count * Console::kTick; }

TEST(ToneStartTest, FollowsOnWhileTheDeviceSoundsAndStartsAfreshOtherwise) {
    const ToneStart followOn {.followOn = true, .leadIn = {}};
    const ToneStart afresh {.followOn = false, .leadIn = 20ms};
    struct Case {
        const char* name;
        // The sound still to be played when the next tone comes; both none at all and more than 80
        // ms lead to a fresh start.
        Duration queued;
        ToneStart start;
    };
    // clang-format off
    const Case cases[] = {
        {"silent", Duration::zero(), afresh},
        {"the last moment of the tone before", 1ms, followOn},
        {"half the lead-in still to play", 10ms, followOn},
        {"as late as may still follow on", 80ms, followOn},
        {"just past the late limit", 80ms + 1ns, afresh},
        {"far behind the game", 500ms, afresh},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toneStartAfter(c.queued), c.start);
    }
}

TEST(ToneStartTest, ToneAfterSilenceSoundsAfterTheLeadInFromAFreshCycle) {
    for (const int rateHz : {48'000, 44'100}) {
        SCOPED_TRACE(rateHz);
        ToneSynth synth(rateHz);
        std::vector<std::int16_t> samples;
        synth.render(toneStartAfter(Duration::zero()), 643, ticks(2), samples);
        // A tone has been played before, so its wave stopped mid-cycle.
        samples.clear();
        synth.render(toneStartAfter(Duration::zero()), 373, ticks(1), samples);

        const std::size_t leadIn = synth.samplesFor(20ms);
        // 20 ms are 960 samples at 48,000 Hz and 882 at 44,100 Hz. A wrong size ends the test
        // here, before the iterators below could run past a shorter vector.
        ASSERT_EQ(samples.size(), leadIn + synth.samplesFor(ticks(1)));
        EXPECT_TRUE(std::all_of(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(leadIn),
                                [](std::int16_t sample) { return sample == 0; }));
        std::vector<std::int16_t> fresh;
        ToneSynth(rateHz).render(373, ticks(1), fresh);
        EXPECT_TRUE(std::equal(fresh.begin(), fresh.end(), samples.begin() + static_cast<std::ptrdiff_t>(leadIn)));
    }
}

TEST(ToneStartTest, ToneThatFollowsOnGoesOnFromTheWaveBefore) {
    ToneSynth synth;
    std::vector<std::int16_t> samples;
    synth.render(toneStartAfter(Duration::zero()), 643, ticks(2), samples);
    synth.render(toneStartAfter(10ms), 373, ticks(1), samples);

    ToneSynth melody;
    // render appends, so the silence can be laid down first. One synth plays both tones, which
    // carries the cycle across the join.
    std::vector<std::int16_t> expected(melody.samplesFor(20ms), 0);
    melody.render(643, ticks(2), expected);
    melody.render(373, ticks(1), expected);
    EXPECT_EQ(samples, expected);
}

TEST(ToneStartTest, SamplesCountAsTheTimeTheySound) {
    for (const int rateHz : {48'000, 44'100}) {
        const ToneSynth synth(rateHz);
        const std::size_t lateSamples = synth.samplesFor(kToneLeadIn + kToneLateLimit);
        EXPECT_TRUE(toneStartAfter(synth.lengthOf(lateSamples)).followOn) << rateHz;
        // 80 ms is a whole number of samples at both rates (3,840 and 3,528), so one sample more
        // must tip the choice.
        EXPECT_FALSE(toneStartAfter(synth.lengthOf(lateSamples + 1)).followOn) << rateHz;
        // A single sample must not round down to zero, which would count as silence.
        EXPECT_TRUE(toneStartAfter(synth.lengthOf(1)).followOn) << rateHz;
    }
}

}  // namespace
}  // namespace torvo
