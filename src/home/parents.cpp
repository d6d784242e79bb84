/*
 * Pays out the two sums the player can ask for at home. Each scene checks its own flag in the game
 * state, and adds to cash and sets that flag in the same branch, so it pays once for as long as
 * the flag stands. The mother pays only after a typed thank-you, the father at once. Both scenes
 * then lead back to the home screen.
 */
#include "home/parents.hpp"

#include <algorithm>
#include <string>

#include "console/colors.hpp"
#include "console/cp437.hpp"
#include "scene_toolkit.hpp"
#include "home/home_screen.hpp"

namespace torvo {

namespace {

// The thanks the mother accepts, exactly as typed: no other mix of
// capitals, no punctuation, no further words.
constexpr std::string_view kThanks[] = {"Kiitti", "Kiitos", "kiitti", "kiitos", "KIITTI", "KIITOS"};

// The printed lines below spell these amounts out themselves, so a change here needs the same
// change in the text.
constexpr float kAllowance = 50;
constexpr float kCandyMoney = 20;

}  // namespace

Next allowanceScene(Game& game) {
    Console& console = game.console;
    GameState& state = game.state;
    openScreen(console, "1", color::kBrightWhite, "Pyydä äidiltä viikkorahaa"_cp);
    if (state.allowanceTaken == kYes) {
        console.printLine("Olet saanut jo."_cp);
    } else {
        console.printLine("No siinä on 50 mk markkaa."_cp);
        console.printLine("Ja mitä sanotaan?"_cp);
        console.printLine("");
        const std::string answer = console.readLine("");
        if (std::find(std::begin(kThanks), std::end(kThanks), answer) != std::end(kThanks)) {
            console.printLine("Ole hyvä."_cp);
            state.cash += kAllowance;
            state.allowanceTaken = kYes;
        } else {
            // A refusal leaves the allowance unpaid: the player may ask again.
            console.printLine("Ei niin sanota. Et saa rahoja."_cp);
        }
    }
    // All three branches end here, so the reply can be read before homeScene clears the screen.
    console.waitKey();
    return {homeScene};
}

Next candyMoneyScene(Game& game) {
    Console& console = game.console;
    GameState& state = game.state;
    openScreen(console, "2", color::kBrightWhite, "Pyydä isältä karkkirahaa"_cp);
    if (state.candyMoneyTaken == kYes) {
        console.printLine("Olet saanut jo."_cp);
    } else {
        console.printLine("No siinä on 20 markkaa."_cp);
        state.cash += kCandyMoney;
        state.candyMoneyTaken = kYes;
    }
    console.waitKey();
    return {homeScene};
}

}  // namespace torvo
