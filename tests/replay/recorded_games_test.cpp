// Games recorded by earlier releases and by this one, kept beside the tests:
// each must still play to the same last screen, as the screen tables give
// it. A change that makes one of them play differently changes the game's
// rules, and must raise their number (kGameRules).

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "game/game.hpp"
#include "game/game_rules.hpp"
#include "replay/key_log.hpp"
#include "replay/replaying_host.hpp"
#include "support/file_contents.hpp"
#include "support/screen_expect.hpp"
#include "support/scripted_host.hpp"

namespace torvo {
namespace {

using testing::contentsOf;
using testing::ScriptedHost;
namespace screens = testing::screens;

TEST(RecordedGames, EveryKeptGamePlaysToItsLastScreenUnderTheseRules) {
    struct Case {
        std::string log;
        testing::Spans lastScreen;
        bool ends;  // the game in it ends with its last key
    };
    const std::string games = TORVO_RECORDED_GAMES_DIR;
    // clang-format off
    const Case cases[] = {
        {TORVO_WINNING_ROAD, screens::kFarewell, true},  // recorded by 1.2
        {games + "/kitchen-note.log", screens::kKitchenNote, false},
        {games + "/home-notes.log", screens::kHomeNotes, false},
        {games + "/quit-question.log", screens::kQuitConfirmation, false},
    };
    // clang-format on
    for (const Case& row : cases) {
        SCOPED_TRACE(row.log);
        const LogParse parse = parseLog(contentsOf(row.log));
        ASSERT_TRUE(parse.log) << parse.error.line << ": " << parse.error.message;
        EXPECT_EQ(parse.log->header.rules, kGameRules);
        EXPECT_EQ(parse.cutLine, 0);
        ScriptedHost live;
        ReplayingHost replaying(live, *parse.log, ReplayPace::AtOnce);
        bool waited = false;
        try {
            playGame(replaying, parse.log->header.language);
        } catch (const testing::ScriptExhausted&) {
            waited = true;
        }
        EXPECT_EQ(waited, !row.ends);
        EXPECT_FALSE(replaying.replaying()) << "every key was taken";
        ASSERT_FALSE(live.frames().empty());
        testing::expectSpans(live.frames().back().screen, row.lastScreen);
    }
}

}  // namespace
}  // namespace torvo
