#pragma once

// The frame of a scene test: a scripted host, the console on it and one
// game. play() runs the scene chain from a scene until the program ends or
// waits for a key that the script does not have.

#include <gtest/gtest.h>

#include <optional>

#include "console/console.hpp"
#include "game.hpp"
#include "support/scripted_host.hpp"
#include "support/screen_expect.hpp"

namespace torvo::testing {

struct PlayResult {
    enum class Ending { ScriptRanOut, Exited, Break, InputClosed };
    Ending ending = Ending::ScriptRanOut;
    int exitStatus = 0;
};

class SceneTest : public ::testing::Test {
protected:
    SceneTest() { resetGameState(game.state); }

    PlayResult play(Scene first);
    // The screen as the program left it.
    const Screen& screen() const { return console.screen(); }

    ScriptedHost host;
    Console console {host};
    Game game {console};
};

}  // namespace torvo::testing
