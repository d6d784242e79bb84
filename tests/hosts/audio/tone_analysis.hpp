#pragma once

// Measurements on tone samples for the tone tests: where a wave crosses
// zero, and the frequency a square wave has by those crossings.

#include <cstddef>
#include <cstdint>
#include <span>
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

}  // namespace torvo::testing
