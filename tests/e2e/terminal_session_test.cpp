// The game's session on the terminal: every way out of it leaves the
// terminal as it was found and the last frame on the screen; suspending,
// resuming and resizing bring the game back whole; waiting costs no CPU.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <thread>

#include "e2e/support/game_paths.hpp"
#include "e2e/support/pty_game.hpp"

namespace torvo::testing {
namespace {

bool rawModes(const termios& modes) { return (modes.c_lflag & (ECHO | ICANON | ISIG)) == 0; }

// At the name prompt with "Vi" typed and shown, the cursor after it: the
// line in the middle of its editing that the tests below stop, repaint or
// resize the game at.
::testing::AssertionResult typeIntoNamePrompt(PtyGame& game) {
    if (auto prompt = reachNamePrompt(game); !prompt) return prompt;
    game.type("Vi");
    if (game.waitFor(
            [&](const VtermScreen& screen) { return game.hasText(11, 25, "Vi") && screen.cursorColumn() == 27; })) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "no \"Vi\" typed at the name prompt\n" << game.diagnostics();
}

// The game ended and left the terminal for the shell: the modes as before,
// no alternate screen, the cursor visible at the start of a row, and
// text written now comes in the terminal's own colours and wraps.
void expectTerminalGivenBack(PtyGame& game, int cursorRow) {
    SCOPED_TRACE(game.diagnostics());
    EXPECT_TRUE(sameModes(game.modesNow(), game.modesBeforeStart()))
        << "now:    " << describeModes(game.modesNow()) << "\nbefore: " << describeModes(game.modesBeforeStart());
    VtermScreen& screen = game.screen();
    EXPECT_FALSE(screen.altScreen());
    EXPECT_TRUE(screen.cursorVisible());
    EXPECT_EQ(screen.cursorShape(), VtermCursorShape::Block) << "the default shape is back";
    EXPECT_EQ(screen.cursorRow(), cursorRow);
    EXPECT_EQ(screen.cursorColumn(), 1);

    // What the shell writes next: default colours, and autowrap at the edge.
    screen.feed("$");
    EXPECT_EQ(screen.foreground(cursorRow, 1), std::nullopt);
    EXPECT_EQ(screen.background(cursorRow, 1), std::nullopt);
    screen.feed("\x1b[5;80HXY");
    EXPECT_EQ(screen.glyph(6, 1), U'Y');
}

void expectNamePromptFrameKept(PtyGame& game) {
    EXPECT_EQ(game.screen().glyph(1, 1), U'█') << game.diagnostics();
    EXPECT_EQ(game.screen().glyph(1, 80), U'█');
    EXPECT_TRUE(game.hasText(10, 25, "Mikä sinun nimesi on?")) << game.diagnostics();
}

TEST(TerminalSession, CtrlCAtThePromptBreaksAndEndsWithStatusZero) {
    PtyGame game;
    ASSERT_TRUE(reachNamePrompt(game));
    game.type("Äö");
    ASSERT_TRUE(game.waitForText(11, 25, "Äö")) << game.diagnostics();
    game.type("\x03");
    ASSERT_TRUE(endsWithStatus(game, 0));

    EXPECT_TRUE(game.hasText(11, 25, "Äö*Break*")) << game.diagnostics();
    EXPECT_EQ(game.screen().foreground(11, 27), color::kLightGreen);
    expectNamePromptFrameKept(game);
    expectTerminalGivenBack(game, 12);
    EXPECT_EQ(game.errorText(), "");
}

// The normal end: the farewell screen's pause, cut short by a key or run
// out on its own after five seconds, ends the program with status 0 and
// leaves the farewell on the terminal.
TEST(TerminalSession, TheFarewellEndsTheGameAndStaysOnTheScreen) {
    struct Case {
        const char* name;
        const char* key;
    };
    for (const Case& row : {Case {"a key cuts the pause short", "x"}, Case {"the pause runs out", ""}}) {
        SCOPED_TRACE(row.name);
        PtyGame game;
        ASSERT_TRUE(reachNamePrompt(game));
        game.type("Ville\r");
        ASSERT_TRUE(game.waitForText(13, 25, "Sinun nimesi on Ville.")) << game.diagnostics();
        game.type(" ");
        ASSERT_TRUE(game.waitForText(10, 33, "Aloita peli")) << game.diagnostics();
        // The pause begins after "0" is typed and before the farewell is
        // seen, so the time from the one to the exit is at least the
        // pause, and the time from the other at most the pause: each bound
        // holds however late a busy machine lets the test look.
        const auto quitTyped = std::chrono::steady_clock::now();
        game.type("0\r");
        ASSERT_TRUE(game.waitForText(5, 1, "Kiitos kun pelasit Torvoa.")) << game.diagnostics();
        const auto shown = std::chrono::steady_clock::now();
        game.type(row.key);
        const auto status = game.waitForExit();
        const auto ended = std::chrono::steady_clock::now();
        ASSERT_TRUE(status) << game.diagnostics();
        EXPECT_TRUE(status->exited() && status->exitCode() == 0) << status->describe();
        if (*row.key == '\0') {
            EXPECT_GE(ended - quitTyped, std::chrono::milliseconds(4900));
        } else {
            EXPECT_LT(ended - shown, std::chrono::milliseconds(4000));
        }
        EXPECT_TRUE(game.hasText(16, 5, "jos sinulla on ehdotuksia tai kysyttävää.")) << game.diagnostics();
        EXPECT_EQ(game.screen().glyph(1, 1), U'█');
        expectTerminalGivenBack(game, 17);
    }
}

// "0", Enter and a lone Esc typed together at the main menu: the Esc came
// before the farewell's pause began, so it is pending then and the pause
// runs its five seconds, although the game can tell a lone Esc from the
// start of a sequence only after a short delay.
TEST(TerminalSession, ALoneEscTypedAheadDoesNotCutThePauseShort) {
    PtyGame game;
    ASSERT_TRUE(reachMainMenu(game, "Ville"));
    const auto typed = std::chrono::steady_clock::now();
    game.type("0\r\x1b");
    ASSERT_TRUE(game.waitForText(5, 1, "Kiitos kun pelasit Torvoa.")) << game.diagnostics();
    const auto status = game.waitForExit();
    const auto paused = std::chrono::steady_clock::now() - typed;
    ASSERT_TRUE(status) << game.diagnostics();
    EXPECT_TRUE(status->exited() && status->exitCode() == 0) << status->describe();
    EXPECT_GE(paused, std::chrono::milliseconds(4900));
}

// Started in a terminal too small for it, the game shows the notice and
// begins as soon as the terminal is large enough.
TEST(TerminalSession, StartsInATooSmallTerminalWithTheNotice) {
    PtyGame game({.rows = 24, .columns = 80});
    ASSERT_TRUE(game.waitFor([](const VtermScreen& screen) { return screenHolds(screen, "80×25"); }))
        << game.diagnostics();
    game.resize(25, 80);
    ASSERT_TRUE(reachNamePrompt(game));
}

// Behind the notice the game takes no key: what the player types there,
// unseen, waits until the terminal is large enough again, and then plays
// in order. Ctrl+C, which ends the game from its line, ends it only then.
TEST(TerminalSession, KeysTypedBehindTheNoticeWaitUntilTheGameIsShown) {
    PtyGame game;
    ASSERT_TRUE(reachNamePrompt(game));
    game.resize(24, 80);
    ASSERT_TRUE(game.waitFor([](const VtermScreen& screen) { return screenHolds(screen, "80×25"); }))
        << game.diagnostics();
    game.type("Ville");
    game.type("\x03");
    EXPECT_FALSE(game.waitForExit(std::chrono::milliseconds(500))) << game.diagnostics();
    EXPECT_TRUE(screenHolds(game.screen(), "80×25")) << game.diagnostics();
    EXPECT_FALSE(screenHolds(game.screen(), "Ville"));

    game.resize(25, 80);
    ASSERT_TRUE(endsWithStatus(game, 0));
    EXPECT_TRUE(game.hasText(11, 25, "Ville*Break*")) << game.diagnostics();
}

struct NotATerminalCase {
    const char* name;
    PtyGame::Input input;
    PtyGame::Output output;
};

TEST(TerminalSession, WithoutATerminalSaysSoAndTouchesNothing) {
    // clang-format off
    const NotATerminalCase cases[] = {
        {"input from /dev/null", PtyGame::Input::DevNull, PtyGame::Output::Terminal},
        {"output to a pipe", PtyGame::Input::Terminal, PtyGame::Output::Pipe},
        {"neither a terminal", PtyGame::Input::DevNull, PtyGame::Output::Pipe},
    };
    // clang-format on
    for (const NotATerminalCase& row : cases) {
        SCOPED_TRACE(row.name);
        PtyGame game({.input = row.input, .output = row.output});
        const auto status = game.waitForExit();
        ASSERT_TRUE(status);
        EXPECT_TRUE(status->exited() && status->exitCode() == 1) << status->describe();
        const std::string& error = game.errorText();
        EXPECT_TRUE(error.starts_with("torvo: ")) << error;
        EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
        EXPECT_TRUE(error.ends_with("\n")) << error;
        EXPECT_EQ(game.output(), "") << "nothing written to the terminal";
        EXPECT_EQ(game.pipedOutput(), "");
        EXPECT_TRUE(sameModes(game.modesNow(), game.modesBeforeStart()));
    }
}

TEST(TerminalSession, TerminatingSignalsRestoreTheTerminalAndKillTheGame) {
    for (int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGALRM}) {
        SCOPED_TRACE(sigabbrev_np(signal));
        PtyGame game;
        ASSERT_TRUE(reachNamePrompt(game));
        game.sendSignal(signal);
        const auto status = game.waitForExit();
        ASSERT_TRUE(status) << game.diagnostics();
        EXPECT_TRUE(status->killedBy(signal)) << status->describe();
        expectNamePromptFrameKept(game);
        expectTerminalGivenBack(game, 12);
    }
}

// A broken pipe (a sound server gone) leaves the game going.
TEST(TerminalSession, ABrokenPipeDoesNotEndTheGame) {
    PtyGame game;
    ASSERT_TRUE(reachNamePrompt(game));
    game.sendSignal(SIGPIPE);
    game.type("V");
    ASSERT_TRUE(awaitLine(game, 11, 25, "V", 11, 26)) << game.diagnostics();
}

bool sanitized() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

TEST(TerminalSession, FatalSignalsRestoreTheTerminalBeforeTheProcessDies) {
    for (int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGSYS, SIGXCPU}) {
        SCOPED_TRACE(sigabbrev_np(signal));
        PtyGame game;
        ASSERT_TRUE(reachNamePrompt(game));
        game.sendSignal(signal);
        const auto status = game.waitForExit();
        ASSERT_TRUE(status) << game.diagnostics();
        // A sanitizer may take a fault signal over and end the process its
        // own way; it must not end well.
        if (sanitized() && signal != SIGABRT) {
            EXPECT_FALSE(status->exited() && status->exitCode() == 0) << status->describe();
        } else {
            EXPECT_TRUE(status->killedBy(signal)) << status->describe();
        }
        expectNamePromptFrameKept(game);
        expectTerminalGivenBack(game, 12);
    }
}

TEST(TerminalSession, EndOfInputEndsTheGameCleanly) {
    PtyGame game;
    ASSERT_TRUE(reachNamePrompt(game));
    game.closeTerminal();
    ASSERT_TRUE(endsWithStatus(game, 0));
    EXPECT_EQ(game.errorText(), "");
}

struct SuspendCase {
    const char* name;
    void (*stop)(PtyGame&);
    const char* typedWhileStopped;
    // Whether the game could give the terminal back before it stopped:
    // SIGSTOP cannot be caught.
    bool restoresBeforeStop;
};

// The game stops with the terminal given back; continued, it takes the
// terminal again, draws its whole screen over whatever the shell left, and
// the line being typed goes on, with the keys typed right after Ctrl+Z and
// those typed while it was stopped.
TEST(TerminalSession, StopsAndComesBackWhole) {
    // clang-format off
    const SuspendCase cases[] = {
        {"Ctrl+Z", [](PtyGame& game) { game.type("\x1a" "l"); }, "", true},
        {"SIGTSTP", [](PtyGame& game) { game.sendSignal(SIGTSTP); }, "l", true},
        {"SIGSTOP", [](PtyGame& game) { game.sendSignal(SIGSTOP); }, "l", false},
    };
    // clang-format on
    for (const SuspendCase& row : cases) {
        SCOPED_TRACE(row.name);
        PtyGame game;
        ASSERT_TRUE(typeIntoNamePrompt(game));
        row.stop(game);
        ASSERT_TRUE(game.waitForStop()) << game.diagnostics();
        if (row.restoresBeforeStop) {
            EXPECT_TRUE(sameModes(game.modesNow(), game.modesBeforeStart())) << describeModes(game.modesNow());
            EXPECT_TRUE(game.screen().cursorVisible());
            EXPECT_EQ(game.screen().cursorRow(), 12);
            EXPECT_EQ(game.screen().cursorColumn(), 1);
        }
        game.type(row.typedWhileStopped);

        // The shell prints over the screen while the game is stopped.
        game.screen().feed("\x1b[0m\x1b[H\x1b[2J$ ");
        game.sendSignal(SIGCONT);
        ASSERT_TRUE(game.waitForContinue()) << game.diagnostics();
        EXPECT_TRUE(game.waitForModes(rawModes)) << describeModes(game.modesNow());
        ASSERT_TRUE(game.waitFor([&](const VtermScreen& screen) {
            return game.hasText(10, 25, "Mikä sinun nimesi on?") && screen.glyph(1, 1) == U'█' &&
                   screen.cursorVisible();
        })) << game.diagnostics();

        game.type("le\r");
        EXPECT_TRUE(game.waitForText(13, 25, "Sinun nimesi on Ville.")) << game.diagnostics();
    }
}

// Ctrl+Z acts in its place among the keys: what was typed ahead of it in
// the same burst is on the screen the game leaves behind when it stops.
TEST(TerminalSession, CtrlZActsAfterTheKeysTypedAheadOfIt) {
    PtyGame game;
    ASSERT_TRUE(typeIntoNamePrompt(game));
    game.type("l\x1a");
    ASSERT_TRUE(game.waitForStop()) << game.diagnostics();
    EXPECT_TRUE(game.hasText(11, 25, "Vil")) << game.diagnostics();
    game.sendSignal(SIGCONT);
    ASSERT_TRUE(game.waitForContinue()) << game.diagnostics();
    game.type("le\r");
    EXPECT_TRUE(game.waitForText(13, 25, "Sinun nimesi on Ville.")) << game.diagnostics();
}

// Where no shell watches the game's process group (a terminal that starts
// the game itself), no one could resume it: Ctrl+Z changes nothing, and
// the terminal is never handed back in between.
TEST(TerminalSession, CtrlZChangesNothingWhereNoShellCouldResumeTheGame) {
    PtyGame::Options options;
    options.jobControl = false;
    PtyGame game(options);
    ASSERT_TRUE(typeIntoNamePrompt(game));
    const std::size_t before = game.output().size();
    game.type("\x1a");
    game.type("l");
    ASSERT_TRUE(game.waitForText(11, 25, "Vil")) << game.diagnostics();
    EXPECT_EQ(game.output().find("\x1b[?7h", before), std::string::npos) << "the terminal was handed back";
    EXPECT_TRUE(game.waitForModes(rawModes)) << describeModes(game.modesNow());
    game.type("le\r");
    EXPECT_TRUE(game.waitForText(13, 25, "Sinun nimesi on Ville.")) << game.diagnostics();
    EXPECT_TRUE(game.running());
}

// Ctrl+L draws the whole screen again over whatever another program wrote
// on the terminal, as terminal programs do; the line being typed goes on.
TEST(TerminalSession, CtrlLRepaintsTheWholeScreen) {
    PtyGame game;
    ASSERT_TRUE(typeIntoNamePrompt(game));
    const std::vector<CellLook> before = gameArea(game.screen());
    // Another program writes over the game.
    game.screen().feed("\x1b[0m\x1b[H\x1b[2Jwall: the system goes down\r\n");
    game.type("\x0c");
    EXPECT_TRUE(game.waitFor([&](const VtermScreen& screen) { return gameArea(screen) == before; }))
        << game.diagnostics();
    game.type("lle\r");
    EXPECT_TRUE(game.waitForText(13, 25, "Sinun nimesi on Ville.")) << game.diagnostics();
}

struct ResizeCase {
    int rows;
    int columns;
    bool tooSmall;
};

// Too small a terminal shows a notice instead of the game; back at a size
// that fits, the very same screen returns, the line being typed with it.
TEST(TerminalSession, ResizeShowsANoticeWhenTooSmallAndRepaintsTheSameScreen) {
    const ResizeCase cases[] = {{24, 80, true}, {25, 79, true}, {20, 40, true}, {30, 100, false}};
    for (const ResizeCase& row : cases) {
        SCOPED_TRACE(std::to_string(row.rows) + " rows, " + std::to_string(row.columns) + " columns");
        PtyGame game;
        ASSERT_TRUE(typeIntoNamePrompt(game));
        const std::vector<CellLook> before = gameArea(game.screen());

        game.resize(row.rows, row.columns);
        if (row.tooSmall) {
            ASSERT_TRUE(game.waitFor([](const VtermScreen& screen) { return screenHolds(screen, "80×25"); }))
                << game.diagnostics();
            EXPECT_FALSE(screenHolds(game.screen(), "Mikä sinun nimesi on?"));
            EXPECT_FALSE(game.screen().cursorVisible());
            game.resize(25, 80);
        } else {
            // The game stays at the top-left; the terminal repaints it.
            game.screen().feed("\x1b[H\x1b[2J");
        }
        EXPECT_TRUE(game.waitFor([&](const VtermScreen& screen) { return gameArea(screen) == before; }))
            << game.diagnostics();
        EXPECT_TRUE(game.screen().cursorVisible());
        EXPECT_EQ(game.screen().cursorRow(), 11);
        EXPECT_EQ(game.screen().cursorColumn(), 27);

        game.type("lle\r");
        EXPECT_TRUE(game.waitForText(13, 25, "Sinun nimesi on Ville.")) << game.diagnostics();
    }
}

// Keys typed while the game is busy repainting the whole screen for one
// resize after another, its output stuck in a full pty buffer and its
// writes cut short by signals, all arrive, in order.
TEST(TerminalSession, KeysSurviveResizesAndRepaints) {
    PtyGame game;
    ASSERT_TRUE(reachNamePrompt(game));
    const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJ";
    for (std::size_t i = 0; i < letters.size(); ++i) {
        game.resize(25, i % 2 == 0 ? 81 : 80);
        game.type(letters.substr(i, 1));
    }
    EXPECT_TRUE(game.waitForText(11, 25, letters)) << game.diagnostics();
    game.type("\r");
    EXPECT_TRUE(game.waitForText(13, 25, "Sinun nimesi on " + letters + ".")) << game.diagnostics();
}

// The Linux console has no DECSCUSR: the cursor's shapes go by its own
// sequence, and the end sets its default back.
TEST(TerminalSession, OnTheLinuxConsoleUsesItsCursorSequences) {
    PtyGame game({.term = "linux"});
    ASSERT_TRUE(reachNamePrompt(game));
    EXPECT_EQ(game.screen().linuxCursorType(), 2) << "an underline while a line is typed";
    game.type("\x03");
    ASSERT_TRUE(endsWithStatus(game, 0));
    EXPECT_EQ(game.screen().linuxCursorType(), 0);
    EXPECT_TRUE(game.screen().cursorVisible());
    EXPECT_TRUE(sameModes(game.modesNow(), game.modesBeforeStart()));
}

// The game waits for keys in the kernel: two seconds at a prompt cost it no
// measurable CPU time.
TEST(TerminalSession, WaitingForAKeyUsesNoCpu) {
    PtyGame game;
    ASSERT_TRUE(reachNamePrompt(game));
    const long before = game.cpuTicks();
    ASSERT_GE(before, 0);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const long used = game.cpuTicks() - before;
    RecordProperty("idle_cpu_ticks", static_cast<int>(used));
    EXPECT_LE(used, 1) << "clock ticks of CPU in 2 s of waiting";
}

}  // namespace
}  // namespace torvo::testing
