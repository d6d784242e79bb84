#pragma once

// Measurements on tone samples for the tone tests: where a wave crosses
// zero, the frequency a square wave has by those crossings, the tones a
// recording holds, and the online bank's tones that the hosts' tests listen
// for.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace torvo::testing {

// The positions, in samples from the start, where the wave changes sign,
// each interpolated between the two samples around it.
inline std::vector<double> zeroCrossings(std::span<const std::int16_t> samples) {
    std::vector<double> crossings;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const double before = samples[i - 1];
        const double after = samples[i];
        if ((before < 0) != (after < 0) && before != after) {
            crossings.push_back(static_cast<double>(i - 1) + before / (before - after));
        }
    }
    return crossings;
}

// A square wave crosses zero twice a cycle. The first and last crossings
// give the span, so the measure does not depend on where the wave starts.
inline double measuredFrequencyHz(std::span<const std::int16_t> samples, int sampleRateHz) {
    const std::vector<double> crossings = zeroCrossings(samples);
    if (crossings.size() < 3) return 0.0;
    const double seconds = (crossings.back() - crossings.front()) / sampleRateHz;
    return static_cast<double>(crossings.size() - 1) / 2.0 / seconds;
}

// The longest run of samples whose level stays below the given one.
inline std::size_t longestQuietRun(std::span<const std::int16_t> samples, int level) {
    std::size_t longest = 0;
    std::size_t run = 0;
    for (const std::int16_t sample : samples) {
        run = (sample > -level && sample < level) ? run + 1 : 0;
        if (run > longest) longest = run;
    }
    return longest;
}

// One of the online bank's tones: its frequency, and its length in ticks of
// the 18.2 Hz clock.
struct BankTone {
    int frequencyHz;
    int ticks;
};

// A tick of the 18.2 Hz clock, in seconds.
inline constexpr double kTickSeconds = 65'536.0 / 1'193'180.0;

// The tones of a login at the online bank and of the disconnection, in the
// order they sound.
inline constexpr BankTone kBankTones[] = {{643, 2}, {373, 1}, {632, 1}, {473, 2},  // connecting
                                          {640, 2}, {742, 1}, {547, 2},            // checking
                                          {633, 2}};                               // disconnected
// How many of them the connecting sounds, and the connecting and the
// checking together.
inline constexpr std::size_t kConnectTones = 4;
inline constexpr std::size_t kLoginTones = 7;

// A tone as a recording holds it.
struct HeardTone {
    double frequencyHz = 0.0;
    double startSeconds = 0.0;
    double lengthSeconds = 0.0;
};

// The tones in a recording: runs of sound between silences, each split
// where the wave's half period changes by more than a few percent (two
// tones that follow each other without a gap).
inline std::vector<HeardTone> tonesIn(std::span<const std::int16_t> samples, int sampleRateHz) {
    const std::vector<double> crossings = zeroCrossings(samples);
    std::vector<HeardTone> tones;
    std::size_t first = 0;
    const auto close = [&](std::size_t last) {
        if (last <= first + 2) return;
        const double span = crossings[last] - crossings[first];
        const double halfPeriod = span / static_cast<double>(last - first);
        // The run of crossings misses half a period at each end.
        tones.push_back(HeardTone {sampleRateHz / (2.0 * halfPeriod),
                                   (crossings[first] - halfPeriod / 2.0) / sampleRateHz,
                                   (span + halfPeriod) / sampleRateHz});
    };
    for (std::size_t i = 1; i < crossings.size(); ++i) {
        const double gap = crossings[i] - crossings[i - 1];
        const double sofar =
            i - 1 > first ? (crossings[i - 1] - crossings[first]) / static_cast<double>(i - 1 - first) : gap;
        // Silence between tones (crossings of the near-silent samples of a
        // fade count for nothing), or a new pitch.
        if (gap > 200.0 || std::abs(gap - sofar) > 0.05 * sofar) {
            close(i - 1);
            first = i;
        }
    }
    close(crossings.size() - 1);
    return tones;
}

// The heard tones are the expected ones, one for one, each at its frequency
// within 1% and its length within a tick.
inline ::testing::AssertionResult soundsAs(std::span<const HeardTone> heard, std::span<const BankTone> expected) {
    std::string all;
    for (const HeardTone& tone : heard) {
        all += " " + std::to_string(tone.frequencyHz) + " Hz for " + std::to_string(tone.lengthSeconds) + " s;";
    }
    if (heard.size() != expected.size()) {
        return ::testing::AssertionFailure() << heard.size() << " tones heard, not " << expected.size() << ":" << all;
    }
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const double lengthSeconds = expected[i].ticks * kTickSeconds;
        if (std::abs(heard[i].frequencyHz - expected[i].frequencyHz) > expected[i].frequencyHz * 0.01 ||
            std::abs(heard[i].lengthSeconds - lengthSeconds) > kTickSeconds) {
            return ::testing::AssertionFailure() << "tone " << i + 1 << " is not " << expected[i].frequencyHz
                                                 << " Hz for " << expected[i].ticks << " ticks; heard:" << all;
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace torvo::testing
