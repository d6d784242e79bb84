#pragma once

// Tones on the Windows sound device through waveOut. Each tone is rendered
// whole by the shared square-wave synthesis into one of a few buffers and
// queued on the device, which plays the queue in order without gaps; the
// buffers the device has finished are taken back when the next tone starts.
// So the game's own thread feeds the device and no thread of ours waits on
// it; the console keeps the timing on its own clock.

#include <memory>

#include "hosts/common/audio/tone_output.hpp"

namespace torvo {

// The tone output on the system's default sound device, or silence where
// there is none that plays 16-bit mono.
std::unique_ptr<ToneOutput> openWaveOutToneOutput();

}  // namespace torvo
