/*
 * Turns the way a scene run ends, by a normal return or by an exception, into a result value or a
 * test failure, and searches the recorded frames from the newest back.
 */
#include "support/scene_fixture.hpp"

namespace torvo::testing {

PlayResult SceneRun::play(Scene first) {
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

Scene SceneRun::step(Scene scene) {
    const std::optional<Next> next = playOnce(scene);
    if (!next) {
        // The failure does not end the test. A null scene without a failure means that the program
        // ended.
        ADD_FAILURE() << "the scene waited for a key that the script does not have";
        return nullptr;
    }
    return next->scene;
}

const ScriptedHost::Frame* SceneRun::lastFrameWith(int row, int column, std::string_view text) const {
    const auto& frames = host.frames();
    for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame) {
        // Points into the host's frame vector, so presenting another frame may invalidate it.
        if (textAt(frame->screen, row, column, text)) return &*frame;
    }
    return nullptr;
}

}  // namespace torvo::testing
