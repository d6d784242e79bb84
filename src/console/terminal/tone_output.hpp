#pragma once

// Sound for playTone: a square wave on the default audio device, or
// silence where there is none. Starting a tone never blocks and never
// fails visibly; the console keeps the timing on its own clock.

#include <memory>

#include "console/host.hpp"

namespace torvo {

class ToneOutput {
public:
    virtual ~ToneOutput() = default;
    virtual void start(int frequencyHz, Duration length) = 0;

    // The best output this machine has: the audio device if it can be
    // opened, silence otherwise.
    static std::unique_ptr<ToneOutput> open();
};

}  // namespace torvo
