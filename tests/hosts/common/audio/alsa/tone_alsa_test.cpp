#include "hosts/common/audio/tone_output.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "hosts/common/audio/alsa/tone_alsa.hpp"
#include "hosts/common/audio/tone_analysis.hpp"
#include "hosts/common/audio/tone_synth.hpp"

namespace torvo {
namespace {

using namespace std::chrono_literals;
using testing::measuredFrequencyHz;

Duration ticks(int count) { return count * Console::kTick; }

// A sound device in memory behind the AlsaLibrary entry points: it records
// every call and takes what is written while it has room, and each test
// sets its state and the answers it gives.
struct FakeDevice {
    static constexpr AlsaFrames kBufferFrames = 9'600;  // 200 ms at 48 kHz

    int state = AlsaLibrary::kPrepared;
    AlsaFrames queued = 0;
    std::optional<AlsaSignedFrames> availAnswer;  // instead of the room left
    std::deque<AlsaSignedFrames> writeAnswers;    // an error, or how many frames to take at most
    int prepareAnswer = 0;
    int resumeAnswer = 0;
    int openAnswer = 0;
    unsigned acceptedRateHz = 0;  // set-up succeeds for this rate only; 0 for any
    int openMode = -1;

    std::vector<std::string> calls;
    std::vector<std::int16_t> played;
};

FakeDevice* device = nullptr;

AlsaPcm* handle() { return reinterpret_cast<AlsaPcm*>(device); }

AlsaLibrary fakeAlsa() {
    AlsaLibrary alsa;
    alsa.setErrorHandler = [](AlsaLibrary::ErrorHandler) { return 0; };
    alsa.open = [](AlsaPcm** pcm, const char*, int, int mode) {
        device->openMode = mode;
        if (device->openAnswer < 0) return device->openAnswer;
        *pcm = handle();
        return 0;
    };
    alsa.close = [](AlsaPcm*) {
        device->calls.push_back("close");
        return 0;
    };
    alsa.setParams = [](AlsaPcm*, int, int, unsigned, unsigned rateHz, int, unsigned) {
        return device->acceptedRateHz == 0 || rateHz == device->acceptedRateHz ? 0 : -EINVAL;
    };
    alsa.getParams = [](AlsaPcm*, AlsaFrames* buffer, AlsaFrames* period) {
        *buffer = FakeDevice::kBufferFrames;
        *period = FakeDevice::kBufferFrames / 4;
        return 0;
    };
    alsa.softwareParamsMalloc = [](AlsaSoftwareParams** params) {
        *params = reinterpret_cast<AlsaSoftwareParams*>(device);
        return 0;
    };
    alsa.softwareParamsFree = [](AlsaSoftwareParams*) {};
    alsa.softwareParamsCurrent = [](AlsaPcm*, AlsaSoftwareParams*) { return 0; };
    alsa.softwareParamsGetBoundary = [](const AlsaSoftwareParams*, AlsaFrames* boundary) {
        *boundary = FakeDevice::kBufferFrames << 20;
        return 0;
    };
    alsa.softwareParamsSetSilenceThreshold = [](AlsaPcm*, AlsaSoftwareParams*, AlsaFrames) { return 0; };
    alsa.softwareParamsSetSilenceSize = [](AlsaPcm*, AlsaSoftwareParams*, AlsaFrames) { return 0; };
    alsa.softwareParams = [](AlsaPcm*, AlsaSoftwareParams*) { return 0; };
    alsa.state = [](AlsaPcm*) { return device->state; };
    // clang-format off
    alsa.avail = [](AlsaPcm*) -> AlsaSignedFrames {
        if (device->availAnswer) return *device->availAnswer;
        return static_cast<AlsaSignedFrames>(FakeDevice::kBufferFrames - device->queued);
    };
    // clang-format on
    // clang-format off
    alsa.writei = [](AlsaPcm*, const void* buffer, AlsaFrames frames) -> AlsaSignedFrames {
        device->calls.push_back("write " + std::to_string(frames));
        AlsaFrames taken = std::min(frames, FakeDevice::kBufferFrames - device->queued);
        if (!device->writeAnswers.empty()) {
            const AlsaSignedFrames answer = device->writeAnswers.front();
            device->writeAnswers.pop_front();
            if (answer < 0) return answer;
            taken = std::min(taken, static_cast<AlsaFrames>(answer));
        }
        const auto* samples = static_cast<const std::int16_t*>(buffer);
        device->played.insert(device->played.end(), samples, samples + taken);
        device->queued += taken;
        return static_cast<AlsaSignedFrames>(taken);
    };
    // clang-format on
    alsa.prepare = [](AlsaPcm*) {
        device->calls.push_back("prepare");
        if (device->prepareAnswer == 0) {
            device->state = AlsaLibrary::kPrepared;
            device->queued = 0;
            device->availAnswer.reset();
        }
        return device->prepareAnswer;
    };
    alsa.start = [](AlsaPcm*) {
        device->calls.push_back("start");
        device->state = AlsaLibrary::kRunning;
        return 0;
    };
    alsa.drop = [](AlsaPcm*) {
        device->calls.push_back("drop");
        device->state = AlsaLibrary::kSetup;
        device->queued = 0;
        return 0;
    };
    alsa.resume = [](AlsaPcm*) {
        device->calls.push_back("resume");
        return device->resumeAnswer;
    };
    return alsa;
}

class AlsaToneOutputTest : public ::testing::Test {
protected:
    static constexpr int kRateHz = 48'000;
    // 20 ms of silence before a tone on an idle device, and a tone of one
    // tick: 1/18.2 s.
    static constexpr std::size_t kLeadIn = 960;
    static constexpr std::size_t kTone = 2'637;

    AlsaToneOutputTest() { device = &fake; }
    ~AlsaToneOutputTest() override { device = nullptr; }

    std::unique_ptr<ToneOutput> open() { return openAlsaToneOutput(alsa, "fake"); }

    static std::string write(std::size_t frames) { return "write " + std::to_string(frames); }

    FakeDevice fake;
    AlsaLibrary alsa = fakeAlsa();
};

TEST_F(AlsaToneOutputTest, EachStateOfTheDeviceGetsTheToneOrDropsIt) {
    struct Case {
        const char* name;
        int state;
        AlsaFrames queued;
        std::optional<AlsaSignedFrames> avail;
        std::deque<AlsaSignedFrames> writeAnswers;
        int prepareAnswer;
        int resumeAnswer;
        std::vector<std::string> calls;
        std::size_t played;
    };
    const std::string fresh = write(kLeadIn + kTone);
    const std::string followOn = write(kTone);
    // clang-format off
    const Case cases[] = {
        {"idle", AlsaLibrary::kPrepared, 0, {}, {}, 0, 0, {fresh, "start"}, kLeadIn + kTone},
        {"still playing the tone before", AlsaLibrary::kRunning, 500, {}, {}, 0, 0, {followOn}, kTone},
        {"playing, but about to run dry", AlsaLibrary::kRunning, 0, {}, {}, 0, 0,
         {"drop", "prepare", fresh, "start"}, kLeadIn + kTone},
        // More than 80 ms queued: the lead-in and 60 ms more.
        {"far behind the game", AlsaLibrary::kRunning, 4'000, {}, {}, 0, 0, {"drop", "prepare", fresh, "start"},
         kLeadIn + kTone},
        {"ran dry after the tone before", AlsaLibrary::kUnderrun, 0, {}, {}, 0, 0,
         {"drop", "prepare", fresh, "start"}, kLeadIn + kTone},
        {"finds out it ran dry", AlsaLibrary::kRunning, 500, -EPIPE, {}, 0, 0, {"drop", "prepare", fresh, "start"},
         kLeadIn + kTone},
        {"full", AlsaLibrary::kRunning, 500, {}, {-EAGAIN}, 0, 0, {followOn}, 0},
        {"takes part of the tone", AlsaLibrary::kRunning, 500, {}, {1'000, -EAGAIN}, 0, 0,
         {followOn, write(kTone - 1'000)}, 1'000},
        {"runs dry while written to", AlsaLibrary::kRunning, 500, {}, {-EPIPE}, 0, 0,
         {followOn, "prepare", followOn, "start"}, kTone},
        {"interrupted", AlsaLibrary::kRunning, 500, {}, {-EINTR}, 0, 0, {followOn, followOn}, kTone},
        {"unplugged while written to", AlsaLibrary::kRunning, 500, {}, {-ENODEV}, 0, 0, {followOn, "close"}, 0},
        {"unplugged", AlsaLibrary::kDisconnected, 0, {}, {}, 0, 0, {"close"}, 0},
        {"unplugged, found out by avail", AlsaLibrary::kRunning, 500, -ENODEV, {}, 0, 0, {"close"}, 0},
        {"unplugged, found out by prepare", AlsaLibrary::kUnderrun, 0, {}, {}, -ENODEV, 0,
         {"drop", "prepare", "close"}, 0},
        {"busy elsewhere", AlsaLibrary::kUnderrun, 0, {}, {}, -EBUSY, 0, {"drop", "prepare"}, 0},
        {"waking from sleep", AlsaLibrary::kSuspended, 0, {}, {}, 0, -EAGAIN, {"resume"}, 0},
        {"woken from sleep", AlsaLibrary::kSuspended, 0, {}, {}, 0, 0, {"resume", "drop", "prepare", fresh, "start"},
         kLeadIn + kTone},
        {"cannot resume, restarts", AlsaLibrary::kSuspended, 0, {}, {}, 0, -ENOSYS,
         {"resume", "drop", "prepare", fresh, "start"}, kLeadIn + kTone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake = FakeDevice {};
        auto output = open();
        ASSERT_NE(output, nullptr);
        fake.state = c.state;
        fake.queued = c.queued;
        fake.availAnswer = c.avail;
        fake.writeAnswers = c.writeAnswers;
        fake.prepareAnswer = c.prepareAnswer;
        fake.resumeAnswer = c.resumeAnswer;

        output->start(373, ticks(1));
        EXPECT_EQ(fake.calls, c.calls);
        EXPECT_EQ(fake.played.size(), c.played);
        output.reset();
    }
}

TEST_F(AlsaToneOutputTest, DeviceThatHasGoneStaysSilent) {
    auto output = open();
    fake.state = AlsaLibrary::kDisconnected;
    output->start(643, ticks(2));
    fake.state = AlsaLibrary::kPrepared;
    output->start(373, ticks(1));
    output.reset();
    EXPECT_EQ(fake.calls, std::vector<std::string> {"close"});
}

TEST_F(AlsaToneOutputTest, ToneStartsAfterLeadInAndNextOneFollowsOnWithoutAGap) {
    auto output = open();
    output->start(643, ticks(2));
    // By the console's clock the first tone is over; the device still holds
    // its last moments, so the second joins straight on.
    fake.queued = kLeadIn / 2;
    output->start(373, ticks(1));

    ToneSynth synth(kRateHz);
    std::vector<std::int16_t> expected(kLeadIn, 0);
    synth.render(643, ticks(2), expected);
    synth.render(373, ticks(1), expected);
    EXPECT_EQ(fake.played, expected);
    const std::vector<std::string> calls {write(kLeadIn + synth.samplesFor(ticks(2))), "start", write(kTone)};
    EXPECT_EQ(fake.calls, calls);
}

TEST_F(AlsaToneOutputTest, ToneAfterSilenceStartsItsCycleAfresh) {
    auto output = open();
    output->start(643, ticks(1));
    fake.state = AlsaLibrary::kUnderrun;
    fake.played.clear();
    output->start(643, ticks(1));

    ToneSynth synth(kRateHz);
    std::vector<std::int16_t> expected(kLeadIn, 0);
    synth.render(643, ticks(1), expected);
    EXPECT_EQ(fake.played, expected);
}

TEST_F(AlsaToneOutputTest, OpensWithoutBlockingAndSettlesForARateTheDeviceTakes) {
    fake.acceptedRateHz = 44'100;
    auto output = open();
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(fake.openMode, AlsaLibrary::kNonBlocking);
    output->start(373, ticks(1));
    // 20 ms and one tick at 44.1 kHz.
    EXPECT_EQ(fake.calls.front(), write(882 + 2'423));
}

TEST_F(AlsaToneOutputTest, DeviceThatCannotBeSetUpIsClosedAndGivesNoOutput) {
    fake.acceptedRateHz = 8'000;
    EXPECT_EQ(open(), nullptr);
    EXPECT_EQ(fake.calls, std::vector<std::string> {"close"});

    fake = FakeDevice {};
    fake.openAnswer = -ENOENT;
    EXPECT_EQ(open(), nullptr);
    EXPECT_TRUE(fake.calls.empty());
}

// The machine's own ALSA, where it has one. Most build machines have no
// sound card, and every check here holds without one.
class SystemAlsaTest : public ::testing::Test {
protected:
    void SetUp() override {
        alsa = AlsaLibrary::system();
        if (!alsa) GTEST_SKIP() << "libasound.so.2 is not installed";
    }

    const AlsaLibrary* alsa = nullptr;
};

// The online bank's connect, check and disconnect tones, in the order it
// plays them.
using testing::kBankTones;
using Tone = testing::BankTone;

// That no tone waits for the device is checked on the fake device above:
// it is opened non-blocking, and a tone that does not fit is dropped.
TEST_F(SystemAlsaTest, MissingDeviceGivesSilenceAndPrintsNothing) {
    ::testing::internal::CaptureStderr();
    auto output = openSystemToneOutput("torvo-no-such-device");
    ASSERT_NE(output, nullptr);
    for (const Tone tone : kBankTones) output->start(tone.frequencyHz, ticks(tone.ticks));
    output.reset();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(SystemAlsaTest, AlsaErrorsNeverReachTheScreen) {
    // Opened directly, past the output's own muting of standard error: what
    // ALSA would print about the missing device goes to the silent handler.
    ::testing::internal::CaptureStderr();
    AlsaPcm* pcm = nullptr;
    const int error = alsa->open(&pcm, "torvo-no-such-device", AlsaLibrary::kStreamPlayback, AlsaLibrary::kNonBlocking);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_LT(error, 0);
}

// ALSA's file plugin writes what it plays to a file, through the null
// device, which needs no sound card and takes samples as fast as they come.
TEST_F(SystemAlsaTest, BankTonesReachTheDeviceInOrder) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("torvo-tones-" + std::to_string(getpid()) + ".raw");
    {
        auto output = openAlsaToneOutput(*alsa, "file:FILE=" + file.string() + ",FORMAT=raw");
        if (!output) GTEST_SKIP() << "ALSA has no file device here";
        for (const Tone tone : kBankTones) output->start(tone.frequencyHz, ticks(tone.ticks));
    }
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes {std::istreambuf_iterator<char>(in), {}};
    std::filesystem::remove(file);
    std::vector<std::int16_t> recorded(bytes.size() / 2);
    std::memcpy(recorded.data(), bytes.data(), recorded.size() * 2);

    // Each tone is found where the sound resumes after the one before
    // (after a lead-in of silence, or straight on), and measured over its
    // length without the ramps. It sounds for that length; the wave itself
    // touches zero now and then.
    const int rateHz = ToneSynth::kDefaultSampleRateHz;
    const ToneSynth synth(rateHz);
    const std::size_t fade = static_cast<std::size_t>(rateHz * 3 / 1000);
    const std::span<const std::int16_t> all(recorded);
    std::size_t position = 0;
    for (const Tone tone : kBankTones) {
        SCOPED_TRACE(tone.frequencyHz);
        while (position < all.size() && all[position] == 0) ++position;
        const std::size_t length = synth.samplesFor(ticks(tone.ticks));
        ASSERT_LE(position + length - 1, all.size());
        const auto sound = all.subspan(position, length - 1);
        EXPECT_NEAR(measuredFrequencyHz(sound.subspan(fade, sound.size() - 2 * fade), rateHz), tone.frequencyHz,
                    tone.frequencyHz * 0.01);
        EXPECT_GT(std::count_if(sound.begin(), sound.end(), [](std::int16_t sample) { return sample != 0; }),
                  static_cast<std::ptrdiff_t>(length * 98 / 100));
        position += length - 1;
    }
    // Nothing sounds after the last tone.
    EXPECT_LE(std::count_if(all.begin() + static_cast<std::ptrdiff_t>(position), all.end(),
                            [](std::int16_t sample) { return sample != 0; }),
              1);
}

}  // namespace
// clang-format on
}  // namespace torvo
