/*
 * Picks the tone output: ALSA when both its library and the named device can be had, otherwise an
 * object whose start does nothing, so open never comes back empty-handed.
 */
#include "console/terminal/tone_output.hpp"

#include "console/terminal/tone_alsa.hpp"

namespace torvo {

namespace {

class SilentToneOutput final : public ToneOutput {
public:
    void start(int, Duration) override {}
};

}  // namespace

std::unique_ptr<ToneOutput> ToneOutput::open() { return open("default"); }

std::unique_ptr<ToneOutput> ToneOutput::open(const std::string& alsaDeviceName) {
    if (const AlsaLibrary* alsa = AlsaLibrary::system()) {
        if (auto output = openAlsaToneOutput(*alsa, alsaDeviceName)) return output;
    }
    return std::make_unique<SilentToneOutput>();
}

}  // namespace torvo
