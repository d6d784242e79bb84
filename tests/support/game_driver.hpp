#pragma once

// Plays whole games on the scripted host and checks, every time the program
// stops to wait and after every scene, what must always hold: the three
// account balances are never below zero, every flag is 1 or 2, and the
// cursor is on the screen. Used by the random playthroughs and the fuzzer.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "console/language.hpp"
#include "game/game.hpp"
#include "support/scripted_host.hpp"

namespace torvo::testing {

struct SceneName {
    Scene scene;
    const char* name;
};

// Every scene the game has, by name.
const std::vector<SceneName>& allScenes();
const char* nameOf(Scene scene);

class GameDriver {
public:
    enum class Ending { WaitingForInput, Exited, Break, InputClosed };

    // A game in the language given; the language is the game's while it
    // plays and Finnish again afterwards.
    explicit GameDriver(Language language = Language::Finnish);

    ScriptedHost& host() { return host_; }
    Game& game() { return game_; }

    // Runs the scene chain from the title screen until the script runs out
    // or the program ends. Returns an empty text when every check held,
    // else what broke.
    std::string play();

    Ending ending() const { return ending_; }
    int exitStatus() const { return exitStatus_; }
    const std::set<Scene>& scenesReached() const { return reached_; }
    // The scene that is running, for a script that answers as it goes.
    Scene currentScene() const { return current_; }

    // What is wrong with the state and the screen now; empty when all holds.
    static std::string check(const GameState& state, const Screen& screen);

private:
    class CheckingHost;

    ScriptedHost host_;
    Console console_ {host_};
    Game game_ {console_};
    Language language_;
    std::set<Scene> reached_;
    Scene current_ = nullptr;
    Ending ending_ = Ending::WaitingForInput;
    int exitStatus_ = 0;
};

}  // namespace torvo::testing
