#include "support/scene_fixture.hpp"

namespace torvo::testing {

PlayResult SceneTest::play(Scene first) {
    try {
        return {PlayResult::Ending::Exited, run(game, first)};
    } catch (const ScriptExhausted&) {
        return {PlayResult::Ending::ScriptRanOut, 0};
    } catch (const BreakRequested&) {
        return {PlayResult::Ending::Break, 0};
    } catch (const InputClosed&) {
        return {PlayResult::Ending::InputClosed, 0};
    }
}

}  // namespace torvo::testing
