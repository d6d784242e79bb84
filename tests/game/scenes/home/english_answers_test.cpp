// The answers an English game takes: the English thanks, keys and cheat
// phrases, and not the Finnish ones.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/colors.hpp"
#include "game/scenes/home/home_screen.hpp"
#include "game/scenes/home/parents.hpp"
#include "support/scene_fixture.hpp"
#include "game/translation.hpp"

namespace torvo::testing {
namespace {

// Switches the game's language before a test body builds its SceneRun and puts Finnish back in the
// destructor, which runs after a failed check too. Tests later in the same process expect Finnish
// without setting it, so they would otherwise meet English texts.
class EnglishGame : public ::testing::Test {
protected:
    EnglishGame() { setLanguage(Language::English); }
    ~EnglishGame() override { setLanguage(Language::Finnish); }
};

TEST_F(EnglishGame, TheMotherTakesTheEnglishThanksOnly) {
    struct Case {
        std::string_view answer;
        bool paid;
    };
    // Matching is exact: each phrase passes in three spellings, such as Thanks, thanks and THANKS,
    // while a mixed "Thank You" or an added exclamation mark earns the refusal and leaves the cash
    // at 0.
    for (const Case& c : {Case {"Thanks", true}, Case {"Thank you", true}, Case {"thanks", true},
                          Case {"thank you", true}, Case {"THANKS", true}, Case {"THANK YOU", true},
                          Case {"kiitos", false}, Case {"Thank You", false}, Case {"thanks!", false}}) {
        SCOPED_TRACE(c.answer);
        SceneRun session;
        session.host.type(std::string(c.answer) + "\r");
        session.play(allowanceScene);
        EXPECT_TRUE(textAt(session.screen(), 4, 1, "Well, here's 50 marks.", color::kLightGrey));
        EXPECT_TRUE(textAt(session.screen(), 8, 1, c.paid ? "Good boy." : "We do not say that. No money."))
            << dump(session.screen());
        EXPECT_EQ(session.game.state.cash, c.paid ? 50 : 0);
    }
}

TEST_F(EnglishGame, TheHomeScreenHasItsEnglishKeysAndCheatPhrases) {
    SceneRun session;
    session.play(homeScene);
    EXPECT_TRUE(textAt(session.screen(), 2, 1, "I", color::kYellow)) << dump(session.screen());
    EXPECT_TRUE(textAt(session.screen(), 2, 2, "tems", color::kLightBlue));
    EXPECT_TRUE(textAt(session.screen(), 2, 12, "H", color::kYellow));
    EXPECT_TRUE(textAt(session.screen(), 2, 13, "elp     Money", color::kLightBlue));

    struct Case {
        std::string_view line;
        Scene next;
        float cash;
        float balance;
    };
    // Cash starts at 0 and the account at 100, so a paying phrase shows as 50 in the pocket or as
    // 100 + 500 = 600 in the account. The two phrases that pay in HomeScreenTest, and the keys t
    // and o, must bring back the unchanged home screen here.
    for (const Case& c : {Case {"i", itemsScene, 0, 100}, Case {"H", helpScene, 0, 100}, Case {"t", homeScene, 0, 100},
                          Case {"o", homeScene, 0, 100}, Case {"72 mzlhrk", homeScene, 50, 100},
                          Case {"ffqwvu ojkkzq", homeScene, 0, 600}, Case {"72 nwosqc", homeScene, 0, 100},
                          Case {"bbkxne irdxig", homeScene, 0, 100}}) {
        SCOPED_TRACE(c.line);
        SceneRun run;
        run.host.type(std::string(c.line) + "\r");
        // Calling the scene once, rather than playing on, exposes the scene it hands over to
        // before that one draws or changes anything.
        const Next next = homeScene(run.game);
        EXPECT_EQ(next.scene, c.next);
        EXPECT_EQ(run.game.state.cash, c.cash);
        EXPECT_EQ(run.game.state.ownBalance, c.balance);
    }
}

}  // namespace
}  // namespace torvo::testing
