// The tones of the Windows console game under Wine: the game's waveOut
// buffers go through Wine's sound driver to an ALSA device that writes the
// stream into a WAV file, which the test reads back. On a machine without a
// sound card this is the whole way the tones take on Windows but the
// speaker. After ten seconds of silence the game closes the device.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "e2e/support/game_paths.hpp"
#include "e2e/support/pty_game.hpp"
#include "e2e/support/road_steps.hpp"
#include "hosts/common/audio/tone_analysis.hpp"

namespace torvo::testing {
namespace {

struct Recording {
    int sampleRateHz = 0;
    std::vector<std::int16_t> samples;  // the first channel
};

std::uint32_t littleEndian(const std::string& bytes, std::size_t at, std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i) {
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    }
    return value;
}

// A WAV file of 16-bit PCM. The sizes in its header are written when the
// device closes; the data are read to the end of the file whatever they say.
std::optional<Recording> readWav(const std::filesystem::path& path, std::string& problem) {
    std::ifstream file(path, std::ios::binary);
    const std::string bytes {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        problem = "no WAV file at " + path.string() + " (" + std::to_string(bytes.size()) + " bytes)";
        return std::nullopt;
    }
    Recording recording;
    int channels = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const std::uint32_t size = littleEndian(bytes, at + 4, 4);
        if (id == "fmt " && at + 24 <= bytes.size()) {
            const auto format = littleEndian(bytes, at + 8, 2);
            channels = static_cast<int>(littleEndian(bytes, at + 10, 2));
            recording.sampleRateHz = static_cast<int>(littleEndian(bytes, at + 12, 4));
            const auto bits = littleEndian(bytes, at + 22, 2);
            if (format != 1 || bits != 16 || channels < 1) {
                problem = "the WAV file holds format " + std::to_string(format) + " with " + std::to_string(bits) +
                          " bits, not 16-bit PCM";
                return std::nullopt;
            }
        } else if (id == "data" && channels > 0) {
            const std::size_t frameBytes = 2 * static_cast<std::size_t>(channels);
            for (std::size_t sample = at + 8; sample + frameBytes <= bytes.size(); sample += frameBytes) {
                recording.samples.push_back(static_cast<std::int16_t>(littleEndian(bytes, sample, 2)));
            }
            return recording;
        }
        at += 8 + size;
    }
    problem = "the WAV file has no data";
    return std::nullopt;
}

// The tones of a recording in order, each by the frequency of its square
// wave: measured in short windows, a tone is a run of at least two loud
// windows that agree (a tick, the shortest tone, spans two whole windows).
// A window across the change from one tone to the next that follows it
// without a gap agrees with neither, and only parts them.
std::vector<double> tonesOf(const Recording& recording) {
    const auto window = static_cast<std::size_t>(recording.sampleRateHz / 50);  // 20 ms
    constexpr int kLoud = 2000;
    constexpr double kAgreement = 0.005;
    std::vector<double> tones;
    double runHz = 0.0;
    int runWindows = 0;
    const auto endRun = [&] {
        if (runWindows >= 2) tones.push_back(runHz);
        runWindows = 0;
    };
    for (std::size_t start = 0; start + window <= recording.samples.size(); start += window) {
        const std::span<const std::int16_t> part(recording.samples.data() + start, window);
        bool loud = false;
        for (const std::int16_t sample : part) loud = loud || sample > kLoud || sample < -kLoud;
        const double hz = loud ? measuredFrequencyHz(part, recording.sampleRateHz) : 0.0;
        if (hz > 0.0 && runWindows > 0 && std::abs(hz - runHz) <= runHz * kAgreement) {
            ++runWindows;
            continue;
        }
        endRun();
        if (hz > 0.0) {
            runHz = hz;
            runWindows = 1;
        }
    }
    endRun();
    return tones;
}

TEST(WineConsole, TheConnectTonesReachTheSoundDevice) {
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / ("torvo-wine-tones-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path wav = folder / "tones.wav";
    const std::filesystem::path config = folder / "asound.conf";
    std::ofstream(config) << "pcm.!default { type file slave.pcm \"torvo_sink\" file \"" << wav.string()
                          << "\" format \"wav\" }\n"
                             "pcm.torvo_sink { type null }\n"
                             "ctl.!default { type hw card 0 }\n";
    ASSERT_EQ(setenv("TORVO_TEST_ALSA_CONFIG", config.c_str(), 1), 0);

    PtyGame game;
    ASSERT_TRUE(startGame(game, road::kPlayer));
    ASSERT_TRUE(road::openHomeComputer(game));
    // The connect's four tones with their pauses, none cut short, and the
    // check's three: the check's first tone waits for the connect's last to
    // end, and its message comes when the last has started.
    ASSERT_TRUE(road::dialMothersBank(game, road::Pauses::kInFull));
    ASSERT_TRUE(road::logIn(game, "Ville", "1234"));
    ASSERT_TRUE(awaitScreen(game, "refused login", [&](const VtermScreen&) {
        return screenHolds(game.screen(), "Nimi ja tunnusluku eivät täsmää.");
    }));
    game.type(" ");
    ASSERT_TRUE(road::awaitComputerMenu(game, "home computer again"));
    // Silent for ten seconds, the game closes the sound device, and ALSA's
    // file device writes the sizes into the WAV file's header as it closes.
    bool closed = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!closed && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        std::ifstream file(wav, std::ios::binary);
        const std::string bytes {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        closed = bytes.size() > 8 && littleEndian(bytes, 4, 4) == bytes.size() - 8;
    }
    EXPECT_TRUE(closed) << "the sound device still open after the silence";
    EXPECT_TRUE(game.running());
    game.type("\x03");
    ASSERT_TRUE(endsWithStatus(game, 0));

    std::string problem;
    const auto recording = readWav(wav, problem);
    ASSERT_TRUE(recording) << problem;
    const std::vector<double> tones = tonesOf(*recording);
    // The last tone may be cut short by the end of the game.
    std::vector<double> expected;
    for (const BankTone tone : std::span(kBankTones).first(kLoginTones)) expected.push_back(tone.frequencyHz);
    std::string heard;
    for (const double hz : tones) heard += " " + std::to_string(static_cast<int>(hz + 0.5));
    ASSERT_TRUE(tones.size() == expected.size() || tones.size() == expected.size() - 1)
        << "heard:" << heard << " Hz in " << recording->samples.size() << " samples at " << recording->sampleRateHz
        << " Hz";
    for (std::size_t i = 0; i < tones.size(); ++i) {
        EXPECT_NEAR(tones[i], expected[i], expected[i] * 0.005) << "tone " << i + 1 << "; heard:" << heard;
    }
    // A failure leaves the recording to listen to.
    if (!HasFailure()) std::filesystem::remove_all(folder);
}

// Wine's list of the libraries it loads, on standard error: whether the
// sound library is among them.
bool soundLibraryLoaded(const PtyGame& game) {
    std::string said = game.errorText();
    std::transform(said.begin(), said.end(), said.begin(), [](unsigned char c) { return std::tolower(c); });
    return said.find("winmm.dll") != std::string::npos;
}

// The sound library costs every start its loading, and most games never
// play a tone: it comes with the first.
TEST(WineConsole, TheSoundLibraryLoadsWithTheFirstToneNotAtTheStart) {
    ASSERT_EQ(setenv("TORVO_TEST_WINEDEBUG", "+loaddll", 1), 0);
    PtyGame game;
    unsetenv("TORVO_TEST_WINEDEBUG");
    ASSERT_TRUE(startGame(game, road::kPlayer));
    ASSERT_TRUE(road::openHomeComputer(game));
    EXPECT_FALSE(soundLibraryLoaded(game)) << game.errorText();
    ASSERT_TRUE(road::dialMothersBank(game));
    EXPECT_TRUE(soundLibraryLoaded(game)) << game.errorText();
    game.type("\x03");
    ASSERT_TRUE(endsWithStatus(game, 0));
}

}  // namespace
}  // namespace torvo::testing
