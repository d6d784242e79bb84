#include "hosts/common/audio/alsa/tone_alsa.hpp"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <vector>

#include "hosts/common/audio/tone_synth.hpp"

namespace torvo {

namespace {

// The buffer the device is asked for: the longest tone the game plays (two
// ticks, 110 ms) after the lead-in, with room to spare. Only what is
// written is queued, so a larger buffer does not delay the sound.
constexpr unsigned kBufferMicroseconds = 200'000;
// A partial write means the buffer is full and the next one ends at
// EAGAIN; an interrupted or recovered write gets another round or two.
constexpr int kWriteRounds = 4;

constexpr int kNativeFormat =
    std::endian::native == std::endian::big ? AlsaLibrary::kFormatS16Big : AlsaLibrary::kFormatS16Little;

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

template <typename Function>
bool resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

std::optional<AlsaLibrary> loadSystemAlsa() {
    void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!library) return std::nullopt;
    AlsaLibrary alsa;
    const bool complete =
        resolve(library, "snd_lib_error_set_handler", alsa.setErrorHandler) &&
        resolve(library, "snd_pcm_open", alsa.open) && resolve(library, "snd_pcm_close", alsa.close) &&
        resolve(library, "snd_pcm_set_params", alsa.setParams) &&
        resolve(library, "snd_pcm_get_params", alsa.getParams) &&
        resolve(library, "snd_pcm_sw_params_malloc", alsa.softwareParamsMalloc) &&
        resolve(library, "snd_pcm_sw_params_free", alsa.softwareParamsFree) &&
        resolve(library, "snd_pcm_sw_params_current", alsa.softwareParamsCurrent) &&
        resolve(library, "snd_pcm_sw_params_get_boundary", alsa.softwareParamsGetBoundary) &&
        resolve(library, "snd_pcm_sw_params_set_silence_threshold", alsa.softwareParamsSetSilenceThreshold) &&
        resolve(library, "snd_pcm_sw_params_set_silence_size", alsa.softwareParamsSetSilenceSize) &&
        resolve(library, "snd_pcm_sw_params", alsa.softwareParams) && resolve(library, "snd_pcm_state", alsa.state) &&
        resolve(library, "snd_pcm_avail", alsa.avail) && resolve(library, "snd_pcm_writei", alsa.writei) &&
        resolve(library, "snd_pcm_prepare", alsa.prepare) && resolve(library, "snd_pcm_start", alsa.start) &&
        resolve(library, "snd_pcm_drop", alsa.drop) && resolve(library, "snd_pcm_resume", alsa.resume);
    if (!complete) {
        dlclose(library);
        return std::nullopt;
    }
    alsa.setErrorHandler(ignoreAlsaError);
    return alsa;
}

// Some of ALSA's plugins, those of the sound servers among them, write to
// standard error themselves rather than through ALSA's error handler, and
// standard error is the game's screen. While a device is opened and set up,
// standard error points to /dev/null.
class StandardErrorMuted {
public:
    StandardErrorMuted() {
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null < 0) return;
        saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        if (saved_ >= 0 && dup2(null, STDERR_FILENO) < 0) {
            ::close(saved_);
            saved_ = -1;
        }
        ::close(null);
    }
    ~StandardErrorMuted() {
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    StandardErrorMuted(const StandardErrorMuted&) = delete;
    StandardErrorMuted& operator=(const StandardErrorMuted&) = delete;

private:
    int saved_ = -1;
};

// After an underrun a device may go on for a moment through whatever its
// ring buffer still holds, which would be a scrap of an earlier tone. ALSA
// can overwrite every played sample with silence, which makes that moment
// silent. A device that cannot do this still plays, so failures are ignored.
void silencePlayedSamples(const AlsaLibrary& alsa, AlsaPcm* pcm) {
    AlsaSoftwareParams* params = nullptr;
    if (alsa.softwareParamsMalloc(&params) < 0 || !params) return;
    AlsaFrames boundary = 0;
    if (alsa.softwareParamsCurrent(pcm, params) == 0 && alsa.softwareParamsGetBoundary(params, &boundary) == 0 &&
        alsa.softwareParamsSetSilenceThreshold(pcm, params, 0) == 0 &&
        alsa.softwareParamsSetSilenceSize(pcm, params, boundary) == 0) {
        alsa.softwareParams(pcm, params);
    }
    alsa.softwareParamsFree(params);
}

class AlsaToneOutput final : public ToneOutput {
public:
    AlsaToneOutput(const AlsaLibrary& alsa, AlsaPcm* pcm, int sampleRateHz, AlsaFrames bufferFrames)
        : alsa_(alsa), pcm_(pcm), synth_(sampleRateHz), bufferFrames_(bufferFrames) {}
    ~AlsaToneOutput() override { giveUp(); }
    AlsaToneOutput(const AlsaToneOutput&) = delete;
    AlsaToneOutput& operator=(const AlsaToneOutput&) = delete;

    void start(int frequencyHz, Duration length) override {
        if (!pcm_) return;
        const std::optional<ToneStart> toneStart = makeReady();
        if (!toneStart) return;
        samples_.clear();
        synth_.render(*toneStart, frequencyHz, length, samples_);
        write();
    }

private:
    // How the tone starts on the device, made ready for it; nothing when
    // the device cannot take the tone now, or has gone.
    std::optional<ToneStart> makeReady() {
        switch (alsa_.state(pcm_)) {
        case AlsaLibrary::kRunning: {
            const AlsaSignedFrames avail = alsa_.avail(pcm_);
            if (avail < 0) return restart(static_cast<int>(avail));
            const auto free = static_cast<AlsaFrames>(avail);
            const AlsaFrames queued = free < bufferFrames_ ? bufferFrames_ - free : 0;
            const ToneStart toneStart = toneStartAfter(synth_.lengthOf(queued));
            if (toneStart.followOn) return toneStart;
            // A device that holds nothing is about to stop on an underrun,
            // and one that holds too much would sound late: it drops what
            // it holds and starts afresh now.
            return restart(0);
        }
        case AlsaLibrary::kPrepared: return toneStartAfter(Duration::zero());
        case AlsaLibrary::kSuspended:
            // The machine slept. The device may still be waking; the tones
            // are skipped until it has.
            if (alsa_.resume(pcm_) == -EAGAIN) return std::nullopt;
            return restart(0);
        case AlsaLibrary::kDisconnected: giveUp(); return std::nullopt;
        default: return restart(0);
        }
    }

    // Drops what the device holds and prepares it for a fresh start.
    std::optional<ToneStart> restart(int error) {
        if (error == -ENODEV) {
            giveUp();
            return std::nullopt;
        }
        alsa_.drop(pcm_);
        if (!prepare()) return std::nullopt;
        return toneStartAfter(Duration::zero());
    }

    bool prepare() {
        const int error = alsa_.prepare(pcm_);
        if (error == 0) return true;
        if (error == -ENODEV) giveUp();
        return false;
    }

    void write() {
        const std::int16_t* next = samples_.data();
        AlsaFrames left = samples_.size();
        for (int round = 0; pcm_ && left > 0 && round < kWriteRounds; ++round) {
            const AlsaSignedFrames written = alsa_.writei(pcm_, next, left);
            if (written >= 0) {
                const auto frames = static_cast<AlsaFrames>(written);
                next += frames;
                left -= frames;
            } else if (written == -EAGAIN) {
                break;  // the buffer is full: the rest of the tone is dropped
            } else if (written == -EPIPE || written == -ESTRPIPE) {
                // The device ran dry, or the machine slept, while we wrote.
                if (!prepare()) return;
            } else if (written != -EINTR) {
                giveUp();
            }
        }
        if (pcm_ && alsa_.state(pcm_) == AlsaLibrary::kPrepared) alsa_.start(pcm_);
    }

    // The device has gone: every later tone is silent.
    void giveUp() {
        if (!pcm_) return;
        alsa_.close(pcm_);
        pcm_ = nullptr;
    }

    const AlsaLibrary& alsa_;
    AlsaPcm* pcm_ = nullptr;
    ToneSynth synth_;
    AlsaFrames bufferFrames_ = 0;
    std::vector<std::int16_t> samples_;  // kept between tones to save allocating
};

}  // namespace

const AlsaLibrary* AlsaLibrary::system() {
    static const std::optional<AlsaLibrary> alsa = loadSystemAlsa();
    return alsa ? &*alsa : nullptr;
}

std::unique_ptr<ToneOutput> openAlsaToneOutput(const AlsaLibrary& alsa, const std::string& deviceName) {
    const StandardErrorMuted muted;
    AlsaPcm* pcm = nullptr;
    if (alsa.open(&pcm, deviceName.c_str(), AlsaLibrary::kStreamPlayback, AlsaLibrary::kNonBlocking) < 0 || !pcm) {
        return nullptr;
    }
    // With resampling allowed ALSA converts to what the device plays; a
    // device without that conversion may still take one of these rates.
    for (const int rateHz : {ToneSynth::kDefaultSampleRateHz, 44'100}) {
        if (alsa.setParams(pcm, kNativeFormat, AlsaLibrary::kAccessInterleaved, 1, static_cast<unsigned>(rateHz), 1,
                           kBufferMicroseconds) < 0) {
            continue;
        }
        AlsaFrames bufferFrames = 0;
        AlsaFrames periodFrames = 0;
        if (alsa.getParams(pcm, &bufferFrames, &periodFrames) < 0 || bufferFrames == 0) break;
        silencePlayedSamples(alsa, pcm);
        return std::make_unique<AlsaToneOutput>(alsa, pcm, rateHz, bufferFrames);
    }
    alsa.close(pcm);
    return nullptr;
}

std::unique_ptr<ToneOutput> openSystemToneOutput(const std::string& deviceName) {
    if (const AlsaLibrary* alsa = AlsaLibrary::system()) {
        if (auto output = openAlsaToneOutput(*alsa, deviceName)) return output;
    }
    return silentToneOutput();
}

}  // namespace torvo
