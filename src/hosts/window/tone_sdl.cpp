#include "hosts/window/tone_sdl.hpp"

#include <SDL.h>

#include <mutex>
#include <optional>
#include <thread>

#ifdef TORVO_HAVE_ALSA
#include "hosts/common/audio/alsa/tone_alsa.hpp"
#endif

namespace torvo {

void QueuedTones::start(SampleQueue& queue, int frequencyHz, Duration length) {
    const ToneStart toneStart = toneStartAfter(synth_.lengthOf(queue.queuedSamples()));
    if (!toneStart.followOn) queue.clear();
    samples_.clear();
    synth_.render(toneStart, frequencyHz, length, samples_);
    queue.append(samples_);
}

namespace {

// Samples the device takes from the queue at a time: about 10 ms, short
// against a tick.
constexpr int kDeviceBufferSamples = 512;

// The queue of an open device: SDL's own, which its audio thread drains.
class DeviceQueue final : public SampleQueue {
public:
    explicit DeviceQueue(SDL_AudioDeviceID device) : device_(device) {}

    std::size_t queuedSamples() const override { return SDL_GetQueuedAudioSize(device_) / sizeof(std::int16_t); }
    void clear() override { SDL_ClearQueuedAudio(device_); }
    void append(std::span<const std::int16_t> samples) override {
        SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size_bytes()));
    }

private:
    SDL_AudioDeviceID device_ = 0;
};

// The tones asked for while the device opens: nothing plays them yet.
class WaitingQueue final : public SampleQueue {
public:
    std::size_t queuedSamples() const override { return samples_.size(); }
    void clear() override { samples_.clear(); }
    void append(std::span<const std::int16_t> samples) override {
        if (samples_.empty()) firstAskedAt_ = SteadyClock::now();
        samples_.insert(samples_.end(), samples.begin(), samples.end());
    }

    std::span<const std::int16_t> samples() const { return samples_; }
    TimePoint firstAskedAt() const { return firstAskedAt_; }

private:
    std::vector<std::int16_t> samples_;
    TimePoint firstAskedAt_ {};
};

class SdlToneOutput final : public ToneOutput {
public:
    SdlToneOutput() : opener_([this] { open(); }) {}
    ~SdlToneOutput() override {
        // Opening finished long ago but for a game that ends at once.
        opener_.join();
        if (device_ != 0) SDL_CloseAudioDevice(device_);
    }
    SdlToneOutput(const SdlToneOutput&) = delete;
    SdlToneOutput& operator=(const SdlToneOutput&) = delete;

    void start(int frequencyHz, Duration length) override {
        const std::lock_guard lock(mutex_);
        switch (state_) {
        case State::Opening: tones_.start(waiting_, frequencyHz, length); break;
        case State::Open: tones_.start(*queue_, frequencyHz, length); break;
        case State::Missing: break;
        }
    }

private:
    enum class State { Opening, Open, Missing };

    // On the opener thread. Where SDL's audio did not start, opening fails
    // at once.
    void open() {
        SDL_AudioSpec wanted {};
        wanted.freq = ToneSynth::kDefaultSampleRateHz;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 1;
        wanted.samples = kDeviceBufferSamples;
        wanted.callback = nullptr;  // fed with SDL_QueueAudio
        // SDL converts to whatever the device plays, so the tones asked for
        // while it opened are at the right rate.
        const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        const std::lock_guard lock(mutex_);
        if (device == 0) {
            state_ = State::Missing;
            waiting_.clear();
            return;
        }
        device_ = device;
        queue_.emplace(device);
        if (!waiting_.samples().empty() && SteadyClock::now() - waiting_.firstAskedAt() <= kToneLateLimit) {
            queue_->append(waiting_.samples());
        }
        waiting_.clear();
        state_ = State::Open;
        SDL_PauseAudioDevice(device, 0);
    }

    std::mutex mutex_;
    State state_ = State::Opening;
    QueuedTones tones_ {ToneSynth::kDefaultSampleRateHz};
    WaitingQueue waiting_;
    std::optional<DeviceQueue> queue_;
    SDL_AudioDeviceID device_ = 0;
    std::thread opener_;  // last: it starts once the rest stands
};

}  // namespace

bool startSdlAudio() {
#ifdef TORVO_HAVE_ALSA
    // SDL's ALSA driver uses the system's libasound, which prints a handful
    // of lines on standard error when it finds no card; loading it here
    // first puts its silent error handler in place.
    AlsaLibrary::system();
#endif
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

std::unique_ptr<ToneOutput> openSdlToneOutput() { return std::make_unique<SdlToneOutput>(); }

}  // namespace torvo
