#pragma once

// Sound for playTone: a square wave on the machine's audio device, or
// silence where there is none. Starting a tone never blocks and never
// fails visibly; the console keeps the timing on its own clock.

#include <memory>

#include "console/host.hpp"

namespace torvo {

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
