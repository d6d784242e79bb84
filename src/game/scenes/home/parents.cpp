#include "game/scenes/home/parents.hpp"

#include <algorithm>
#include <string>

#include "console/colors.hpp"
#include "console/cp437.hpp"
#include "game/scene_toolkit.hpp"
#include "game/translation.hpp"
#include "game/scenes/home/home_screen.hpp"

namespace torvo {

namespace {

// The thanks the mother accepts, exactly as typed: no other mix of
// capitals, no punctuation, no further words. An English game takes the
// English thanks instead.
// clang-format off
constexpr std::string_view kThanks[] = {
    NC_("thanks", "Kiitti"), NC_("thanks", "Kiitos"), NC_("thanks", "kiitti"),
    NC_("thanks", "kiitos"), NC_("thanks", "KIITTI"), NC_("thanks", "KIITOS"),
};
// clang-format on

constexpr float kAllowance = 50;
constexpr float kCandyMoney = 20;

}  // namespace

Next allowanceScene(Game& game) {
    Console& console = game.console;
    GameState& state = game.state;
    openScreen(console, "1", color::kBrightWhite, T("Pyydä äidiltä viikkorahaa"));
    if (state.allowanceTaken == kYes) {
        console.printLine(T("Olet saanut jo."));
    } else {
        console.printLine(T("No siinä on 50 mk markkaa."));
        console.printLine(T("Ja mitä sanotaan?"));
        console.printLine("");
        const std::string answer = console.readLine("");
        const auto isThanks = [&answer](std::string_view thanks) { return answer == translatedIn("thanks", thanks); };
        if (std::any_of(std::begin(kThanks), std::end(kThanks), isThanks)) {
            console.printLine(T("Ole hyvä."));
            state.cash += kAllowance;
            state.allowanceTaken = kYes;
        } else {
            // A refusal leaves the allowance unpaid: the player may ask again.
            console.printLine(T("Ei niin sanota. Et saa rahoja."));
        }
    }
    console.waitKey();
    return {homeScene};
}

Next candyMoneyScene(Game& game) {
    Console& console = game.console;
    GameState& state = game.state;
    openScreen(console, "2", color::kBrightWhite, T("Pyydä isältä karkkirahaa"));
    if (state.candyMoneyTaken == kYes) {
        console.printLine(T("Olet saanut jo."));
    } else {
        console.printLine(T("No siinä on 20 markkaa."));
        state.cash += kCandyMoney;
        state.candyMoneyTaken = kYes;
    }
    console.waitKey();
    return {homeScene};
}

}  // namespace torvo
