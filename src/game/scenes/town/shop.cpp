#include "game/scenes/town/shop.hpp"

#include <array>
#include <string_view>

#include "console/colors.hpp"
#include "console/cp437.hpp"
#include "game/scene_toolkit.hpp"
#include "game/translation.hpp"
#include "game/scenes/home/home_screen.hpp"
#include "game/scenes/town/card_table.hpp"

namespace torvo {

namespace {

// What the shop sells. The threshold is the least cash that buys the item;
// for three items it lies a little under the price, so a pocket just short
// of the price still buys and cash ends a fraction below zero.
struct ShopItem {
    std::string_view key;
    std::string_view menuText;
    std::string_view title;
    float threshold = 0;
    float price = 0;
    float GameState::*flag = nullptr;
    std::string_view purchaseText;
};

// clang-format off
constexpr std::array<ShopItem, 6> kItems {{
    {"1", N_("Osta karkkia 5 mk"), N_("Karkkia 5 mk"), 5.0f, 5.0f, &GameState::hasCandy,
     N_("Ostat karkkia hintaan 5 mk.")},
    {"2", N_("Osta hiirenloukku 10 mk"), N_("Hiirenloukku 10 mk"), 10.0f, 10.0f, &GameState::hasMousetrap,
     N_("Ostat hiirenloukun hintaan 10 mk.")},
    {"3", N_("osta vessaharja 15 mk"), N_("Vessaharja 15 mk"), 15.0f, 15.0f, &GameState::hasToiletBrush,
     N_("Ostat vessaharjan hintaan 15 mk.")},
    {"4", N_("Osta sarjakuvalehti 20 mk"), N_("Sarjakuvalehti 20 mk"), 19.5f, 20.0f, &GameState::hasComic,
     N_("Ostat sarjakuvalehden hintaan 20 mk.")},
    {"5", N_("Osta sipsejä 15 mk"), N_("Sipsejä 15 mk"), 14.9f, 15.0f, &GameState::hasChips,
     N_("Ostat sipsejä hintaan 15 mk.")},
    {"6", N_("Osta tulitikkuja 5 mk"), N_("Tulitikkuja 5 mk"), 4.9f, 5.0f, &GameState::hasMatches,
     N_("Ostat tulitikkuka hintaan 5 mk.")},
}};
// clang-format on

constexpr std::string_view kRefusal = N_("Rahasi eivät riitä moiseen hankintaan.");

void drawShop(Console& console) {
    openScreen(console, "6", color::kBrightWhite, T("Kauppaan"));
    console.printLine(T("Menet kauppaan."));
    console.printLine("");
    keyLettersLine(console, 6, color::kLightGrey, T(" elaa korttia"), TC("shop key", "P"));
    console.printLine("");
    for (const ShopItem& item : kItems) keyLine(console, item.key, color::kLightGrey, translated(item.menuText));
}

// The item is not checked against what the hero already has: buying it
// again takes the price again.
void purchase(Console& console, GameState& state, const ShopItem& item) {
    openScreen(console, item.key, color::kLightGrey, translated(item.title));
    if (state.cash < item.threshold) {
        console.printLine(translated(kRefusal));
    } else {
        console.printLine(translated(item.purchaseText));
        state.cash -= item.price;
        state.*item.flag = kYes;
    }
    console.waitKey();
}

}  // namespace

Next shopScene(Game& game) {
    Console& console = game.console;
    drawShop(console);
    const std::string choice = readChoiceAfterWayOut(console, T("0 Pois"));
    if (matchesKey(choice, TC("shop key", "P"))) return {cardTableScene};
    if (choice == "0") return {homeScene};
    for (const ShopItem& item : kItems) {
        if (choice == item.key) {
            purchase(console, game.state, item);
            break;
        }
    }
    return {shopScene};
}

}  // namespace torvo
