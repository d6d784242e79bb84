#pragma once

// Tones on an ALSA sound device, with libasound loaded at run time (with
// the first tone) rather than linked: the game builds without ALSA's
// development files and runs, silent, on a machine without ALSA or without
// a sound card.
//
// A tone is written to the device whole, at once, without blocking: the
// device buffer holds the longest tone the game plays with room to spare,
// and what does not fit is dropped. The game's timing never waits for the
// device; the console keeps it on its own clock.

#include <memory>
#include <string>

#include "hosts/common/audio/tone_output.hpp"

namespace torvo {

// libasound's opaque handles (snd_pcm_t, snd_pcm_sw_params_t).
struct AlsaPcm;
struct AlsaSoftwareParams;
using AlsaFrames = unsigned long;  // snd_pcm_uframes_t
using AlsaSignedFrames = long;     // snd_pcm_sframes_t

// The libasound entry points the tone output uses. Their signatures are
// written out here instead of taken from <alsa/asoundlib.h>; each has kept
// its signature, and its one symbol version ALSA_0.9, since libasound 1.0.
// ALSA's enumerations are passed as int, which is how the C ABI passes
// them. The constants below are ALSA's own values.
struct AlsaLibrary {
    using ErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);

    static constexpr int kStreamPlayback = 0;     // SND_PCM_STREAM_PLAYBACK
    static constexpr int kNonBlocking = 1;        // SND_PCM_NONBLOCK
    static constexpr int kFormatS16Little = 2;    // SND_PCM_FORMAT_S16_LE
    static constexpr int kFormatS16Big = 3;       // SND_PCM_FORMAT_S16_BE
    static constexpr int kAccessInterleaved = 3;  // SND_PCM_ACCESS_RW_INTERLEAVED

    // snd_pcm_state_t
    enum State : int {
        kOpen = 0,
        kSetup = 1,
        kPrepared = 2,
        kRunning = 3,
        kUnderrun = 4,  // SND_PCM_STATE_XRUN
        kDraining = 5,
        kPaused = 6,
        kSuspended = 7,
        kDisconnected = 8,
    };

    int (*setErrorHandler)(ErrorHandler handler) = nullptr;  // snd_lib_error_set_handler
    int (*open)(AlsaPcm** pcm, const char* name, int stream, int mode) = nullptr;
    int (*close)(AlsaPcm* pcm) = nullptr;
    int (*setParams)(AlsaPcm* pcm, int format, int access, unsigned channels, unsigned rateHz, int softResample,
                     unsigned latencyMicroseconds) = nullptr;
    int (*getParams)(AlsaPcm* pcm, AlsaFrames* bufferSize, AlsaFrames* periodSize) = nullptr;
    int (*softwareParamsMalloc)(AlsaSoftwareParams** params) = nullptr;
    void (*softwareParamsFree)(AlsaSoftwareParams* params) = nullptr;
    int (*softwareParamsCurrent)(AlsaPcm* pcm, AlsaSoftwareParams* params) = nullptr;
    int (*softwareParamsGetBoundary)(const AlsaSoftwareParams* params, AlsaFrames* boundary) = nullptr;
    int (*softwareParamsSetSilenceThreshold)(AlsaPcm* pcm, AlsaSoftwareParams* params, AlsaFrames frames) = nullptr;
    int (*softwareParamsSetSilenceSize)(AlsaPcm* pcm, AlsaSoftwareParams* params, AlsaFrames frames) = nullptr;
    int (*softwareParams)(AlsaPcm* pcm, AlsaSoftwareParams* params) = nullptr;
    int (*state)(AlsaPcm* pcm) = nullptr;
    AlsaSignedFrames (*avail)(AlsaPcm* pcm) = nullptr;
    AlsaSignedFrames (*writei)(AlsaPcm* pcm, const void* buffer, AlsaFrames frames) = nullptr;
    int (*prepare)(AlsaPcm* pcm) = nullptr;
    int (*start)(AlsaPcm* pcm) = nullptr;
    int (*drop)(AlsaPcm* pcm) = nullptr;
    int (*resume)(AlsaPcm* pcm) = nullptr;

    // The system's libasound.so.2, loaded on the first call and kept loaded
    // for the rest of the run, or nullptr where the library is missing or
    // lacks one of these entry points. Loading it also silences ALSA's error
    // messages: it would print them on standard error, which is the game's
    // screen.
    static const AlsaLibrary* system();
};

// The tone output on the named ALSA device ("default" for the user's
// sound), or nullptr when it cannot be opened and set up for 16-bit mono.
std::unique_ptr<ToneOutput> openAlsaToneOutput(const AlsaLibrary& alsa, const std::string& deviceName);

// The best output this machine has: the named ALSA device if it can be
// opened, silence otherwise (also for a name that no device answers to).
std::unique_ptr<ToneOutput> openSystemToneOutput(const std::string& deviceName = "default");

}  // namespace torvo
