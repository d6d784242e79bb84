/*
 * Tests asking each parent for money. The mother pays 50 marks only after an accepted word of
 * thanks, the father pays 20 without a question, and each payment is recorded in a flag that turns
 * later visits away. Several tests play the same scene twice on one game state, because the second
 * visit is where the flag takes effect.
 */
#include "game/scenes/home/parents.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/colors.hpp"
#include "console/cp437.hpp"
#include "game/scenes/home/home_screen.hpp"
#include "support/scene_fixture.hpp"

namespace torvo::testing {
namespace {

constexpr std::string_view kAlreadyPaid = "Olet saanut jo."_cp;
constexpr std::string_view kRefused = "Ei niin sanota. Et saa rahoja."_cp;

TEST(Allowance, TheSixThanksArePaidOnce) {
    // These are exact spellings and not a comparison that ignores case; "kiitoS" is refused in the
    // next test.
    for (std::string_view thanks : {"Kiitti", "Kiitos", "kiitti", "kiitos", "KIITTI", "KIITOS"}) {
        SCOPED_TRACE(thanks);
        SceneRun session;
        session.host.type(std::string(thanks) + "\r");
        session.play(allowanceScene);
        const Screen& screen = session.screen();
        EXPECT_TRUE(textAt(screen, 2, 1, "1 ", color::kYellow));
        EXPECT_TRUE(textAt(screen, 2, 3, "Pyydä äidiltä viikkorahaa"_cp, color::kBrightWhite));
        EXPECT_TRUE(textAt(screen, 4, 1, "No siinä on 50 mk markkaa."_cp, color::kLightGrey));
        EXPECT_TRUE(textAt(screen, 5, 1, "Ja mitä sanotaan?"_cp, color::kLightGrey));
        EXPECT_TRUE(blankFrom(screen, 6));
        // Row 7 holds the echo of the typed answer, with row 6 left blank above it.
        EXPECT_TRUE(textAt(screen, 7, 1, thanks, color::kLightGrey));
        EXPECT_TRUE(textAt(screen, 8, 1, "Ole hyvä."_cp, color::kLightGrey)) << dump(screen);
        EXPECT_EQ(session.game.state.cash, 50);
        EXPECT_EQ(session.game.state.allowanceTaken, kYes);

        // The next visit asks nothing and pays nothing.
        session.play(allowanceScene);
        EXPECT_TRUE(textAt(session.screen(), 4, 1, kAlreadyPaid, color::kLightGrey));
        EXPECT_TRUE(blankFrom(session.screen(), 5));
        EXPECT_EQ(session.game.state.cash, 50);
    }
}

TEST(Allowance, OtherAnswersPayNothingAndTheMotherCanBeAskedAgain) {
    for (std::string_view answer : {"Kiitos!", "kiitoS", "kiitos kiitos", "Kiitos.", ""}) {
        SCOPED_TRACE(answer);
        SceneRun session;
        session.host.type(std::string(answer) + "\r");
        session.play(allowanceScene);
        EXPECT_TRUE(textAt(session.screen(), 8, 1, kRefused, color::kLightGrey)) << dump(session.screen());
        EXPECT_EQ(session.game.state.cash, 0);
        // A refusal must leave the flag alone, or the second visit would get the already-paid line
        // in place of the question.
        EXPECT_EQ(session.game.state.allowanceTaken, kNo);

        // The next visit asks again.
        session.host.type("kiitos\r");
        session.play(allowanceScene);
        EXPECT_TRUE(textAt(session.screen(), 8, 1, "Ole hyvä."_cp)) << dump(session.screen());
        EXPECT_EQ(session.game.state.cash, 50);
    }
}

class CandyMoneyTest : public SceneTest {};

TEST_F(CandyMoneyTest, FatherPaysOnTheFirstVisitOnly) {
    play(candyMoneyScene);
    EXPECT_TRUE(textAt(screen(), 2, 1, "2 ", color::kYellow));
    EXPECT_TRUE(textAt(screen(), 2, 3, "Pyydä isältä karkkirahaa"_cp, color::kBrightWhite));
    EXPECT_TRUE(textAt(screen(), 4, 1, "No siinä on 20 markkaa."_cp, color::kLightGrey));
    EXPECT_TRUE(blankFrom(screen(), 5));
    // No key has been typed yet, so the money and the flag change before the key that leaves the
    // screen.
    EXPECT_EQ(game.state.cash, 20);
    EXPECT_EQ(game.state.candyMoneyTaken, kYes);

    play(candyMoneyScene);
    EXPECT_TRUE(textAt(screen(), 4, 1, kAlreadyPaid, color::kLightGrey));
    EXPECT_EQ(game.state.cash, 20);
}

TEST_F(CandyMoneyTest, BothParentsPaidShowSeventyAtHome) {
    // The script asks the mother, thanks her and leaves with a blank, then asks the father and
    // leaves again: 50 + 20 = 70.
    host.type("1\rkiitos\r 2\r ");
    play(homeScene);
    EXPECT_TRUE(textAt(screen(), 2, 21, "Rahat 70 mk / 2000 mk"_cp)) << dump(screen());
    EXPECT_EQ(game.state.cash, 70);
}

}  // namespace
}  // namespace torvo::testing
