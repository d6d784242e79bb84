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
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "e2e/support/road_steps.hpp"
#include "e2e/window/support/window_paths.hpp"
#include "hosts/audio/tone_analysis.hpp"

namespace torvo::testing {
namespace {

constexpr int kSampleRateHz = 48'000;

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
        // Silent for ten seconds, the device closes, and the disk driver
        // stops writing the silence it fed it.
        std::uintmax_t size = 0;
        int unchanged = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (unchanged < 3 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            const std::uintmax_t now = std::filesystem::file_size(path);
            unchanged = now == size ? unchanged + 1 : 0;
            size = now;
        }
        EXPECT_EQ(unchanged, 3) << "the audio device still open after the silence";
        EXPECT_TRUE(game.running());
        game.closeWindow();
        ASSERT_TRUE(endsWithStatus(game, 0));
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

    const std::vector<HeardTone> heard = tonesIn(samples, kSampleRateHz);
    ASSERT_TRUE(soundsAs(heard, kBankTones));
    // The first two follow on from each other, as one melody.
    EXPECT_LT(heard[1].startSeconds - (heard[0].startSeconds + heard[0].lengthSeconds), kTickSeconds / 4);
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
    ASSERT_TRUE(endsWithStatus(game, 0));
    EXPECT_EQ(game.errorText(), "");
}

}  // namespace
}  // namespace torvo::testing
