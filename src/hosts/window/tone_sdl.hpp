#pragma once

// Tones through SDL's audio: the shared square wave queued to the device
// with SDL_QueueAudio, which copies and returns at once, so the game never
// waits for the sound. SDL_AUDIODRIVER picks the driver as usual (the disk
// driver writes the sound to a file, for the tests).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "hosts/common/audio/tone_output.hpp"
#include "hosts/common/audio/tone_synth.hpp"

namespace torvo {

// The samples a device has been given and not played yet, as the tones
// see them.
class SampleQueue {
public:
    virtual ~SampleQueue() = default;
    virtual std::size_t queuedSamples() const = 0;
    virtual void clear() = 0;
    virtual void append(std::span<const std::int16_t> samples) = 0;
};

// How the window's output puts each tone on its device's queue, by the
// shared rule for a tone's start; apart from the device, so that what it
// queues can be checked without one.
class QueuedTones {
public:
    explicit QueuedTones(int sampleRateHz) : synth_(sampleRateHz) {}

    void start(SampleQueue& queue, int frequencyHz, Duration length);

private:
    ToneSynth synth_;
    std::vector<std::int16_t> samples_;  // kept between tones to save allocating
};

// Starts SDL's audio, which SDL wants started (and quit, with SDL_Quit) on
// the program's main thread: it loads the driver and, for a sound server,
// connects to it, in a few milliseconds. False where no driver starts.
bool startSdlAudio();

// The tone output on SDL's default audio device, once startSdlAudio has
// been called. The device opens on a thread of its own, which can take a
// tenth of a second or more where the server or the card is slow to
// answer; the game goes on meanwhile, and the tones asked for in that
// moment sound once it is open, unless they would come late. Silence when
// there is no device: the game keeps its pace either way.
std::unique_ptr<ToneOutput> openSdlToneOutput();

}  // namespace torvo
