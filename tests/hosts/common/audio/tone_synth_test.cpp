#include "hosts/common/audio/tone_synth.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <span>
#include <vector>

#include "console/console.hpp"
#include "hosts/common/audio/tone_analysis.hpp"

namespace torvo {
namespace {

using testing::longestQuietRun;
using testing::measuredFrequencyHz;
using testing::zeroCrossings;

using testing::BankTone;
using Tone = BankTone;

// The online bank's connect tones, the melody that follows on without gaps.
constexpr std::span<const Tone> kConnectSequence = std::span(testing::kBankTones).first(testing::kConnectTones);
constexpr int kRates[] = {48'000, 44'100};

Duration ticks(int count) { return count * Console::kTick; }

std::size_t fadeSamples(int sampleRateHz) { return static_cast<std::size_t>(sampleRateHz * 3 / 1000); }

// The part of a tone between its two ramps, where the wave is at full level.
std::span<const std::int16_t> steadyPart(std::span<const std::int16_t> tone, int sampleRateHz) {
    const std::size_t fade = fadeSamples(sampleRateHz);
    return tone.subspan(fade, tone.size() - 2 * fade);
}

int peak(std::span<const std::int16_t> samples) {
    int loudest = 0;
    for (const std::int16_t sample : samples) loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    return loudest;
}

TEST(ToneSynthTest, GameTonesHaveTheirFrequencyAndLength) {
    for (const int rateHz : kRates) {
        // Every frequency the game plays, in the online bank's connect,
        // check and disconnect sounds, each for one or two ticks.
        for (const BankTone tone : testing::kBankTones) {
            const int frequencyHz = tone.frequencyHz;
            for (const int tickCount : {1, 2}) {
                SCOPED_TRACE(::testing::Message()
                             << frequencyHz << " Hz, " << tickCount << " ticks at " << rateHz << " Hz");
                ToneSynth synth(rateHz);
                std::vector<std::int16_t> samples;
                synth.render(frequencyHz, ticks(tickCount), samples);

                const double lengthMs = 1000.0 * static_cast<double>(samples.size()) / rateHz;
                EXPECT_NEAR(lengthMs, tickCount * 1000.0 / 18.2, 1.0);
                EXPECT_NEAR(measuredFrequencyHz(steadyPart(samples, rateHz), rateHz), frequencyHz, frequencyHz * 0.01);
            }
        }
    }
}

TEST(ToneSynthTest, RampsUpAndDownInsideTheTone) {
    for (const int rateHz : kRates) {
        SCOPED_TRACE(rateHz);
        ToneSynth synth(rateHz);
        std::vector<std::int16_t> samples;
        synth.render(643, ticks(2), samples);
        const std::span<const std::int16_t> tone(samples);
        const std::size_t fade = fadeSamples(rateHz);
        const int fullLevel = static_cast<int>(ToneSynth::kAmplitude);

        EXPECT_LT(std::abs(tone.front()), fullLevel / 100);
        EXPECT_LT(std::abs(tone.back()), fullLevel / 100);

        // Half a millisecond at a time the loudest sample grows through the
        // first ramp and shrinks through the last: the wave is at its full
        // swing everywhere but at its edges, so the loudest sample of a
        // stretch is the ramp's level there.
        const std::size_t window = fade / 6;
        int previousRise = 0;
        int previousFall = 0;
        for (std::size_t start = 0; start + window <= fade; start += window) {
            const int rise = peak(tone.subspan(start, window));
            const int fall = peak(tone.subspan(tone.size() - start - window, window));
            EXPECT_GT(rise, previousRise) << "at sample " << start;
            EXPECT_GT(fall, previousFall) << start << " samples from the end";
            previousRise = rise;
            previousFall = fall;
        }

        // Between the ramps every few samples reach the full level.
        const auto steady = steadyPart(tone, rateHz);
        EXPECT_EQ(peak(steady), fullLevel);
        for (std::size_t start = 0; start + 4 <= steady.size(); start += 4) {
            ASSERT_GE(peak(steady.subspan(start, 4)), fullLevel * 99 / 100) << "at sample " << fade + start;
        }
    }
}

TEST(ToneSynthTest, ConnectSequenceRendersAsOneGaplessMelody) {
    for (const int rateHz : kRates) {
        SCOPED_TRACE(rateHz);
        ToneSynth synth(rateHz);
        std::vector<std::int16_t> melody;
        std::vector<std::size_t> starts;
        for (const Tone tone : kConnectSequence) {
            starts.push_back(melody.size());
            synth.render(tone.frequencyHz, ticks(tone.ticks), melody);
        }
        starts.push_back(melody.size());

        std::size_t expectedLength = 0;
        for (const Tone tone : kConnectSequence) expectedLength += synth.samplesFor(ticks(tone.ticks));
        EXPECT_EQ(melody.size(), expectedLength);

        const std::span<const std::int16_t> all(melody);
        for (std::size_t k = 0; k < std::size(kConnectSequence); ++k) {
            SCOPED_TRACE(kConnectSequence[k].frequencyHz);
            const auto tone = steadyPart(all.subspan(starts[k], starts[k + 1] - starts[k]), rateHz);
            EXPECT_NEAR(measuredFrequencyHz(tone, rateHz), kConnectSequence[k].frequencyHz,
                        kConnectSequence[k].frequencyHz * 0.01);
        }
        // Where one tone hands over to the next the ramps meet: the level
        // dips for a fraction of a millisecond, and there is no silence.
        EXPECT_LT(longestQuietRun(all, static_cast<int>(ToneSynth::kAmplitude / 100)),
                  static_cast<std::size_t>(rateHz / 2000));
    }
}

TEST(ToneSynthTest, WaveKeepsItsCycleFromOneToneToTheNext) {
    const int rateHz = ToneSynth::kDefaultSampleRateHz;
    ToneSynth synth(rateHz);
    std::vector<std::int16_t> samples;
    synth.render(643, ticks(1), samples);
    const std::size_t join = samples.size();
    synth.render(643, ticks(1), samples);

    // The two tones of one frequency make one even wave: every half cycle,
    // the one across the join included, is as long as the others. The
    // outer ramps are left out, where the softest samples round to zero.
    const double halfCycle = rateHz / 643.0 / 2.0;
    const std::size_t fade = fadeSamples(rateHz);
    const std::span<const std::int16_t> all(samples);
    std::vector<double> crossings = zeroCrossings(all.subspan(fade, all.size() - 2 * fade));
    for (double& crossing : crossings) crossing += static_cast<double>(fade);
    ASSERT_GT(crossings.size(), 60u);
    bool crossesJoin = false;
    for (std::size_t i = 1; i < crossings.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "crossing at sample " << crossings[i]);
        EXPECT_NEAR(crossings[i] - crossings[i - 1], halfCycle, 1.5);
        const auto joinAt = static_cast<double>(join);
        if (crossings[i - 1] < joinAt && crossings[i] >= joinAt) crossesJoin = true;
    }
    EXPECT_TRUE(crossesJoin);
}

TEST(ToneSynthTest, RestartedCycleBeginsTheToneAfresh) {
    ToneSynth synth;
    std::vector<std::int16_t> first;
    synth.render(373, ticks(1), first);
    std::vector<std::int16_t> again;
    synth.render(ToneStart {.followOn = false, .leadIn = {}}, 373, ticks(1), again);
    EXPECT_EQ(first, again);
}

TEST(ToneSynthTest, TonesNoOneCanHearKeepTheirLength) {
    struct Case {
        int frequencyHz;
        Duration length;
        std::size_t samples;
    };
    // clang-format off
    const Case cases[] = {
        {30'000, std::chrono::milliseconds(10), 480},  // above half the sample rate: silence
        {643, Duration::zero(), 0},
        {643, -std::chrono::milliseconds(5), 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.frequencyHz << " Hz for " << c.length.count());
        ToneSynth synth;
        std::vector<std::int16_t> samples;
        synth.render(c.frequencyHz, c.length, samples);
        EXPECT_EQ(samples, std::vector<std::int16_t>(c.samples, 0));
    }
}

}  // namespace
}  // namespace torvo
