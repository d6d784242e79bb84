#include "hosts/windows/wave_out_tone.hpp"

#include "hosts/windows/windows_api.hpp"
#include <mmsystem.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "hosts/audio/tone_synth.hpp"

namespace torvo {

namespace {

class WaveOutToneOutput final : public ToneOutput {
public:
    WaveOutToneOutput(HWAVEOUT device, int sampleRateHz) : device_(device), synth_(sampleRateHz) {}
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
    // The samples written to the device that it has not played yet.
    std::size_t samplesAhead();

    HWAVEOUT device_ = nullptr;
    ToneSynth synth_;
    std::array<Buffer, kBuffers> buffers_ {};
    // Every sample written since the device last started afresh; the
    // device counts those it has played from the same moment.
    std::size_t samplesWritten_ = 0;
};

WaveOutToneOutput::~WaveOutToneOutput() {
    // Reset marks every queued buffer done, so that it can be unprepared.
    waveOutReset(device_);
    for (Buffer& buffer : buffers_) {
        if (buffer.queued) waveOutUnprepareHeader(device_, &buffer.header, sizeof buffer.header);
    }
    waveOutClose(device_);
}

void WaveOutToneOutput::takeBackFinished() {
    for (Buffer& buffer : buffers_) {
        if (!buffer.queued) continue;
        // The device's own thread sets the flag when it is done with the
        // buffer.
        const DWORD flags = static_cast<volatile DWORD&>(buffer.header.dwFlags);
        if ((flags & WHDR_DONE) == 0) continue;
        waveOutUnprepareHeader(device_, &buffer.header, sizeof buffer.header);
        buffer.queued = false;
    }
}

std::size_t WaveOutToneOutput::samplesAhead() {
    MMTIME position {};
    position.wType = TIME_SAMPLES;
    if (waveOutGetPosition(device_, &position, sizeof position) != MMSYSERR_NOERROR || position.wType != TIME_SAMPLES) {
        return 0;
    }
    const std::size_t played = position.u.sample;
    return played < samplesWritten_ ? samplesWritten_ - played : 0;
}

void WaveOutToneOutput::start(int frequencyHz, Duration length) {
    takeBackFinished();
    const bool playing = std::any_of(buffers_.begin(), buffers_.end(), [](const Buffer& buffer) { return buffer.queued; });
    const ToneStart toneStart = toneStartAfter(playing ? synth_.lengthOf(samplesAhead()) : Duration::zero());
    if (!toneStart.followOn) {
        // Drops whatever is queued (sound that would come late), and counts
        // the device's position from here on.
        waveOutReset(device_);
        takeBackFinished();
        samplesWritten_ = 0;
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
    if (waveOutPrepareHeader(device_, &idle->header, sizeof idle->header) != MMSYSERR_NOERROR) return;
    if (waveOutWrite(device_, &idle->header, sizeof idle->header) != MMSYSERR_NOERROR) {
        waveOutUnprepareHeader(device_, &idle->header, sizeof idle->header);
        return;
    }
    idle->queued = true;
    samplesWritten_ += idle->samples.size();
}

}  // namespace

std::unique_ptr<ToneOutput> openWaveOutToneOutput() {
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
        if (waveOutOpen(&device, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) == MMSYSERR_NOERROR) {
            return std::make_unique<WaveOutToneOutput>(device, rateHz);
        }
    }
    return silentToneOutput();
}

}  // namespace torvo
