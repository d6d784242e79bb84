// The online bank's tones through SDL's audio, written to a file by SDL's
// disk driver: the connect tones, the checking tones and the tone of the
// disconnection, each at its frequency within 1% and its length within a
// tick, the first two sounding as one melody without a gap.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "e2e/support/road_steps.hpp"
#include "e2e/window/support/window_paths.hpp"
#include "hosts/audio/tone_analysis.hpp"

namespace torvo::testing {
namespace {

constexpr int kSampleRateHz = 48'000;
constexpr double kTickSeconds = 65'536.0 / 1'193'180.0;
constexpr double kTickSamples = kTickSeconds * kSampleRateHz;

struct HeardTone {
    double frequencyHz = 0.0;
    double startSample = 0.0;
    double lengthSamples = 0.0;
};

// The tones in a recording: runs of sound between silences, each split
// where the wave's half period changes by more than a few percent (two
// tones that follow each other without a gap).
std::vector<HeardTone> tonesIn(std::span<const std::int16_t> samples) {
    const std::vector<double> crossings = zeroCrossings(samples);
    std::vector<HeardTone> tones;
    std::size_t first = 0;
    const auto close = [&](std::size_t last) {
        if (last <= first + 2) return;
        const double span = crossings[last] - crossings[first];
        const double halfPeriod = span / static_cast<double>(last - first);
        // The run of crossings misses half a period at each end.
        tones.push_back(HeardTone {kSampleRateHz / (2.0 * halfPeriod), crossings[first] - halfPeriod / 2.0,
                                   span + halfPeriod});
    };
    for (std::size_t i = 1; i < crossings.size(); ++i) {
        const double gap = crossings[i] - crossings[i - 1];
        const double sofar = i - 1 > first ? (crossings[i - 1] - crossings[first]) / static_cast<double>(i - 1 - first)
                                           : gap;
        // Silence between tones (crossings of the near-silent samples of a
        // fade count for nothing), or a new pitch.
        if (gap > 200.0 || std::abs(gap - sofar) > 0.05 * sofar) {
            close(i - 1);
            first = i;
        }
    }
    close(crossings.size() - 1);
    return tones;
}

TEST(WindowTones, TheOnlineBankSoundsItsTonesThroughSdlAudio) {
    TORVO_NEEDS_TEST_DISPLAY();
    char path[] = "/tmp/torvo-window-tones-XXXXXX";
    const int file = mkstemp(path);
    ASSERT_GE(file, 0);
    close(file);
    struct Removed {
        const char* path;
        ~Removed() { unlink(path); }
    } removed {path};

    {
        WindowGame::Options options;
        options.audioDriver = "disk";
        options.audioFile = path;
        WindowGame game(options);
        ASSERT_TRUE(startGame(game, road::kPlayer));
        ASSERT_TRUE(road::openHomeComputer(game));
        // The pauses take their full time: the tones are heard as the game
        // spaces them.
        ASSERT_TRUE(road::dialMothersBank(game, road::Pauses::kInFull));
        ASSERT_TRUE(road::logIn(game, "Eeva Saarikangas", "7041"));
        ASSERT_TRUE(road::awaitWelcome(game));
        game.type(" ");
        ASSERT_TRUE(road::awaitBankMenu(game, "bank menu"));
        ASSERT_TRUE(road::disconnect(game, road::Pauses::kInFull));
        game.closeWindow();
        const auto status = game.waitForExit();
        ASSERT_TRUE(status && status->exited() && status->exitCode() == 0) << game.diagnostics();
        // The disk driver says on standard error where it writes; nothing
        // else may stand there.
        const std::string error = game.errorText();
        for (std::size_t at = 0; at < error.size();) {
            const std::size_t end = error.find('\n', at);
            const std::string line = error.substr(at, end - at);
            EXPECT_TRUE(line.starts_with("CRITICAL: ")) << line;
            at = end == std::string::npos ? error.size() : end + 1;
        }
    }

    std::ifstream recording(path, std::ios::binary);
    const std::vector<char> bytes {std::istreambuf_iterator<char>(recording), std::istreambuf_iterator<char>()};
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    ASSERT_GT(samples.size(), static_cast<std::size_t>(kSampleRateHz)) << "the disk driver wrote the sound";

    struct Expected {
        int frequencyHz;
        double ticks;
    };
    const std::vector<Expected> expected {{643, 2}, {373, 1}, {632, 1}, {473, 2},  // connecting
                                          {640, 2}, {742, 1}, {547, 2},            // checking
                                          {633, 2}};                               // disconnected
    const std::vector<HeardTone> heard = tonesIn(samples);
    ASSERT_EQ(heard.size(), expected.size()) << "tones heard";
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("tone " + std::to_string(i + 1) + ", " + std::to_string(expected[i].frequencyHz) + " Hz");
        EXPECT_NEAR(heard[i].frequencyHz, expected[i].frequencyHz, expected[i].frequencyHz * 0.01);
        EXPECT_NEAR(heard[i].lengthSamples, expected[i].ticks * kTickSamples, kTickSamples);
    }
    // The first two follow on from each other, as one melody.
    EXPECT_LT(heard[1].startSample - (heard[0].startSample + heard[0].lengthSamples), kTickSamples / 4);
}

// Without a sound device the tones are silence of the same length: the
// connect tones and pauses take as long as with sound.
TEST(WindowTones, WithoutASoundDeviceTheBankKeepsItsPace) {
    TORVO_NEEDS_TEST_DISPLAY();
    WindowGame::Options options;
    options.audioDriver = "no-such-driver";
    WindowGame game(options);
    ASSERT_TRUE(startGame(game, road::kPlayer));
    ASSERT_TRUE(road::openHomeComputer(game));
    const auto dialled = std::chrono::steady_clock::now();
    ASSERT_TRUE(road::dialMothersBank(game, road::Pauses::kInFull));
    // 643 Hz for 2 ticks; then 373 Hz and a pause of 18 ticks, 632 Hz and
    // another 18, each tone sounding during its pause; the 473 Hz tone
    // starts, and the question follows at once: 38 ticks in all.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - dialled).count();
    EXPECT_GE(seconds, 38 * kTickSeconds);
    EXPECT_LT(seconds, 38 * kTickSeconds + 2.0);
    game.closeWindow();
    const auto status = game.waitForExit();
    ASSERT_TRUE(status && status->exited() && status->exitCode() == 0) << game.diagnostics();
    EXPECT_EQ(game.errorText(), "");
}

}  // namespace
}  // namespace torvo::testing
