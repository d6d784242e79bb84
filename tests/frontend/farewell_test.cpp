/*
 * Plays the farewell scene to its end on a scripted host and checks two ways its closing pause
 * ends, by running out or by a key, with exit status 0 either way.
 */
#include "frontend/farewell.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/colors.hpp"
#include "console/cp437.hpp"
#include "support/scene_fixture.hpp"

namespace torvo::testing {
namespace {

using namespace std::chrono_literals;

class FarewellTest : public SceneTest {};

TEST_F(FarewellTest, ScreenStaysAsDrawnAndTheProgramEndsAfterFiveSeconds) {
    const PlayResult result = play(farewellScene);
    EXPECT_EQ(result.ending, PlayResult::Ending::Exited);
    EXPECT_EQ(result.exitStatus, 0);
    // Five seconds counted in timer ticks at 18.2 a second: 5 × 18.2 = 91.
    EXPECT_EQ(host.elapsed(), ticks(91));

    expectSpans(screen(), {
        {1, 1, kHeaderBar, color::kLightBlue},
        {2, 1, "                        Torvon on tehnyt Ossian Hakonen"_cp, color::kLightBlue},
        {5, 1, "Kiitos kun pelasit Torvoa."_cp, color::kLightBlue},
        {8, 5, "Ossian Hakosen kotisivut löydät seuraavasta osoitteesta:"_cp, color::kRed},
        {10, 5, "http://www.example.com/ossian/"_cp, color::kLightGreen},
        {12, 5, "Sähköpostia voit lähettää osoitteeseen:"_cp, color::kRed},
        {14, 5, "ossian@example.com"_cp, color::kLightGreen},
        {16, 5, "jos sinulla on ehdotuksia tai kysyttävää."_cp, color::kRed},
    });
    // The rows between the texts, and row 17 under the last of them, must hold nothing; the row
    // number tells which one failed.
    for (int row : {3, 4, 6, 7, 9, 11, 13, 15, 17}) EXPECT_TRUE(blankFrom(screen(), row)) << row;
    // One row under the last text, at 16, so what the terminal writes after the exit leaves the
    // farewell whole.
    EXPECT_EQ(screen().cursorRow(), 17);
    EXPECT_EQ(screen().cursorColumn(), 1);
    EXPECT_EQ(screen().foreground(), color::kLightGrey);
}

TEST_F(FarewellTest, KeyEndsThePauseAtOnce) {
    // The key has to be scripted before play, which returns only once the scene has ended.
    host.scriptAt(1s);
    host.type("x");
    const PlayResult result = play(farewellScene);
    EXPECT_EQ(result.ending, PlayResult::Ending::Exited);
    EXPECT_EQ(result.exitStatus, 0);
    // Exactly the key's own time: the rest of the five seconds is not waited out.
    EXPECT_EQ(host.elapsed(), 1s);
}

}  // namespace
}  // namespace torvo::testing
