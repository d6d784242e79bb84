#pragma once

// Sound for playTone: a square wave on the default audio device, or
// silence where there is none. Starting a tone never blocks and never
// fails visibly; the console keeps the timing on its own clock.

#include <memory>
#include <string>

#include "console/host.hpp"

namespace torvo {

class ToneOutput {
public:
    virtual ~ToneOutput() = default;
    // Starts the tone and returns at once. A tone that starts while the one
    // before is still sounding follows on from it without a gap.
    virtual void start(int frequencyHz, Duration length) = 0;

    // The best output this machine has: the audio device if it can be
    // opened, silence otherwise.
    static std::unique_ptr<ToneOutput> open();
    // The same on the named ALSA device instead of the default one; a name
    // that no device answers to gives silence.
    static std::unique_ptr<ToneOutput> open(const std::string& alsaDeviceName);
};

}  // namespace torvo
