// Ten thousand random games, each recorded into a log and played again from
// it: continued at once, a game reaches the same last screen, the same
// GameState and the same name; watched at the recorded pace, it shows the
// same frames at the same moments.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "game/scenes/frontend/title.hpp"
#include "replay/key_log.hpp"
#include "replay/recording_host.hpp"
#include "replay/replaying_host.hpp"
#include "support/scripted_host.hpp"
#include "support/string_log_writer.hpp"
#include "version.hpp"

#ifndef TORVO_RECORDED_GAMES
#define TORVO_RECORDED_GAMES 10'000
#endif

namespace torvo {
namespace {

using testing::ScriptedHost;

using StringWriter = testing::StringLogWriter;

enum class Ending { WaitingForInput, Exited, Break };

struct Outcome {
    Ending ending = Ending::WaitingForInput;
    GameState state {};
    std::string playerName;
    Screen screen;
};

// The game from the title screen on the host until the program ends or
// waits for a key that no one will give, as playGame runs it.
Outcome playOn(Host& host) {
    Console console(host);
    Game game {console};
    Outcome outcome;
    try {
        run(game, titleScene);
        outcome.ending = Ending::Exited;
    } catch (const testing::ScriptExhausted&) {
        outcome.ending = Ending::WaitingForInput;
    } catch (const BreakRequested&) {
        outcome.ending = Ending::Break;
    }
    // As the program shows its last frame before it ends.
    if (outcome.ending != Ending::WaitingForInput) console.present();
    outcome.state = game.state;
    outcome.playerName = game.playerName;
    outcome.screen = console.screen();
    return outcome;
}

const std::vector<std::string>& plausibleLines() {
    // clang-format off
    static const std::vector<std::string> lines = {
        "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "T", "t", "O", "P", "A", "B", "C", "D", "E", "K",
        "M", "R", "S", "V", "H", "L", "", "x", "pois", "00", " 2 ", "\"1\"", "72 nwosqc", "72 nwosqc",
        "bbkxne irdxig", "Eeva Saarikangas", "7041", "Jukka Harjunen", "8053", "2608", "7407", "9605", "8601",
        "500", "600", "100", "0.5", "-5", "1e39", "2000", "&H10", "kiitos", "KIITOS",
    };
    // clang-format on
    return lines;
}

// A game of random but plausible play, with keys during pauses, an arrow
// key, a lone Esc named late and a modifier alone now and then.
void scriptRandomGame(ScriptedHost& host, std::mt19937& random) {
    const auto& lines = plausibleLines();
    std::uniform_int_distribution<std::size_t> pickLine(0, lines.size() - 1);
    std::uniform_int_distribution<int> lineCount(20, 160);
    std::uniform_int_distribution<int> hour(0, 23), minute(0, 59), percent(0, 99);
    host.setClock(hour(random), minute(random), minute(random), percent(random));
    host.type(" Pelaaja\r ");
    for (int count = lineCount(random); count > 0; --count) {
        const int roll = percent(random);
        if (roll < 8) {
            host.type(" ");
        } else if (roll < 12) {
            host.advanceScript(std::chrono::milliseconds(percent(random) * 53 + percent(random)));
        } else if (roll < 13) {
            host.press(Key::of(ExtendedKey::Up));
        } else if (roll < 14) {
            host.pressNamedLate(Key::of(Key::kEscape), std::chrono::milliseconds(50));
        } else if (roll < 15) {
            host.pressModifier();
        } else {
            host.type(lines[pickLine(random)] + "\r");
        }
    }
}

TEST(ReplayPlaythrough, TenThousandRecordedGamesReplayToTheSameFramesAndState) {
    // The sanitizers' build is many times slower; a tenth of the games there
    // (TORVO_RECORDED_GAMES).
    constexpr int kGames = TORVO_RECORDED_GAMES;
    std::mt19937 random(20261225);
    int exited = 0;
    for (int gameNumber = 0; gameNumber < kGames; ++gameNumber) {
        SCOPED_TRACE("game " + std::to_string(gameNumber));
        ScriptedHost live;
        scriptRandomGame(live, random);
        StringWriter writer;
        Outcome original;
        {
            RecordingHost recording(live, writer);
            original = playOn(recording);
        }
        if (original.ending == Ending::Exited) ++exited;
        const LogParse parse = parseLog(writer.text);
        ASSERT_TRUE(parse.log) << "line " << parse.error.line << ": " << parse.error.message;

        ScriptedHost afterwards;
        ReplayingHost atOnce(afterwards, *parse.log, ReplayPace::AtOnce);
        // As a continued game goes on: recorded on, its log's keys not
        // written again.
        StringWriter continued;
        RecordingHost goingOn(atOnce, continued, parse.log->events.size());
        const Outcome replayed = playOn(goingOn);
        ASSERT_EQ(continued.text, "");
        ASSERT_EQ(replayed.ending, original.ending);
        ASSERT_TRUE(replayed.state == original.state);
        ASSERT_EQ(replayed.playerName, original.playerName);
        ASSERT_TRUE(replayed.screen == original.screen);
        ASSERT_TRUE(afterwards.tones().empty() || !atOnce.replaying());
        ASSERT_FALSE(afterwards.frames().empty());
        ASSERT_TRUE(afterwards.frames().back().screen == live.frames().back().screen);

        ScriptedHost watcher;
        ReplayingHost watching(watcher, *parse.log, ReplayPace::Recorded);
        const Outcome watched = playOn(watching);
        ASSERT_TRUE(watched.state == original.state);
        ASSERT_EQ(watcher.frames().size(), live.frames().size());
        for (std::size_t index = 0; index < live.frames().size(); ++index) {
            const auto& expected = live.frames()[index];
            const auto& seen = watcher.frames()[index];
            ASSERT_TRUE(seen.screen == expected.screen) << "frame " << index;
            ASSERT_EQ(seen.cursor, expected.cursor) << "frame " << index;
            // The game's clock keeps whole milliseconds, the hosts' do not.
            ASSERT_LE(std::chrono::abs(seen.time - expected.time), std::chrono::milliseconds(1)) << "frame " << index;
        }
        ASSERT_EQ(watcher.tones().size(), live.tones().size());
    }
    std::printf("recorded and replayed: %d games, %d ended at the farewell\n", kGames, exited);
}

}  // namespace
}  // namespace torvo
