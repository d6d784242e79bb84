#pragma once

// Sound for playTone: a square wave on the machine's audio device, or
// silence where there is none. Starting a tone never blocks and never
// fails visibly; the console keeps the timing on its own clock.

#include <memory>

#include "console/host.hpp"

namespace torvo {

// How every output keeps a tune together. A tone that starts on an idle
// device gets this much silence before it: the device then runs this far
// behind the console's clock, so that a tone which follows straight on from
// another arrives while the first is still playing, and the two sound
// without a gap between them.
inline constexpr Duration kToneLeadIn = std::chrono::milliseconds(20);
// A device that still holds more than this beyond the lead-in when the
// next tone is due has fallen behind the game (held up or slow). What it
// holds would sound late, so it is dropped and the new tone starts afresh.
inline constexpr Duration kToneLateLimit = std::chrono::milliseconds(60);

// How the next tone starts on a device, by what it still holds.
struct ToneStart {
    // The tone joins straight on to what the device holds, its wave going
    // on from where the one before stops. Otherwise the device drops what
    // it holds (nothing, or sound that would come late) and the tone starts
    // a fresh cycle after leadIn of silence.
    bool followOn = false;
    Duration leadIn {};

    friend bool operator==(const ToneStart&, const ToneStart&) = default;
};

// The rule every output follows, given the sound its device holds that it
// has not played yet: follow on while the device still sounds and is not
// late; otherwise start afresh with the lead-in.
ToneStart toneStartAfter(Duration queued);

// An open sound device keeps its threads, and the desktop's sound server,
// awake all the time, feeding silence when there is no sound. A host closes
// it after this long silent, and the next tone opens it again.
inline constexpr Duration kToneDeviceRest = std::chrono::seconds(10);

class ToneOutput {
public:
    virtual ~ToneOutput() = default;
    // Starts the tone and returns at once. A tone that starts while the one
    // before is still sounding follows on from it without a gap.
    virtual void start(int frequencyHz, Duration length) = 0;
};

// The stand-in for a machine without sound: every tone is silence, and the
// game keeps the same pace.
std::unique_ptr<ToneOutput> silentToneOutput();

}  // namespace torvo
