/*
 * Plays the shop scene from typed scripts and checks what it leaves behind: the screen, the game
 * state and the scene it hands on to. A case sets the cash, types any keys into the host and only
 * then calls enter(), which runs the scene once. An empty result leaves the screen it was waiting
 * on to be read, while a result names the scene that follows.
 */
#include "game/scenes/town/shop.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "console/colors.hpp"
#include "console/cp437.hpp"
#include "game/scenes/home/home_screen.hpp"
#include "support/scene_fixture.hpp"
#include "game/scenes/town/card_table.hpp"

namespace torvo::testing {
namespace {

// The _cp matters beyond the look of ä: the purchase test takes size() as the width on screen, so
// each letter has to be one byte.
constexpr std::string_view kRefusal = "Rahasi eivät riitä moiseen hankintaan."_cp;

// One visit to the shop screen on a fresh game, so every case of a table
// starts from the starting state.
struct ShopVisit : SceneRun {
    // Runs the shop screen once; nothing when the script ran out while it
    // was waiting.
    std::optional<Next> enter() { return playOnce(shopScene); }
};

TEST(ShopTest, ShopScreenListsTheItemsAndTheCardTableButNoMoney) {
    ShopVisit visit;
    // These digits occur in no other text of the screen, so finding them in a row would mean the
    // money is shown.
    visit.game.state.cash = 1234;
    ASSERT_FALSE(visit.enter());

    const Screen& s = visit.console.screen();
    SCOPED_TRACE(dump(s));
    EXPECT_TRUE(textAt(s, 1, 1, kHeaderBar, color::kLightBlue));
    EXPECT_TRUE(textAt(s, 2, 1, "6 ", color::kYellow));
    EXPECT_TRUE(textAt(s, 2, 3, "Kauppaan", color::kBrightWhite));
    EXPECT_TRUE(blankFrom(s, 3));
    EXPECT_TRUE(textAt(s, 4, 1, "Menet kauppaan.", color::kLightGrey));
    EXPECT_TRUE(blankFrom(s, 5));
    EXPECT_TRUE(textAt(s, 6, 1, "P", color::kYellow));
    EXPECT_TRUE(textAt(s, 6, 2, "elaa korttia", color::kLightGrey));
    EXPECT_TRUE(blankFrom(s, 7));
    const std::string_view menu[] = {"Osta karkkia 5 mk",         "Osta hiirenloukku 10 mk", "osta vessaharja 15 mk",
                                     "Osta sarjakuvalehti 20 mk", "Osta sipsejä 15 mk"_cp,   "Osta tulitikkuja 5 mk"};
    // Keys 1 to 6 fall on rows 8 to 13, which leaves row 14 as the gap before the exit line.
    for (int key = 1; key <= 6; ++key) {
        EXPECT_TRUE(textAt(s, 7 + key, 1, std::to_string(key) + " ", color::kYellow));
        EXPECT_TRUE(textAt(s, 7 + key, 3, menu[key - 1], color::kLightGrey));
    }
    EXPECT_TRUE(blankFrom(s, 14));
    EXPECT_TRUE(textAt(s, 15, 1, "0 Pois", color::kRed));
    EXPECT_TRUE(blankFrom(s, 16));
    EXPECT_EQ(s.cursorRow(), 17);
    EXPECT_EQ(s.cursorColumn(), 1);
    EXPECT_EQ(s.foreground(), color::kLightGrey);
    for (int row = 1; row <= Screen::kRows; ++row) {
        EXPECT_EQ(s.rowText(row).find("1234"), std::string::npos) << "row " << row;
    }
}

// The typed line has to match a choice as a whole: "pois" does not count as P, "00" not as 0, and
// "1 1" buys nothing. Such input leads back to the shop scene.
TEST(ShopTest, ChoiceLeadsOnOrRedrawsTheShop) {
    const struct {
        std::string_view choice;
        Scene next;
    } cases[] = {
        {"p", cardTableScene}, {"P", cardTableScene}, {"0", homeScene},  {"7", shopScene},
        {"", shopScene},       {"pois", shopScene},   {"00", shopScene}, {"1 1", shopScene},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("choice \"" + std::string(c.choice) + "\"");
        ShopVisit visit;
        // Enough for every item on the list, so a purchase made by mistake would go through and
        // change the state.
        visit.game.state.cash = 100;
        const GameState before = visit.game.state;
        visit.host.type(std::string(c.choice) + "\r");

        const std::optional<Next> next = visit.enter();

        ASSERT_TRUE(next);  // no purchase screen waits for a key
        EXPECT_EQ(next->scene, c.next);
        EXPECT_EQ(visit.game.state, before);
    }
}

TEST(ShopTest, PurchaseGoesThroughFromTheThresholdUp) {
    const struct {
        const char* label;
        std::string_view key;
        float cash;
        bool bought;
        // Compared exactly, so inexact results spell out the subtraction: 4.99f - 5.0f is not the
        // same float as -0.01f.
        float cashAfter;
        float GameState::*flag;
        std::string_view title;
        std::string_view text;
    } cases[] = {
        {"candy with 5", "1", 5.0f, true, 0.0f, &GameState::hasCandy, "Karkkia 5 mk", "Ostat karkkia hintaan 5 mk."},
        {"candy with 4.99", "1", 4.99f, false, 4.99f, &GameState::hasCandy, "Karkkia 5 mk", kRefusal},
        {"matches with 4.99", "6", 4.99f, true, 4.99f - 5.0f, &GameState::hasMatches, "Tulitikkuja 5 mk",
         "Ostat tulitikkuka hintaan 5 mk."},
        {"matches with 4.9", "6", 4.9f, true, 4.9f - 5.0f, &GameState::hasMatches, "Tulitikkuja 5 mk",
         "Ostat tulitikkuka hintaan 5 mk."},
        {"matches with 4.89", "6", 4.89f, false, 4.89f, &GameState::hasMatches, "Tulitikkuja 5 mk", kRefusal},
        {"comic with 19.5", "4", 19.5f, true, -0.5f, &GameState::hasComic, "Sarjakuvalehti 20 mk",
         "Ostat sarjakuvalehden hintaan 20 mk."},
        {"comic with 19.4", "4", 19.4f, false, 19.4f, &GameState::hasComic, "Sarjakuvalehti 20 mk", kRefusal},
        {"chips with 14.9", "5", 14.9f, true, 14.9f - 15.0f, &GameState::hasChips, "Sipsejä 15 mk"_cp,
         "Ostat sipsejä hintaan 15 mk."_cp},
        {"chips with 14.8", "5", 14.8f, false, 14.8f, &GameState::hasChips, "Sipsejä 15 mk"_cp, kRefusal},
        {"brush with 15", "3", 15.0f, true, 0.0f, &GameState::hasToiletBrush, "Vessaharja 15 mk",
         "Ostat vessaharjan hintaan 15 mk."},
        {"brush with 14.99", "3", 14.99f, false, 14.99f, &GameState::hasToiletBrush, "Vessaharja 15 mk", kRefusal},
        {"mousetrap with 10", "2", 10.0f, true, 0.0f, &GameState::hasMousetrap, "Hiirenloukku 10 mk",
         "Ostat hiirenloukun hintaan 10 mk."},
        {"mousetrap with 9.99", "2", 9.99f, false, 9.99f, &GameState::hasMousetrap, "Hiirenloukku 10 mk", kRefusal},
        {"candy with 0", "1", 0.0f, false, 0.0f, &GameState::hasCandy, "Karkkia 5 mk", kRefusal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ShopVisit visit;
        visit.game.state.cash = c.cash;
        // Starting from a copy of the whole state makes a change to anything but cash and the
        // bought item's flag fail the comparison.
        GameState expected = visit.game.state;
        expected.cash = c.cashAfter;
        if (c.bought) expected.*c.flag = kYes;
        visit.host.type(std::string(c.key) + "\r");

        ASSERT_FALSE(visit.enter());  // the purchase screen waits for a key

        EXPECT_EQ(visit.game.state, expected);
        if (c.bought && c.cashAfter != 0) {
            EXPECT_LT(visit.game.state.cash, 0.0f);
        }
        const Screen& s = visit.console.screen();
        SCOPED_TRACE(dump(s));
        EXPECT_TRUE(textAt(s, 1, 1, kHeaderBar, color::kLightBlue));
        EXPECT_TRUE(textAt(s, 2, 1, std::string(c.key) + " ", color::kYellow));
        EXPECT_TRUE(textAt(s, 2, 3, c.title, color::kLightGrey));
        // Nothing may follow the title: "Karkkia 5 mk" has 12 characters and starts in column 3,
        // so the row is blank from column 15.
        EXPECT_TRUE(blankFrom(s, 2, 3 + static_cast<int>(c.title.size())));
        EXPECT_TRUE(blankFrom(s, 3));
        EXPECT_TRUE(textAt(s, 4, 1, c.text, color::kLightGrey));
        EXPECT_TRUE(blankFrom(s, 4, 1 + static_cast<int>(c.text.size())));
        EXPECT_TRUE(blankFrom(s, 5));
    }
}

TEST(ShopTest, AfterThePurchaseKeyTheShopIsDrawnAgain) {
    ShopVisit visit;
    visit.game.state.cash = 10;
    // The carriage return enters the choice, and the space is the key the purchase screen waits
    // for.
    visit.host.type("1\r ");

    const std::optional<Next> next = visit.enter();

    ASSERT_TRUE(next);
    EXPECT_EQ(next->scene, shopScene);
    EXPECT_TRUE(visit.host.scriptEmpty());
}

// 10 mk pays for candy twice, going from 10 to 5 to 0. Owning it does not block the second
// purchase, and the flag stays at kYes rather than counting.
TEST(ShopTest, AnItemAlreadyOwnedIsSoldAgainAtItsPrice) {
    ShopVisit visit;
    visit.game.state.cash = 10;
    for (int purchase = 1; purchase <= 2; ++purchase) {
        visit.host.type("1\r ");
        ASSERT_TRUE(visit.enter());
    }
    EXPECT_EQ(visit.game.state.cash, 0.0f);
    EXPECT_EQ(visit.game.state.hasCandy, kYes);

    // A third one is refused, and the candy stays owned.
    visit.host.type("1\r ");
    ASSERT_TRUE(visit.enter());
    EXPECT_EQ(visit.game.state.cash, 0.0f);
    EXPECT_EQ(visit.game.state.hasCandy, kYes);
    // The refusal is still on screen because enter() returned before the shop was drawn again.
    EXPECT_TRUE(textAt(visit.console.screen(), 4, 1, kRefusal));
}

}  // namespace
}  // namespace torvo::testing
