/*
 * Runs a game by calling one scene function after another, each returning the next, until a scene
 * gives no successor, a check fails or the scripted host throws. The checks hang on the host's
 * onPresent hook as well as on each scene's return, so a bad value is caught at the first frame
 * presented after it arises. play() returns the problems as text, while the members keep which
 * scenes were entered and how the run ended.
 */
#include "support/game_driver.hpp"

#include "game/scenes/bank/online_bank.hpp"
#include "game/scenes/frontend/farewell.hpp"
#include "game/scenes/frontend/main_menu.hpp"
#include "game/scenes/frontend/title.hpp"
#include "game/scenes/home/computer.hpp"
#include "game/scenes/home/home_screen.hpp"
#include "game/scenes/home/parents.hpp"
#include "game/scenes/town/bank_hall.hpp"
#include "game/scenes/town/bank_manager.hpp"
#include "game/scenes/town/card_table.hpp"
#include "game/scenes/town/computer_store.hpp"
#include "game/scenes/town/friends_place.hpp"
#include "game/scenes/town/school.hpp"
#include "game/scenes/town/shop.hpp"
#include "game/translation.hpp"

namespace torvo::testing {

const std::vector<SceneName>& allScenes() {
    // clang-format off
    static const std::vector<SceneName> scenes = {
        {titleScene, "titleScene"},
        {nameEntryScene, "nameEntryScene"},
        {mainMenuScene, "mainMenuScene"},
        {storyScene, "storyScene"},
        {creditsScene, "creditsScene"},
        {farewellScene, "farewellScene"},
        {homeScene, "homeScene"},
        {itemsScene, "itemsScene"},
        {helpScene, "helpScene"},
        {quitScene, "quitScene"},
        {allowanceScene, "allowanceScene"},
        {candyMoneyScene, "candyMoneyScene"},
        {homeComputerScene, "homeComputerScene"},
        {kitchenNoteScene, "kitchenNoteScene"},
        {motherBankScene, "motherBankScene"},
        {friendBankScene, "friendBankScene"},
        {shopScene, "shopScene"},
        {cardTableScene, "cardTableScene"},
        {friendsPlaceScene, "friendsPlaceScene"},
        {friendsComputerScene, "friendsComputerScene"},
        {bankHallScene, "bankHallScene"},
        {cashMachineScene, "cashMachineScene"},
        {cashMachinePinScene, "cashMachinePinScene"},
        {cashMachineMenuScene, "cashMachineMenuScene"},
        {accountInfoScene, "accountInfoScene"},
        {withdrawalScene, "withdrawalScene"},
        {bankManagerScene, "bankManagerScene"},
        {robberyEnding, "robberyEnding"},
        {schoolQuizScene, "schoolQuizScene"},
        {computerStoreScene, "computerStoreScene"},
    };
    // clang-format on
    return scenes;
}

// Compares function pointers one by one. nullptr, which currentScene() gives before play(),
// matches no entry and gets the fallback, so the result can always be printed.
const char* nameOf(Scene scene) {
    for (const SceneName& entry : allScenes()) {
        if (entry.scene == scene) return entry.name;
    }
    return "an unnamed scene";
}

namespace {

// Compares exactly, so a zeroed flag or one at 1.5 fails.
bool isFlag(float value) { return value == kNo || value == kYes; }

GameState startingState() {
    GameState state;
    resetGameState(state);
    return state;
}

}  // namespace

std::string GameDriver::check(const GameState& state, const Screen& screen) {
    std::string problems;
    // Gathers every failed check instead of stopping at the first: two failures give "the mother's
    // balance is below zero; the cursor row is off the screen; ".
    const auto note = [&problems](bool holds, const char* what) {
        if (!holds) problems += std::string(what) + "; ";
    };
    note(state.motherBalance >= 0, "the mother's balance is below zero");
    note(state.ownBalance >= 0, "the hero's balance is below zero");
    note(state.friendBalance >= 0, "the friend's balance is below zero");
    const float flags[] = {state.hasCandy,      state.hasChips,     state.hasComic,       state.hasToiletBrush,
                           state.friendBrushed, state.hasMousetrap, state.mousetrapUsed,  state.hasMatches,
                           state.friendBurned,  state.friendRobbed, state.allowanceTaken, state.candyMoneyTaken,
                           state.loanTaken,     state.cleaningPaid, state.quizTaken};
    bool allFlags = true;
    for (float flag : flags) allFlags = allFlags && isFlag(flag);
    note(allFlags, "a flag is neither 1 nor 2");
    note(screen.cursorRow() >= 1 && screen.cursorRow() <= Screen::kRows, "the cursor row is off the screen");
    note(screen.cursorColumn() >= 1 && screen.cursorColumn() <= Screen::kLineFullColumn,
         "the cursor column is off the screen");
    return problems;
}

GameDriver::GameDriver(Language language) : language_(language) {}

std::string GameDriver::play() {
    std::string problems;
    // The state means something only once the main menu has reset it.
    bool stateValid = false;
    // Keeps the first problem, since later states may only follow from it. Until the state is
    // valid, a fresh starting state stands in, so that the screen is still checked.
    const auto checkNow = [&] {
        if (!problems.empty()) return;
        problems = stateValid ? check(game_.state, console_.screen()) : check(startingState(), console_.screen());
    };
    host_.onPresent = [&](const Screen&) { checkNow(); };
    setLanguage(language_);
    try {
        for (Next next {titleScene};;) {
            if (next.scene == nullptr) {
                ending_ = Ending::Exited;
                exitStatus_ = next.exitStatus;
                break;
            }
            reached_.insert(next.scene);
            current_ = next.scene;
            // Set before the call, so frames the main menu itself presents are already checked
            // against the real state.
            if (next.scene == mainMenuScene) stateValid = true;
            next = next.scene(game_);
            // Catches a change made after the scene's last frame. A problem found in the hook does
            // not interrupt the scene; the loop stops here once it returns.
            checkNow();
            if (!problems.empty()) break;
        }
    } catch (const ScriptExhausted&) {
        // The host throws from inside a running scene, so current_ still names the scene that was
        // waiting.
        ending_ = Ending::WaitingForInput;
    } catch (const BreakRequested&) {
        ending_ = Ending::Break;
    } catch (const InputClosed&) {
        ending_ = Ending::InputClosed;
    }
    // The hook refers to locals of play() and must not outlive this call.
    host_.onPresent = nullptr;
    setLanguage(Language::Finnish);
    // A scene left by an exception skipped the check in the loop, so its last state is checked
    // here.
    checkNow();
    return problems;
}

}  // namespace torvo::testing
