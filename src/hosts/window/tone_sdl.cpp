#include "hosts/window/tone_sdl.hpp"

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "hosts/audio/tone_synth.hpp"

namespace torvo {

namespace {

// Samples the device takes from the queue at a time: about 10 ms, short
// against a tick.
constexpr int kDeviceBufferSamples = 512;

class SdlToneOutput final : public ToneOutput {
public:
    SdlToneOutput(SDL_AudioDeviceID device, int sampleRateHz)
        : device_(device), synth_(sampleRateHz), lateSamples_(synth_.samplesFor(kToneLeadIn + kToneLateLimit)) {}
    ~SdlToneOutput() override {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    SdlToneOutput(const SdlToneOutput&) = delete;
    SdlToneOutput& operator=(const SdlToneOutput&) = delete;

    void start(int frequencyHz, Duration length) override {
        samples_.clear();
        const std::size_t queued = SDL_GetQueuedAudioSize(device_) / sizeof(std::int16_t);
        if (queued > lateSamples_) SDL_ClearQueuedAudio(device_);
        if (queued == 0 || queued > lateSamples_) {
            synth_.restartCycle();
            samples_.assign(synth_.samplesFor(kToneLeadIn), 0);
        }
        synth_.render(frequencyHz, length, samples_);
        SDL_QueueAudio(device_, samples_.data(), static_cast<Uint32>(samples_.size() * sizeof(std::int16_t)));
    }

private:
    SDL_AudioDeviceID device_ = 0;
    ToneSynth synth_;
    std::size_t lateSamples_ = 0;
    std::vector<std::int16_t> samples_;
};

}  // namespace

std::unique_ptr<ToneOutput> openSdlToneOutput() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return silentToneOutput();
    SDL_AudioSpec wanted {};
    wanted.freq = ToneSynth::kDefaultSampleRateHz;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kDeviceBufferSamples;
    wanted.callback = nullptr;  // fed with SDL_QueueAudio
    SDL_AudioSpec obtained {};
    // Only the rate may differ from what is asked; SDL converts the rest.
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return silentToneOutput();
    }
    SDL_PauseAudioDevice(device, 0);
    return std::make_unique<SdlToneOutput>(device, obtained.freq);
}

}  // namespace torvo
