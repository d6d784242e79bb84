// The winning road that ships with the game, played from its log: watched,
// it passes the victory and ends at the farewell; continued at once, it
// shows nothing until its last key and then the farewell.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "game/game.hpp"
#include "desktop/log_file.hpp"
#include "replay/replaying_host.hpp"
#include "support/screen_expect.hpp"
#include "support/scripted_host.hpp"

namespace torvo {
namespace {

using namespace std::chrono_literals;
using testing::ScriptedHost;
using testing::textAt;

KeyLog winningRoad() {
    std::ifstream in(TORVO_WINNING_ROAD, std::ios::binary);
    const std::string text {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_FALSE(text.empty());
    const LogParse parse = parseLog(text);
    EXPECT_TRUE(parse.log) << "line " << parse.error.line << ": " << parse.error.message;
    return parse.log.value_or(KeyLog {});
}

bool showsVictory(const Screen& screen) {
    return textAt(screen, 6, 1, "Onneksi olkoon Ville!", color::kLightBlue) &&
           textAt(screen, 7, 1, "Olet päässyt Torvon läpi! "_cp, color::kLightBlue);
}

TEST(WinningRoad, WatchedItPassesTheVictoryAndEndsAtTheFarewell) {
    ScriptedHost live;
    ReplayingHost watching(live, winningRoad(), ReplayPace::Recorded);
    EXPECT_EQ(playGame(watching), 0);
    EXPECT_FALSE(watching.replaying());
    bool victory = false;
    for (const auto& frame : live.frames()) victory = victory || showsVictory(frame.screen);
    EXPECT_TRUE(victory);
    ASSERT_FALSE(live.frames().empty());
    testing::expectSpans(live.frames().back().screen, testing::screens::kFarewell);
    EXPECT_FALSE(live.tones().empty()) << "the bank's tones are heard";
}

TEST(WinningRoad, AtOnceNothingShowsUntilTheFarewell) {
    ScriptedHost live;
    const KeyLog road = winningRoad();
    ReplayingHost atOnce(live, road, ReplayPace::AtOnce);
    EXPECT_EQ(playGame(atOnce), 0);
    ASSERT_FALSE(live.frames().empty());
    for (const auto& frame : live.frames()) testing::expectSpans(frame.screen, testing::screens::kFarewell);
    EXPECT_TRUE(live.tones().empty());
    // Only the farewell's own pause, after the log's last key, takes time.
    EXPECT_LE(live.elapsed(), 6s);
    EXPECT_GE(atOnce.now() - live.now(), std::chrono::milliseconds(road.events.back().momentMs) - 1s);
}

}  // namespace
}  // namespace torvo
