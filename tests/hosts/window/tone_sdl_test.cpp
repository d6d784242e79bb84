#include "hosts/window/tone_sdl.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "console/console.hpp"

namespace torvo {
namespace {

using namespace std::chrono_literals;

Duration ticks(int count) { return count * Console::kTick; }

// A device's queue in memory: each test says how much of what it was given
// is still to play.
struct FakeQueue final : SampleQueue {
    std::size_t queuedSamples() const override { return stillToPlay; }
    void clear() override {
        ++clears;
        stillToPlay = 0;
    }
    void append(std::span<const std::int16_t> samples) override {
        given.insert(given.end(), samples.begin(), samples.end());
        stillToPlay += samples.size();
    }

    std::size_t stillToPlay = 0;
    int clears = 0;
    std::vector<std::int16_t> given;
};

constexpr int kRateHz = ToneSynth::kDefaultSampleRateHz;

TEST(QueuedTonesTest, EachToneStartsAfterSilenceWithTheLeadInAndFollowsOnWhileTheToneBeforeSounds) {
    FakeQueue queue;
    QueuedTones tones(kRateHz);
    ToneSynth synth(kRateHz);
    std::vector<std::int16_t> expected;

    // The first tone, on an idle device.
    tones.start(queue, 643, ticks(2));
    synth.render(toneStartAfter(Duration::zero()), 643, ticks(2), expected);
    // Its last moments still to play: the next joins straight on.
    queue.stillToPlay = synth.samplesFor(10ms);
    tones.start(queue, 373, ticks(1));
    synth.render(toneStartAfter(10ms), 373, ticks(1), expected);
    EXPECT_EQ(queue.given, expected);

    // Played out, and silence since: the next tone starts afresh.
    queue.stillToPlay = 0;
    queue.given.clear();
    tones.start(queue, 632, ticks(1));
    expected.assign(synth.samplesFor(20ms), 0);
    ToneSynth(kRateHz).render(632, ticks(1), expected);
    EXPECT_EQ(queue.given, expected);
}

TEST(QueuedTonesTest, DeviceFallenBehindDropsWhatItHoldsAndStartsAfresh) {
    FakeQueue queue;
    QueuedTones tones(kRateHz);
    tones.start(queue, 643, ticks(2));
    queue.stillToPlay = ToneSynth(kRateHz).samplesFor(200ms);
    queue.given.clear();
    queue.clears = 0;
    tones.start(queue, 373, ticks(1));

    std::vector<std::int16_t> expected(ToneSynth(kRateHz).samplesFor(20ms), 0);
    ToneSynth(kRateHz).render(373, ticks(1), expected);
    EXPECT_EQ(queue.clears, 1);
    EXPECT_EQ(queue.given, expected);
}

}  // namespace
}  // namespace torvo
