#pragma once

// The frame of a scene test: a scripted host, the console on it and one
// game. play() runs the scene chain from a scene until the program ends or
// waits for a key that the script does not have; playOnce() and step() run
// a single scene, so that a test can look at the screen it left behind and
// at where play goes next without running the scenes that follow.

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "console/console.hpp"
#include "game/game.hpp"
#include "support/scripted_host.hpp"
#include "support/screen_expect.hpp"

namespace torvo::testing {

struct PlayResult {
    enum class Ending { ScriptRanOut, Exited, Break, InputClosed };
    Ending ending = Ending::ScriptRanOut;
    int exitStatus = 0;
};

inline Duration ticks(int count) { return count * Console::kTick; }

// One game on its own host, from the starting state. A test fixture is one;
// a table of cases makes one for each of its rows.
struct SceneRun {
    SceneRun() { resetGameState(game.state); }

    PlayResult play(Scene first);

    // Runs one scene, or a function of the game that returns what comes
    // next; nothing when it waited for a key that the script does not have.
    template <typename SceneFunction>
    std::optional<Next> playOnce(SceneFunction&& scene) {
        try {
            return scene(game);
        } catch (const ScriptExhausted&) {
            return std::nullopt;
        }
    }

    // The scene that comes next, or nullptr (with a failure) when the scene
    // waited for more keys than the script holds.
    Scene step(Scene scene);

    // The screen as the program left it.
    const Screen& screen() const { return console.screen(); }
    // The last frame shown with the text at that place, or nullptr.
    const ScriptedHost::Frame* lastFrameWith(int row, int column, std::string_view text) const;

    ScriptedHost host;
    Console console {host};
    Game game {console};
};

class SceneTest : public ::testing::Test, public SceneRun {};

}  // namespace torvo::testing
