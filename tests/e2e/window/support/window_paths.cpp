#include "e2e/window/support/window_paths.hpp"

#include <chrono>
#include <string>

namespace torvo::testing {

::testing::AssertionResult awaitScreen(WindowGame& game, std::string_view what,
                                       const std::function<bool(const VtermScreen&)>& holds) {
    if (game.waitFor(holds)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no " << what << " in the window\n" << game.diagnostics();
}

::testing::AssertionResult awaitLine(WindowGame& game, int row, int column, std::string_view text, int cursorRow,
                                     int cursorColumn) {
    return awaitScreen(game, "line under \"" + std::string(text) + "\"", [&](const VtermScreen& screen) {
        return game.hasText(row, column, text) && editsLineAt(screen, cursorRow, cursorColumn);
    });
}

::testing::AssertionResult hurryUntil(WindowGame& game, std::string_view what,
                                      const std::function<bool(const VtermScreen&)>& holds) {
    // Longer than the longest wait for a tone, short against a pause.
    constexpr Milliseconds kBetweenPresses {100};
    const auto deadline = std::chrono::steady_clock::now() + kWait;
    while (std::chrono::steady_clock::now() < deadline) {
        if (game.waitFor(holds, Milliseconds {0})) return ::testing::AssertionSuccess();
        if (!game.running()) break;
        game.key("Home");
        if (game.waitFor(holds, kBetweenPresses)) return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "no " << what << " however the pauses were cut short\n"
                                         << game.diagnostics();
}

::testing::AssertionResult reachTitle(WindowGame& game) {
    if (!game.awaitWindow()) return ::testing::AssertionFailure() << "no window\n" << game.diagnostics();
    return awaitScreen(game, "title screen", [&](const VtermScreen&) { return game.hasText(13, 59, "v 1.2"); });
}

::testing::AssertionResult reachNamePrompt(WindowGame& game) {
    if (auto title = reachTitle(game); !title) return title;
    game.type(" ");
    return awaitLine(game, 10, 25, "Mikä sinun nimesi on?", 11, 25);
}

::testing::AssertionResult reachMainMenu(WindowGame& game, std::string_view name) {
    if (auto prompt = reachNamePrompt(game); !prompt) return prompt;
    game.type(std::string(name) + "\r");
    const std::string greeting = "Sinun nimesi on " + std::string(name) + ".";
    if (auto greeted =
            awaitScreen(game, "greeting", [&](const VtermScreen&) { return game.hasText(13, 25, greeting); });
        !greeted) {
        return greeted;
    }
    game.type(" ");
    return awaitLine(game, 10, 33, "Aloita peli", 16, 30);
}

::testing::AssertionResult startGame(WindowGame& game, std::string_view name) {
    if (auto menu = reachMainMenu(game, name); !menu) return menu;
    game.type("1\r");
    return awaitHome(game, 0);
}

::testing::AssertionResult awaitHome(WindowGame& game, int marks) {
    const std::string money = "Rahat " + std::to_string(marks) + " mk / 2000 mk";
    auto home = awaitScreen(game, "home screen with " + money, [&](const VtermScreen& screen) {
        return game.hasText(2, 21, money) && game.hasText(10, 1, "Olet kotonasi. Mitä teet?") &&
               editsLineAt(screen, 24, 1);
    });
    if (!home) return home;
    return homeStatusLine(game.screen(), marks);
}

}  // namespace torvo::testing
