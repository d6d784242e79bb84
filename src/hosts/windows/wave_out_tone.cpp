#include "hosts/windows/wave_out_tone.hpp"

#include "hosts/windows/windows_api.hpp"
#include <mmsystem.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "hosts/common/audio/tone_synth.hpp"

namespace torvo {

namespace {

// The sound library is loaded with the first tone, not with the program:
// most runs never reach the online bank, and loading it and what it pulls
// in costs a start under Wine ten milliseconds.
struct WaveOut {
    decltype(&waveOutOpen) open = nullptr;
    decltype(&waveOutClose) close = nullptr;
    decltype(&waveOutReset) reset = nullptr;
    decltype(&waveOutPrepareHeader) prepareHeader = nullptr;
    decltype(&waveOutUnprepareHeader) unprepareHeader = nullptr;
    decltype(&waveOutWrite) write = nullptr;
};

// GetProcAddress gives every function as one type; the one it is, is
// known here. A cast through void (*)() says so to the compiler.
template <typename Function>
bool find(HMODULE library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
    return function != nullptr;
}

// The calls, or nothing where the system has no sound library. Loaded
// once; the library stays for the rest of the program.
const WaveOut* waveOut() {
    static const std::optional<WaveOut> calls = []() -> std::optional<WaveOut> {
        const HMODULE library = LoadLibraryW(L"winmm.dll");
        if (library == nullptr) return std::nullopt;
        WaveOut found;
        if (find(library, "waveOutOpen", found.open) && find(library, "waveOutClose", found.close) &&
            find(library, "waveOutReset", found.reset) && find(library, "waveOutPrepareHeader", found.prepareHeader) &&
            find(library, "waveOutUnprepareHeader", found.unprepareHeader) &&
            find(library, "waveOutWrite", found.write)) {
            return found;
        }
        return std::nullopt;
    }();
    return calls ? &*calls : nullptr;
}

class WaveOutToneOutput final : public ToneOutput {
public:
    WaveOutToneOutput(const WaveOut& calls, HWAVEOUT device, int sampleRateHz)
        : calls_(calls), device_(device), synth_(sampleRateHz) {}
    ~WaveOutToneOutput() override;
    WaveOutToneOutput(const WaveOutToneOutput&) = delete;
    WaveOutToneOutput& operator=(const WaveOutToneOutput&) = delete;

    void start(int frequencyHz, Duration length) override;

private:
    struct Buffer {
        WAVEHDR header {};
        std::vector<std::int16_t> samples;
        bool queued = false;
    };

    // Two buffers would do for tones that follow each other, the one
    // playing and the next; a device that starts late may still hold a
    // third.
    static constexpr std::size_t kBuffers = 4;

    void takeBackFinished();

    const WaveOut& calls_;
    HWAVEOUT device_ = nullptr;
    ToneSynth synth_;
    std::array<Buffer, kBuffers> buffers_ {};
    // When what the device has been given stops sounding, by the game's
    // clock from the moment it last started afresh. The device's own
    // account (its position, the buffers' done flags) cannot tell this:
    // Wine's counts a buffer played once its mixer has taken it, a tenth
    // of a second before it sounds, and the tone after it would start
    // afresh after a gap instead of following on.
    TimePoint soundEnds_ {};
};

WaveOutToneOutput::~WaveOutToneOutput() {
    // Reset marks every queued buffer done, so that it can be unprepared.
    calls_.reset(device_);
    for (Buffer& buffer : buffers_) {
        if (buffer.queued) calls_.unprepareHeader(device_, &buffer.header, sizeof buffer.header);
    }
    calls_.close(device_);
}

void WaveOutToneOutput::takeBackFinished() {
    for (Buffer& buffer : buffers_) {
        if (!buffer.queued) continue;
        // The device's own thread sets the flag when it is done with the
        // buffer.
        const DWORD flags = static_cast<volatile DWORD&>(buffer.header.dwFlags);
        if ((flags & WHDR_DONE) == 0) continue;
        calls_.unprepareHeader(device_, &buffer.header, sizeof buffer.header);
        buffer.queued = false;
    }
}

void WaveOutToneOutput::start(int frequencyHz, Duration length) {
    takeBackFinished();
    const TimePoint now = SteadyClock::now();
    const ToneStart toneStart = toneStartAfter(std::max(soundEnds_ - now, Duration::zero()));
    if (!toneStart.followOn) {
        // Drops whatever is still queued: sound that would come late.
        calls_.reset(device_);
        takeBackFinished();
        soundEnds_ = now;
    }
    Buffer* idle = nullptr;
    for (Buffer& buffer : buffers_) {
        if (!buffer.queued) {
            idle = &buffer;
            break;
        }
    }
    // Every buffer still queued: the tone is dropped, as a tone that does
    // not fit is on any device; the game's timing does not depend on it.
    if (idle == nullptr) return;

    idle->samples.clear();
    synth_.render(toneStart, frequencyHz, length, idle->samples);
    if (idle->samples.empty()) return;
    idle->header = WAVEHDR {};
    idle->header.lpData = reinterpret_cast<LPSTR>(idle->samples.data());
    idle->header.dwBufferLength = static_cast<DWORD>(idle->samples.size() * sizeof(std::int16_t));
    if (calls_.prepareHeader(device_, &idle->header, sizeof idle->header) != MMSYSERR_NOERROR) return;
    if (calls_.write(device_, &idle->header, sizeof idle->header) != MMSYSERR_NOERROR) {
        calls_.unprepareHeader(device_, &idle->header, sizeof idle->header);
        return;
    }
    idle->queued = true;
    soundEnds_ += synth_.lengthOf(idle->samples.size());
}

}  // namespace

std::unique_ptr<ToneOutput> openWaveOutToneOutput() {
    const WaveOut* calls = waveOut();
    if (calls == nullptr) return silentToneOutput();
    for (const int rateHz : {ToneSynth::kDefaultSampleRateHz, 44'100}) {
        WAVEFORMATEX format {};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = 1;
        format.nSamplesPerSec = static_cast<DWORD>(rateHz);
        format.wBitsPerSample = 16;
        format.nBlockAlign = 2;
        format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
        HWAVEOUT device = nullptr;
        // No callback: the game looks at the buffers' done flags itself.
        if (calls->open(&device, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) == MMSYSERR_NOERROR) {
            return std::make_unique<WaveOutToneOutput>(*calls, device, rateHz);
        }
    }
    return silentToneOutput();
}

}  // namespace torvo
