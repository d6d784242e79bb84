#pragma once

// The sound of a tone: a square wave, the shape a speaker driven by a
// timer makes, as 16-bit mono samples for an audio device. It is a pure
// calculation so that the sound can be checked sample by sample without a
// device.
//
// Each tone ramps up and down over a few milliseconds so that it starts and
// stops without a click; the ramps lie inside the tone, which keeps exactly
// the number of samples its length asks for. The wave is band-limited
// (PolyBLEP corrections at each edge) so that the harmonics above half the
// sample rate do not fold back as a hiss of unrelated pitches.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "console/host.hpp"
#include "hosts/common/audio/tone_output.hpp"

namespace torvo {

class ToneSynth {
public:
    static constexpr int kDefaultSampleRateHz = 48'000;
    // A quarter of full scale: a square wave is loud for its level.
    static constexpr double kAmplitude = 8'000.0;
    static constexpr Duration kFadeLength = std::chrono::milliseconds(3);

    explicit ToneSynth(int sampleRateHz = kDefaultSampleRateHz) : sampleRateHz_(sampleRateHz) {}

    // The number of samples a tone of this length takes: the length rounded
    // to the nearest sample, none for a length of zero or less.
    std::size_t samplesFor(Duration length) const;
    // How long this many samples sound.
    Duration lengthOf(std::size_t samples) const;

    // Appends one tone to samples. The wave goes on from the point of its
    // cycle where the previous tone stopped, so tones rendered one after the
    // other form one melody without a gap or a jump. A frequency the sample
    // rate cannot carry (half the rate or more) renders silence of the
    // tone's length: such a tone is above hearing anyway.
    void render(int frequencyHz, Duration length, std::vector<std::int16_t>& samples);

    // Appends the tone as it starts on the device: after the lead-in of
    // silence, its wave's cycle afresh, for a tone that starts afresh; from
    // where the tone before stops, for one that follows on.
    void render(const ToneStart& start, int frequencyHz, Duration length, std::vector<std::int16_t>& samples);

private:
    int sampleRateHz_ = kDefaultSampleRateHz;
    double phase_ = 0.0;  // where in its cycle the wave stands, 0 to 1
};

}  // namespace torvo
