// The game on a terminal that misbehaves: one that stops reading, an
// output that hangs up while the keyboard stays, a paste far past the end
// of a line, reports the terminal sends unasked, and an escape sequence
// whose bytes a slow link parts.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <thread>

#include "e2e/support/game_paths.hpp"
#include "e2e/support/pty_game.hpp"

namespace torvo::testing {
namespace {

using Clock = std::chrono::steady_clock;

// A terminal that has stopped reading holds the game's frames, but not the
// game: a terminating signal ends it within a second, and so does a fatal
// one, and the terminal, once it reads again, has its modes back.
TEST(TerminalTrouble, AStalledTerminalCannotHoldTheGameAtItsEnd) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGABRT}) {
        SCOPED_TRACE(sigabbrev_np(signal));
        PtyGame game;
        ASSERT_TRUE(reachNamePrompt(game));
        game.stopReadingOutput();
        // Each resize repaints the whole screen; soon the terminal has no room.
        for (int i = 0; i < 200; ++i) {
            game.resize(25, i % 2 == 0 ? 81 : 80);
            // The game gets each signal on its own, so that it repaints for
            // each; a shared wait lets them pile into one.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_GE(game.unreadOutput(), 4000) << "the terminal is full";

        const auto signalled = Clock::now();
        game.sendSignal(signal);
        const auto status = game.waitForExit(std::chrono::seconds(3));
        const auto took = Clock::now() - signalled;
        ASSERT_TRUE(status) << "still running after 3 s";
        EXPECT_TRUE(status->killedBy(signal)) << status->describe();
        EXPECT_LT(took, std::chrono::seconds(1));

        game.resumeReadingOutput();
        game.pump(Milliseconds {100});
        EXPECT_TRUE(sameModes(game.modesNow(), game.modesBeforeStart()))
            << "now:    " << describeModes(game.modesNow()) << "\nbefore: " << describeModes(game.modesBeforeStart());
    }
}

// The keyboard on one terminal, the screen on another that hangs up: the
// session is over, as at the end of input.
TEST(TerminalTrouble, AnOutputThatHangsUpEndsTheGame) {
    PtyGame game({.output = PtyGame::Output::SecondTerminal});
    ASSERT_TRUE(reachNamePrompt(game));
    game.closeOutputTerminal();
    const auto status = game.waitForExit(std::chrono::seconds(5));
    ASSERT_TRUE(status) << "still running 5 s after the output hung up\n" << game.diagnostics();
    EXPECT_TRUE(status->exited() && status->exitCode() == 0) << status->describe();
    EXPECT_TRUE(sameModes(game.modesNow(), game.modesBeforeStart())) << describeModes(game.modesNow());
}

// A paste far longer than the 255 characters a line holds: the refused
// keys ring the bell at most every 100 ms, not once each.
TEST(TerminalTrouble, APasteRingsTheBellSeldom) {
    PtyGame game;
    ASSERT_TRUE(reachNamePrompt(game));
    const auto pasted = Clock::now();
    game.type(std::string(255, 'a') + std::string(20'000, 'b'));
    game.type("\x03");
    const auto status = game.waitForExit();
    ASSERT_TRUE(status) << game.diagnostics();
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - pasted).count();
    const int bells = game.screen().bells();
    EXPECT_GE(bells, 1) << "a refused key still rings";
    EXPECT_LE(bells, 1 + took / 100) << "in " << took << " ms";
}

// Mouse reports in the X10 form, APC, PM and SOS strings and cursor
// position reports come whole and type nothing; the name around them does.
TEST(TerminalTrouble, ReportsTheTerminalSendsUnaskedTypeNothing) {
    PtyGame game;
    ASSERT_TRUE(reachNamePrompt(game));
    game.type(
        "Vi"
        "\x1b[M !!"
        "\x1b_Gi=31;OK\x1b\\"
        "\x1b^private\x1b\\"
        "\x1bXstring\x1b\\"
        "\x1b[24;80R"
        "\x1b[1;80R"
        "lle\r");
    EXPECT_TRUE(game.waitForText(13, 25, "Sinun nimesi on Ville.")) << game.diagnostics();
}

// The bytes of Left parted by 50 ms, as a slow link may send them, are
// still Left; a lone Esc still clears the line, once 100 ms have passed.
TEST(TerminalTrouble, AnEscapeSequenceSlowToArriveIsStillOneKey) {
    PtyGame game;
    ASSERT_TRUE(reachNamePrompt(game));
    game.type("Villx");
    ASSERT_TRUE(game.waitForText(11, 25, "Villx")) << game.diagnostics();
    game.type("\x1b");
    // The gap is the link's, part of what is typed, not a wait for the game.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    game.type("[De");
    ASSERT_TRUE(game.waitFor([&](const VtermScreen& screen) {
        return game.hasText(11, 25, "Ville") && screen.cursorColumn() == 30;
    })) << game.diagnostics();

    const auto typed = Clock::now();
    game.type("\x1b");
    ASSERT_TRUE(game.waitFor([&](const VtermScreen& screen) {
        return game.hasText(11, 25, "     ") && screen.cursorColumn() == 25;
    })) << game.diagnostics();
    EXPECT_GE(Clock::now() - typed, std::chrono::milliseconds(100));
    game.type("Ville\r");
    EXPECT_TRUE(game.waitForText(13, 25, "Sinun nimesi on Ville.")) << game.diagnostics();
}

}  // namespace
}  // namespace torvo::testing
