/*
 * Pins the generator to exact states, so a change in its arithmetic shows at once. Each draw
 * advances the state, and seeding changes it without starting afresh, so results depend on all
 * calls made before.
 */
#include "console/random.hpp"

#include <gtest/gtest.h>

#include "console/number_format.hpp"

namespace torvo {
namespace {

TEST(Random, StartsFromTheFixedState) {
    Random random;
    EXPECT_EQ(random.state(), 327680u);
    const std::uint32_t expected[] = {11837123, 8949370, 9722709};
    for (std::uint32_t state : expected) {
        random.next();
        EXPECT_EQ(random.state(), state);
    }
}

TEST(Random, FirstDrawPrintsAsTheOldMachineShowedIt) {
    Random random;
    // The first state after the start, 11837123, divided by 2^24 is 0.7055475.
    EXPECT_EQ(formatNumber(random.next()), " .7055475 ");
}

TEST(Random, SeedingMixesTheTopWordsAndKeepsTheLowByte) {
    Random random;
    random.next();
    random.next();
    struct Case {
        double seed;
        std::uint32_t stateAfterDraw;
    };
    // The rows share one generator and must stay in order: seeding with 1.5 twice gives two
    // different states, because part of the old state survives.
    const Case chain[] = {{1.5, 9837909}, {1.5, 16468420}, {1e16, 722039}, {-1e16, 6132062}, {0.0, 12752297}};
    for (const Case& c : chain) {
        SCOPED_TRACE(c.seed);
        random.seed(c.seed);
        random.next();
        EXPECT_EQ(random.state(), c.stateAfterDraw);
    }
}

TEST(Random, DrawsStayBelowOneAndCardsInRange) {
    Random random;
    for (int i = 0; i < 1 << 24; ++i) {
        const float value = random.next();
        ASSERT_LT(value, 1.0f);
        ASSERT_GE(value, 0.0f);
        // The product must not round up to 13, or the card would be 14. A draw of 0.7055475 gives
        // 9.17, hence card 10.
        const float card = wholePart(value * 13.0f) + 1.0f;
        ASSERT_GE(card, 1.0f);
        ASSERT_LE(card, 13.0f);
    }
    // The generator has the full period: after 2^24 steps it is back.
    EXPECT_EQ(random.state(), Random::kStartState);
}

TEST(WholePart, RoundsTowardsMinusInfinity) {
    // For -0.5 the result is -1, where cutting off the fraction would give 0.
    EXPECT_EQ(wholePart(12.99f), 12.0f);
    EXPECT_EQ(wholePart(3.0f), 3.0f);
    EXPECT_EQ(wholePart(-0.5f), -1.0f);
    EXPECT_EQ(wholePart(99.999), 99.0);
}

}  // namespace
}  // namespace torvo
