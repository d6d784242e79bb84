#pragma once

// Runs one scene on its own and names the scene it hands over to, so that a
// test can look at the screen the scene left behind and at where play goes
// next without running the scenes that follow.

#include <gtest/gtest.h>

#include "support/scene_fixture.hpp"

namespace torvo::testing {

class SceneStepTest : public SceneTest {
protected:
    // The scene that comes next, or nullptr (with a failure) when the scene
    // waited for more keys than the script holds.
    Scene step(Scene scene) {
        try {
            return scene(game).scene;
        } catch (const ScriptExhausted&) {
            ADD_FAILURE() << "the scene waited for a key that the script does not have";
            return nullptr;
        }
    }

    static Duration ticks(int count) { return count * Console::kTick; }
};

}  // namespace torvo::testing
