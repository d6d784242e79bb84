// Ten thousand games of random but plausible play: menu keys, the names and
// PINs of the notes, amounts, cheat phrases and stray keys. Every game must
// keep the state sound at every wait, and together they must reach every
// scene of the game. The sanitized build, many times slower, plays the
// first half of them (TORVO_RANDOM_GAMES), which still reach every scene.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "console/cp437.hpp"
#include "support/game_driver.hpp"

#ifndef TORVO_RANDOM_GAMES
#define TORVO_RANDOM_GAMES 10'000
#endif

namespace torvo {
namespace {

constexpr int kGames = TORVO_RANDOM_GAMES;

using testing::GameDriver;

const std::vector<std::string>& plausibleLines() {
    // clang-format off
    static const std::vector<std::string> lines = {
        "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "T", "t", "O", "o", "P", "p", "A", "a", "B", "b",
        "C", "c", "D", "d", "E", "e", "K", "k", "M", "m", "R", "r", "S", "s", "V", "v", "H", "h", "L", "l",
        "", "x", "pois", "Pois", "00", "01", " 2 ", "2,", "\"1\"",
        "72 nwosqc", "72 nwosqc", "72 nwosqc", "bbkxne irdxig",
        "Eeva Saarikangas", "7041", "Jukka Harjunen", "8053", "2608", "7407", "9605", "3695", "8601",
        "500", "600", "100", "1", "0.5", "-5", "1e39", "2000", "1999.5", "&H10", "5 mk",
        "kiitos", "Kiitti", "KIITOS", "kiitos!",
        "Ossian", "Torvo",
    };
    // clang-format on
    return lines;
}

TEST(Playthrough, RandomGamesKeepTheStateSoundAndReachEveryScene) {
    std::mt19937 random(20261222);
    const auto& lines = plausibleLines();
    std::uniform_int_distribution<std::size_t> pickLine(0, lines.size() - 1);
    std::uniform_int_distribution<int> lineCount(20, 160);
    std::uniform_int_distribution<int> hour(0, 23), minute(0, 59), percent(0, 99);

    std::set<Scene> reached;
    int ended = 0;
    for (int game = 0; game < kGames; ++game) {
        GameDriver driver;
        auto& host = driver.host();
        host.setClock(hour(random), minute(random), minute(random), percent(random));
        host.type(" Pelaaja\r ");  // the title's key, the name, the greeting's key
        for (int count = lineCount(random); count > 0; --count) {
            const int roll = percent(random);
            if (roll < 8) {
                host.type(" ");  // a key for a screen that waits for one
            } else if (roll < 10) {
                host.advanceScript(std::chrono::milliseconds(percent(random) * 50));
            } else if (roll < 11) {
                host.press(Key::of(ExtendedKey::Up));
            } else {
                host.type(lines[pickLine(random)] + "\r");
            }
        }
        const std::string problems = driver.play();
        ASSERT_EQ(problems, "") << "game " << game;
        if (driver.ending() == GameDriver::Ending::Exited) {
            ASSERT_EQ(driver.exitStatus(), 0) << "game " << game;
            ++ended;
        }
        reached.insert(driver.scenesReached().begin(), driver.scenesReached().end());
    }

    std::string missing;
    std::size_t named = 0;
    for (const auto& entry : testing::allScenes()) {
        if (reached.contains(entry.scene)) {
            ++named;
        } else {
            missing += std::string(" ") + entry.name;
        }
    }
    // Scenes private to one place (its notes or sub-screens) have no name here.
    const std::size_t unnamed = reached.size() - named;
    RecordProperty("scenesReached", static_cast<int>(reached.size()));
    std::printf(
        "random playthroughs: %d games, %d ended at the farewell; %zu of the %zu named scenes reached, "
        "and %zu screens private to their places\n",
        kGames, ended, named, testing::allScenes().size(), unnamed);
    EXPECT_EQ(missing, "") << "scenes never reached:" << missing;
}

}  // namespace
}  // namespace torvo
