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
