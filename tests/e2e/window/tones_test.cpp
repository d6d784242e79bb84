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

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>

#include "e2e/support/road_steps.hpp"
#include "e2e/support/scratch_folder.hpp"
#include "e2e/window/support/window_paths.hpp"
#include "hosts/common/audio/tone_analysis.hpp"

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
    // The first two follow on from each other, as one melody: the second
    // joins on while the device still plays the first. Only a game held up
    // past the lead-in (a busy machine) asks for it after the first has
    // played out; the second then starts afresh, which shows in the
    // recording: after at least the lead-in of silence, and with its wave
    // from the start of a cycle, whose first half is high. (Following on,
    // its wave would go on from the first tone's, which stops in its low
    // half.)
    const double gapSeconds = heard[1].startSeconds - (heard[0].startSeconds + heard[0].lengthSeconds);
    if (gapSeconds >= kTickSeconds / 4) {
        EXPECT_GT(gapSeconds, 0.018);
        auto at = static_cast<std::size_t>((heard[0].startSeconds + heard[0].lengthSeconds) * kSampleRateHz);
        while (at < samples.size() && samples[at] != 0) ++at;
        while (at < samples.size() && samples[at] == 0) ++at;
        long firstSamples = 0;
        for (std::size_t i = at; i < at + 16 && i < samples.size(); ++i) firstSamples += samples[i];
        EXPECT_GT(firstSamples, 0) << "a gap of " << gapSeconds << " s before a tone that follows on";
    }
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

// An ALSA configuration for the window's sound, given to SDL's ALSA driver,
// for as long as the test runs.
class AlsaConfiguration {
public:
    explicit AlsaConfiguration(const std::string& text) {
        char name[] = "/tmp/torvo-window-alsa-XXXXXX";
        const int file = mkstemp(name);
        if (file < 0) return;
        path_ = name;
        const ssize_t written = write(file, text.data(), text.size());
        close(file);
        if (written == static_cast<ssize_t>(text.size())) setenv("ALSA_CONFIG_PATH", name, 1);
    }
    ~AlsaConfiguration() {
        unsetenv("ALSA_CONFIG_PATH");
        if (!path_.empty()) unlink(path_.c_str());
    }
    AlsaConfiguration(const AlsaConfiguration&) = delete;
    AlsaConfiguration& operator=(const AlsaConfiguration&) = delete;

private:
    std::string path_;
};

// From the computer's menu: the bank is dialled and its first tone starts,
// 2 ticks, and CONNECT stands under it.
::testing::AssertionResult dialToConnect(WindowGame& game) {
    game.type("2\r");
    return awaitScreen(game, "CONNECT", [&](const VtermScreen&) { return game.hasText(10, 1, "CONNECT"); });
}

// ALSA without a sound card: SDL's ALSA driver finds no device, and the
// libasound it loads would say so in many lines.
TEST(WindowTones, WithoutASoundCardNothingIsSaid) {
    TORVO_NEEDS_TEST_DISPLAY();
    // The system's own configuration, with its default device on a card
    // that is not there.
    const AlsaConfiguration alsa("</usr/share/alsa/alsa.conf>\ndefaults.pcm.card 7\ndefaults.ctl.card 7\n");
    WindowGame::Options options;
    options.audioDriver = "alsa";
    WindowGame game(options);
    ASSERT_TRUE(startGame(game, road::kPlayer));
    ASSERT_TRUE(road::openHomeComputer(game));
    ASSERT_TRUE(road::dialMothersBank(game, road::Pauses::kInFull));
    game.closeWindow();
    ASSERT_TRUE(endsWithStatus(game, 0));
    const std::string error = game.errorText();
    EXPECT_LE(std::count(error.begin(), error.end(), '\n'), 1) << error;
}

// A device that takes its time to open (here one that writes to a pipe no
// one reads yet, which holds its opening until someone does): the game
// goes on meanwhile. CONNECT follows the first tone's two ticks as with a
// device at hand, and the tones go to the device once it is open.
TEST(WindowTones, ADeviceSlowToOpenHoldsNothingBack) {
    TORVO_NEEDS_TEST_DISPLAY();
    const ScratchFolder folder("torvo-window-fifo");
    ASSERT_FALSE(folder.path.empty());
    const std::string fifo = (folder.path / "sound").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const AlsaConfiguration alsa("pcm.!default { type file slave { pcm { type null } } file \"" + fifo +
                                 "\" format raw }\n");

    WindowGame::Options options;
    options.audioDriver = "alsa";
    WindowGame game(options);
    ASSERT_TRUE(startGame(game, road::kPlayer));
    ASSERT_TRUE(road::openHomeComputer(game));
    const auto dialled = std::chrono::steady_clock::now();
    ASSERT_TRUE(dialToConnect(game));
    const auto connected = std::chrono::steady_clock::now();
    // The opening waits for a reader as long as there is none: the screen
    // shows CONNECT well before this one comes.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_LT(connected - dialled, std::chrono::milliseconds(1'500));
    // Read from now on, so that the device opens and never finds the pipe
    // full.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::atomic<bool> done = false;
    std::thread drain([&] {
        char buffer[4096];
        while (!done) {
            pollfd ready {reader, POLLIN, 0};
            if (poll(&ready, 1, 100) > 0 && read(reader, buffer, sizeof buffer) == 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
    });
    EXPECT_TRUE(awaitScreen(game, "login name prompt",
                            [&](const VtermScreen&) { return game.hasText(14, 1, "Mikä on nimesi?"); }));
    game.closeWindow();
    EXPECT_TRUE(endsWithStatus(game, 0));
    done = true;
    drain.join();
    close(reader);
}

}  // namespace
}  // namespace torvo::testing
