// The window under a window manager, as desktops run it: openbox frames
// the window, grants full screen and maximising, and another program may
// destroy the window at any moment.

#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e/support/scratch_folder.hpp"
#include "e2e/window/support/window_manager.hpp"
#include "e2e/window/support/window_paths.hpp"

namespace torvo::testing {
namespace {

::testing::AssertionResult nameLineHolds(WindowGame& game, std::string_view text) {
    return awaitScreen(game, "name line \"" + std::string(text) + "\"", [&](const VtermScreen& screen) {
        return game.hasText(11, 25, std::string(text) + " ") &&
               editsLineAt(screen, 11, 25 + static_cast<int>(text.size()));
    });
}

// Hanging in SDL's wait for the window that is gone came in some runs and
// not in others: several rounds, each with its own game.
TEST(WindowManaged, TheGameEndsEveryTimeTheWindowIsDestroyedOrTheProcessTerminated) {
    TORVO_NEEDS_TEST_DISPLAY();
    const WindowManager manager;
    ASSERT_TRUE(manager.ready()) << "openbox did not start";
    enum class Ending { DestroyedAtTheTitle, DestroyedInALine, TerminatedAtTheTitle };
    for (int round = 0; round < 5; ++round) {
        for (const Ending ending :
             {Ending::DestroyedAtTheTitle, Ending::DestroyedInALine, Ending::TerminatedAtTheTitle}) {
            SCOPED_TRACE("round " + std::to_string(round) + ", ending " + std::to_string(static_cast<int>(ending)));
            WindowGame game;
            ASSERT_TRUE(ending == Ending::DestroyedInALine ? reachNamePrompt(game) : reachTitle(game));
            if (ending == Ending::TerminatedAtTheTitle) {
                game.sendSignal(SIGTERM);
            } else {
                ASSERT_TRUE(runTool({"xdotool", "windowclose", std::to_string(game.windowId())}));
            }
            ASSERT_TRUE(endsWithStatus(game, 0));
            EXPECT_EQ(game.outputText(), "");
            EXPECT_EQ(game.errorText(), "");
        }
    }
}

TEST(WindowManaged, LeavingFullScreenGivesBackTheMaximisedWindow) {
    TORVO_NEEDS_TEST_DISPLAY();
    const WindowManager manager;
    ASSERT_TRUE(manager.ready()) << "openbox did not start";
    WindowGame game;
    ASSERT_TRUE(reachNamePrompt(game));
    const std::pair<int, int> normal = game.windowSize();
    const auto maximised = [&] {
        return game.hasState("_NET_WM_STATE_MAXIMIZED_VERT") && game.hasState("_NET_WM_STATE_MAXIMIZED_HORZ");
    };
    game.askToMaximise(true);
    ASSERT_TRUE(awaitScreen(game, "the window maximised", [&](const VtermScreen&) {
        return maximised() && game.windowSize() != normal && game.picture().problem.empty();
    }));
    const std::pair<int, int> maximisedSize = game.windowSize();

    // A letter typed after each F11 shows that the game took it.
    game.key("F11");
    game.type("V");
    ASSERT_TRUE(nameLineHolds(game, "V"));
    ASSERT_TRUE(awaitScreen(game, "the window full screen", [&](const VtermScreen&) {
        return game.hasState("_NET_WM_STATE_FULLSCREEN") && game.windowSize() == std::pair {1920, 1080};
    }));
    game.key("F11");
    game.type("i");
    ASSERT_TRUE(nameLineHolds(game, "Vi"));
    EXPECT_TRUE(awaitScreen(game, "the window maximised again", [&](const VtermScreen&) {
        return !game.hasState("_NET_WM_STATE_FULLSCREEN") && maximised() && game.windowSize() == maximisedSize &&
               game.picture().problem.empty();
    }));

    // Unmaximised, it has the size it had before it was maximised.
    game.askToMaximise(false);
    EXPECT_TRUE(awaitScreen(game, "the window at its size before", [&](const VtermScreen&) {
        return !maximised() && game.windowSize() == normal && game.picture().problem.empty();
    }));
    game.type("lle");
    EXPECT_TRUE(nameLineHolds(game, "Ville"));
}

std::string fileText(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// What the player chose with the window's keys, and the size the window
// had then, are the next game's; a size alone is no choice: a window
// manager changes it too.
TEST(WindowManaged, TheWindowKeepsItsSizeAspectScalingAndFullScreenBetweenGames) {
    TORVO_NEEDS_TEST_DISPLAY();
    const WindowManager manager;
    ASSERT_TRUE(manager.ready()) << "openbox did not start";
    const ScratchFolder config("torvo-window-config");
    const std::filesystem::path settings = config.path / "torvo" / "window.conf";
    WindowGame::Options options;
    options.configHome = config.path;
    const auto awaitSize = [](WindowGame& game, std::pair<int, int> size) {
        return awaitScreen(game, std::to_string(size.first) + "×" + std::to_string(size.second),
                           [&, size](const VtermScreen&) { return game.windowSize() == size; });
    };
    {
        WindowGame game(options);
        ASSERT_TRUE(reachTitle(game));
        game.resizeWindow(1000, 700);
        ASSERT_TRUE(awaitSize(game, {1000, 700}));
        game.closeWindow();
        ASSERT_TRUE(endsWithStatus(game, 0));
        EXPECT_TRUE(std::filesystem::is_empty(config.path));
    }
    {
        WindowGame game(options);
        ASSERT_TRUE(reachNamePrompt(game));
        game.resizeWindow(1000, 700);
        ASSERT_TRUE(awaitSize(game, {1000, 700}));
        game.type("V");
        ASSERT_TRUE(nameLineHolds(game, "V"));
        // The close comes after the keys, and the window reads them in
        // order.
        game.key("F12 F10");
        game.closeWindow();
        ASSERT_TRUE(endsWithStatus(game, 0));
        EXPECT_EQ(fileText(settings), "size 1000 700\naspect crt\nscaling fill\nfull-screen no\n");
    }
    {
        WindowGame game(options);
        ASSERT_TRUE(game.awaitWindow());
        ASSERT_TRUE(awaitSize(game, {1000, 700}));
        game.key("F11");
        ASSERT_TRUE(awaitScreen(game, "the window full screen", [&](const VtermScreen&) {
            return game.hasState("_NET_WM_STATE_FULLSCREEN") && game.windowSize() == std::pair {1920, 1080};
        }));
        game.closeWindow();
        ASSERT_TRUE(endsWithStatus(game, 0));
        EXPECT_EQ(fileText(settings), "size 1000 700\naspect crt\nscaling fill\nfull-screen yes\n");
    }
    {
        WindowGame game(options);
        ASSERT_TRUE(game.awaitWindow());
        ASSERT_TRUE(awaitScreen(game, "the window full screen", [&](const VtermScreen&) {
            return game.hasState("_NET_WM_STATE_FULLSCREEN") && game.windowSize() == std::pair {1920, 1080};
        }));
        game.key("F11");
        ASSERT_TRUE(awaitSize(game, {1000, 700}));
        game.closeWindow();
        ASSERT_TRUE(endsWithStatus(game, 0));
        EXPECT_EQ(fileText(settings), "size 1000 700\naspect crt\nscaling fill\nfull-screen no\n");
    }
}

}  // namespace
}  // namespace torvo::testing
