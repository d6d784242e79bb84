#pragma once

// Tones through SDL's audio: the shared square wave queued to the device
// with SDL_QueueAudio, which copies and returns at once, so the game never
// waits for the sound. SDL_AUDIODRIVER picks the driver as usual (the disk
// driver writes the sound to a file, for the tests).

#include <memory>

#include "hosts/audio/tone_output.hpp"

namespace torvo {

// The tone output on SDL's default audio device, opened now; silence when
// there is no device (the game keeps its pace either way).
std::unique_ptr<ToneOutput> openSdlToneOutput();

}  // namespace torvo
