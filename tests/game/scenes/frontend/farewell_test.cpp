/*
 * Plays the farewell scene to its end and checks both ways out of its closing pause: running out
 * unaided and being cut short by a key. Both runs must exit with status 0, and the host's elapsed
 * time tells them apart.
 */
#include "game/scenes/frontend/farewell.hpp"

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
    EXPECT_EQ(host.elapsed(), ticks(91));

    EXPECT_TRUE(textAt(screen(), 1, 1, kHeaderBar, color::kLightBlue));
    expectSpans(screen(), screens::kFarewell);
    for (int row : {3, 4, 6, 7, 9, 11, 13, 15, 17}) EXPECT_TRUE(blankFrom(screen(), row)) << row;
    EXPECT_EQ(screen().cursorRow(), 17);
    EXPECT_EQ(screen().cursorColumn(), 1);
    EXPECT_EQ(screen().foreground(), color::kLightGrey);
}

TEST_F(FarewellTest, KeyEndsThePauseAtOnce) {
    // The key comes one second in, so an elapsed time of exactly 1s shows that it ended the pause.
    host.scriptAt(1s);
    host.type("x");
    const PlayResult result = play(farewellScene);
    EXPECT_EQ(result.ending, PlayResult::Ending::Exited);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(host.elapsed(), 1s);
}

}  // namespace
}  // namespace torvo::testing
