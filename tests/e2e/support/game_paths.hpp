#pragma once

// Steps through the game that several end-to-end tests share, and small
// readers of the emulated screen.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/colors.hpp"
#include "e2e/support/pty_game.hpp"
#include "support/screen_spans.hpp"

namespace torvo::testing {

// Home as a terminal sends it: a key that changes nothing in an empty line.
inline constexpr std::string_view kHomeKey = "\x1b[H";

// The steps below take the game as a template parameter: the terminal's
// PtyGame and the window's WindowGame drive the same game and read it into
// the same emulated screen, so one step serves both. Each game brings its
// own reachTitle() and pressHome(), found by argument-dependent lookup.

// The title screen is up: the header bar on row 1 and the version mark.
::testing::AssertionResult reachTitle(PtyGame& game);
// Home as the game's keyboard sends it.
inline void pressHome(PtyGame& game) { game.type(kHomeKey); }

// Waits until the predicate holds; a failure names what never came and
// shows the screen.
template <class Game>
::testing::AssertionResult awaitScreen(Game& game, std::string_view what,
                                       const std::function<bool(const VtermScreen&)>& holds) {
    if (game.waitFor(holds)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no " << what << "\n" << game.diagnostics();
}

// A line is being edited with the cursor at row, column.
bool editsLineAt(const VtermScreen& screen, int row, int column);

// Waits for the text at row, column while a line is edited with the cursor
// at cursorRow, cursorColumn.
template <class Game>
::testing::AssertionResult awaitLine(Game& game, int row, int column, std::string_view text, int cursorRow,
                                     int cursorColumn) {
    return awaitScreen(game, "line under \"" + std::string(text) + "\"", [&](const VtermScreen& screen) {
        return game.hasText(row, column, text) && editsLineAt(screen, cursorRow, cursorColumn);
    });
}

// Presses Home again and again until the predicate holds, so that each
// pause that is running when a press arrives ends at once; a pause cannot
// be told apart on the screen from a tone that is waited for, which a key
// does not cut short. Every press stays pending: the next key wait takes
// one, and the rest go into the next line read, where Home on an empty line
// changes nothing. So use this only where the screens on the way end with a
// pause or a line, or with a key wait that the test need not see.
template <class Game>
::testing::AssertionResult hurryUntil(Game& game, std::string_view what,
                                      const std::function<bool(const VtermScreen&)>& holds) {
    // Longer than the longest wait for a tone, short against a pause.
    constexpr Milliseconds kBetweenPresses {100};
    const auto deadline = std::chrono::steady_clock::now() + kWait;
    while (std::chrono::steady_clock::now() < deadline) {
        if (game.waitFor(holds, Milliseconds {0})) return ::testing::AssertionSuccess();
        if (!game.running()) break;
        pressHome(game);
        if (game.waitFor(holds, kBetweenPresses)) return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "no " << what << " however the pauses were cut short\n"
                                         << game.diagnostics();
}

// The game ends within the wait, with the exit status given; a failure
// says how it ended, or that it did not, and shows the screen.
template <class Game>
::testing::AssertionResult endsWithStatus(Game& game, int code) {
    const auto status = game.waitForExit();
    if (!status) return ::testing::AssertionFailure() << "the game did not end\n" << game.diagnostics();
    if (!status->exited() || status->exitCode() != code) {
        return ::testing::AssertionFailure() << status->describe() << ", not status " << code << "\n"
                                             << game.diagnostics();
    }
    return ::testing::AssertionSuccess();
}

// Past the title screen (any key) to the name prompt, the cursor at row 11,
// column 25.
template <class Game>
::testing::AssertionResult reachNamePrompt(Game& game) {
    if (auto title = reachTitle(game); !title) return title;
    game.type(" ");
    return awaitLine(game, 10, 25, "Mikä sinun nimesi on?", 11, 25);
}

// From the title screen, at the start or after a victory, through the name
// entry and its greeting to the main menu, its answer line waiting at row
// 16, column 30. The name must fit on the greeting's row.
template <class Game>
::testing::AssertionResult reachMainMenu(Game& game, std::string_view name) {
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

// The home screen's status line with the pocket at so many whole marks:
// Tavarat, Ohje, Rahat, the number and "mk / 2000 mk" in light blue, the T
// and the O in yellow.
::testing::AssertionResult homeStatusLine(const VtermScreen& screen, int marks);
// The home screen, its choice line waiting on row 24, with that status line.
template <class Game>
::testing::AssertionResult awaitHome(Game& game, int marks) {
    const std::string money = "Rahat " + std::to_string(marks) + " mk / 2000 mk";
    auto home = awaitScreen(game, "home screen with " + money, [&](const VtermScreen& screen) {
        return game.hasText(2, 21, money) && game.hasText(10, 1, "Olet kotonasi. Mitä teet?") &&
               editsLineAt(screen, 24, 1);
    });
    if (!home) return home;
    return homeStatusLine(game.screen(), marks);
}

// The main menu's "1": the home screen of a new game, with 0 marks.
template <class Game>
::testing::AssertionResult startGame(Game& game, std::string_view name) {
    if (auto menu = reachMainMenu(game, name); !menu) return menu;
    game.type("1\r");
    return awaitHome(game, 0);
}
// The text stands at row, column, and each of its characters but the blanks
// in the colour on black (a blank looks the same in every colour).
::testing::AssertionResult inkAt(const VtermScreen& screen, int row, int column, std::string_view utf8, int color);

// One run of text in one colour, as a screen's drawing table gives it.
struct Ink {
    int row = 0;
    int column = 0;
    std::string_view text;
    int color = 0;
};
// Each ink stands on the screen as inkAt() reads it; a failure lists every
// one that does not.
::testing::AssertionResult shows(const VtermScreen& screen, std::initializer_list<Ink> inks);
// The same for a table of inks kept in an array, as the road's screens are.
::testing::AssertionResult shows(const VtermScreen& screen, std::span<const Ink> inks);
// The same for a screen's spans from the shared tables (code page 437,
// shown as UTF-8).
::testing::AssertionResult shows(const VtermScreen& screen, Spans spans);
// The rows from first to last hold nothing but blanks.
::testing::AssertionResult blankRows(const VtermScreen& screen, int first, int last);
// The row holds the header bar: 80 full blocks in light blue.
::testing::AssertionResult headerBarOn(const VtermScreen& screen, int row);

// A blank cell: a written blank or one never written.
bool isBlank(const VtermScreen& screen, int row, int column);

// Glyph and colours of every cell of the game's 25×80 area, to compare a
// repainted screen with the one before.
struct CellLook {
    char32_t glyph = 0;
    std::optional<int> foreground;
    std::optional<int> background;
    friend bool operator==(const CellLook&, const CellLook&) = default;
};
std::vector<CellLook> gameArea(const VtermScreen& screen);

// Whether some row of the screen holds the UTF-8 text.
bool screenHolds(const VtermScreen& screen, std::string_view utf8);

}  // namespace torvo::testing
