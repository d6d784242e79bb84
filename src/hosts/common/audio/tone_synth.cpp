#include "hosts/common/audio/tone_synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace torvo {

namespace {

// The correction that turns the jump of a naive square wave at phase 0
// into a smooth step over the two samples around it. t is the phase, dt
// the phase step of one sample.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// A raised-cosine ramp from 0 to 1 as x goes from 0 to 1: it leaves and
// reaches full level without a corner, which a straight ramp would have.
double ramp(double x) {
    const double s = std::sin(std::numbers::pi / 2.0 * x);
    return s * s;
}

}  // namespace

std::size_t ToneSynth::samplesFor(Duration length) const {
    if (length <= Duration::zero()) return 0;
    const double seconds = std::chrono::duration<double>(length).count();
    return static_cast<std::size_t>(std::llround(seconds * sampleRateHz_));
}

Duration ToneSynth::lengthOf(std::size_t samples) const {
    return Duration(std::chrono::seconds(1)) * static_cast<Duration::rep>(samples) / sampleRateHz_;
}

void ToneSynth::render(const ToneStart& start, int frequencyHz, Duration length, std::vector<std::int16_t>& samples) {
    if (!start.followOn) {
        phase_ = 0.0;
        samples.insert(samples.end(), samplesFor(start.leadIn), 0);
    }
    render(frequencyHz, length, samples);
}

void ToneSynth::render(int frequencyHz, Duration length, std::vector<std::int16_t>& samples) {
    const std::size_t count = samplesFor(length);
    const double phaseStep = static_cast<double>(frequencyHz) / sampleRateHz_;
    if (frequencyHz <= 0 || phaseStep >= 0.5) {
        samples.insert(samples.end(), count, 0);
        return;
    }
    // A tone too short for two whole ramps ramps up over its first half and
    // down over its second.
    const auto fadeSamples = static_cast<double>(std::min(samplesFor(kFadeLength), count / 2));

    samples.reserve(samples.size() + count);
    for (std::size_t i = 0; i < count; ++i) {
        double wave = phase_ < 0.5 ? 1.0 : -1.0;
        wave += polyBlep(phase_, phaseStep);
        wave -= polyBlep(std::fmod(phase_ + 0.5, 1.0), phaseStep);

        double level = 1.0;
        if (fadeSamples > 0.0) {
            // Measured at the middle of each sample, so that the first and
            // the last sample of a tone are small but the ramps stay
            // symmetric.
            const double fromStart = (static_cast<double>(i) + 0.5) / fadeSamples;
            const double toEnd = (static_cast<double>(count - i) - 0.5) / fadeSamples;
            level = ramp(std::min({1.0, fromStart, toEnd}));
        }

        samples.push_back(static_cast<std::int16_t>(std::lround(std::clamp(wave, -1.0, 1.0) * level * kAmplitude)));
        phase_ += phaseStep;
        if (phase_ >= 1.0) phase_ -= 1.0;
    }
}

}  // namespace torvo
