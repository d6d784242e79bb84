#pragma once

// The one harness of the end-to-end tests: the real torvo binary on a
// pseudo-terminal, its output read by a real terminal emulator (libvterm,
// through VtermScreen), its exit status and the pty's modes at hand.
//
// How the game is started. The game runs as a shell would run it: in a
// session of its own on the pty, in its own process group, which is the
// foreground group of the terminal, under a small parent process (the
// "relay") that stands in for the shell. So Ctrl+Z stops the game as job
// control would (a process group without such a parent ignores SIGTSTP),
// closing the pty hangs up the session without killing the game by the
// cascade of SIGHUP a dying session leader would send, and waitpid's stop
// and continue reports reach the test through the relay.
//
// Options::program names another program to start the same way (the
// benchmarks time an echo program and /bin/true under this driver); it is
// the game binary of this build unless told otherwise.
//
// The environment is the test's own with TERM=xterm-256color (or as
// given, or none), LANG=C.UTF-8 (or as given) and no LC_ALL; standard error goes to a pipe the
// harness collects (diagnostics() shows it, and sanitizer reports with
// it), never onto the emulated screen.
//
// Waiting. Nothing here sleeps for a fixed time: waitFor() polls the pty
// and feeds every byte to the emulator until a predicate holds or the
// timeout runs out. Timeouts are generous (kWait) for slow machines and
// sanitizer builds; a passing test never waits that long. The one short
// wait is the quiet spell (kSettleTime) that ends reading after the game
// has exited or stopped.
//
// Typical use (game_paths.hpp has the common steps, such as getting past
// the title screen to the name prompt):
//
//     PtyGame game;
//     ASSERT_TRUE(game.waitForText(13, 59, "v 1.2")) << game.diagnostics();
//     game.type(" ");
//     ASSERT_TRUE(game.waitForText(10, 25, "Mikä sinun nimesi on?")) << game.diagnostics();
//     game.type("Ville\r");
//     ASSERT_TRUE(game.waitForText(13, 25, "Sinun nimesi on Ville.")) << game.diagnostics();
//     game.sendSignal(SIGTERM);
//     const auto status = game.waitForExit();
//     EXPECT_TRUE(status && status->killedBy(SIGTERM));
//     EXPECT_TRUE(sameModes(game.modesNow(), game.modesBeforeStart()));

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vterm/vterm_screen.hpp"

namespace torvo::testing {

using Milliseconds = std::chrono::milliseconds;
inline constexpr Milliseconds kWait {15'000};
inline constexpr Milliseconds kSettleTime {25};

// The game binary of this build (TORVO_BINARY), or the one that
// TORVO_TEST_BINARY names (an installed game, as the packaging's check
// runs it), which PtyGame starts unless its options name another program.
std::string gameBinary();
// The colours that game leaves to the terminal's defaults, which the
// emulator then shows as such: none for the terminal game, which names
// every colour; light grey on black for the Windows console game under
// Wine (a build with TORVO_GAME_DEFAULT_GREY_ON_BLACK).
std::optional<VtermScreen::DefaultColors> gameDefaultColors();

// How the game ended or paused, from waitpid.
struct ProcessStatus {
    int raw = 0;

    bool exited() const;
    int exitCode() const;
    bool killedBy(int signal) const;
    bool stopped() const;
    bool continued() const;
    std::string describe() const;
};

class PtyGame {
public:
    enum class Input : std::uint8_t { Terminal, DevNull };
    // SecondTerminal: standard output on a pty of its own, read onto the
    // same screen, while the keyboard stays on the first.
    enum class Output : std::uint8_t { Terminal, Pipe, SecondTerminal };
    // What the emulated terminal takes the game's bytes for. Latin1 stands
    // for a terminal set to ISO-8859-1 (xterm +u8): a byte from 0xA0 up is
    // that character, and one from 0x80 to 0x9F is the C1 control it is
    // there (a tab stop, an index...), fed to the emulator as such.
    enum class Charset : std::uint8_t { Utf8, Latin1 };

    struct Options {
        int rows = 25;
        int columns = 80;
        std::string term = "xterm-256color";  // empty: TERM unset
        std::string lang = "C.UTF-8";
        std::string language {};  // LANGUAGE; empty: unset
        Charset charset = Charset::Utf8;
        Input input = Input::Terminal;
        Output output = Output::Terminal;
        // The program to start and the arguments after its name.
        std::string program = gameBinary();
        std::vector<std::string> arguments {};
        std::optional<VtermScreen::DefaultColors> defaultColors = gameDefaultColors();
        // False: the game stays in the relay's process group, the session
        // leader's, which no shell watches, as when a terminal starts the
        // game itself (xterm -e torvo, tmux new torvo): the kernel drops a
        // stop from the keyboard there.
        bool jobControl = true;
    };

    PtyGame() : PtyGame(Options {}) {}
    explicit PtyGame(Options options);
    // A game still running is killed.
    ~PtyGame();
    PtyGame(const PtyGame&) = delete;
    PtyGame& operator=(const PtyGame&) = delete;

    // Keyboard: bytes as a terminal sends them ("\r" is Enter, "\x03" Ctrl+C).
    void type(std::string_view bytes);

    // The emulated terminal, fed with everything read from the pty so far.
    const VtermScreen& screen() const { return screen_; }
    VtermScreen& screen() { return screen_; }
    // Every byte the game wrote to the pty.
    const std::string& output() const { return output_; }
    // When the last read() of the pty that brought bytes returned, taken
    // before the emulator parsed them, so that a frame's arrival is timed
    // without the harness's own work; the epoch before any output.
    std::chrono::steady_clock::time_point lastOutputAt() const { return lastOutputAt_; }

    // Reads what has arrived, waiting at most this long for the first byte.
    void pump(Milliseconds wait = Milliseconds {0});
    // Reads the pty until the predicate holds on the screen (true) or the
    // timeout runs out (false). It gives up early when the game has ended
    // and its last output is read.
    bool waitFor(const std::function<bool(const VtermScreen&)>& holds, Milliseconds timeout = kWait);
    bool waitForText(int row, int column, std::string_view utf8, Milliseconds timeout = kWait);
    // The UTF-8 text at the row and column, as long as the expected one.
    bool hasText(int row, int column, std::string_view utf8) const;

    // The game's process (not the relay's).
    pid_t pid() const { return gamePid_; }
    void sendSignal(int signal);
    // The end of the game as waitpid reports it; nothing when the timeout
    // runs out first. The pty is read meanwhile, and afterwards until its
    // output has been quiet for a moment (kSettleTime), so that what the
    // game wrote last is on the screen.
    std::optional<ProcessStatus> waitForExit(Milliseconds timeout = kWait);
    // The game stopped (true), read to the end of its output like at exit.
    bool waitForStop(Milliseconds timeout = kWait);
    bool waitForContinue(Milliseconds timeout = kWait);
    bool running() const { return !ended_; }

    // Sets the pty's size (TIOCSWINSZ, which sends SIGWINCH to the
    // foreground group) and the emulator's with it.
    void resize(int rows, int columns);
    // Closes the master side: the terminal hangs up and input ends.
    void closeTerminal();
    // Closes the master of the second terminal that standard output went
    // to: the output hangs up, the keyboard stays.
    void closeOutputTerminal();
    // A terminal that stops reading (a stopped ssh, a paused tmux pane):
    // while stopped, nothing the game writes is read, and it piles up
    // until the game's writes find no room.
    void stopReadingOutput() { outputStopped_ = true; }
    void resumeReadingOutput() { outputStopped_ = false; }
    // Bytes the game wrote that the harness has not read yet.
    int unreadOutput() const;

    // The pty's modes as they were before the game started, and now.
    const termios& modesBeforeStart() const { return modesBefore_; }
    termios modesNow() const;
    // Polls the pty's modes until the predicate holds.
    bool waitForModes(const std::function<bool(const termios&)>& holds, Milliseconds timeout = kWait);

    // What the game wrote to standard error (and to standard output when
    // that was a pipe).
    const std::string& errorText() const { return error_; }
    const std::string& pipedOutput() const { return pipedOutput_; }

    // User plus system CPU time of the game, in clock ticks.
    long cpuTicks() const;

    // The screen, the cursor and standard error, for failure messages.
    std::string diagnostics() const;

private:
    void start(const Options& options);
    // Reads every source that is ready, waiting at most this long.
    bool readAvailable(Milliseconds wait);
    void readStatuses();
    void settle();
    std::optional<ProcessStatus> nextStatus(const std::function<bool(const ProcessStatus&)>& wanted,
                                            Milliseconds timeout);
    void finish();

    VtermScreen screen_;
    termios modesBefore_ {};
    int master_ = -1;
    int slave_ = -1;         // kept open so the pty outlives the game for reading
    int outputMaster_ = -1;  // of the second terminal, when there is one
    Charset charset_ = Charset::Utf8;
    bool outputStopped_ = false;
    int statusPipe_ = -1;
    int errorPipe_ = -1;
    int outputPipe_ = -1;
    pid_t relayPid_ = -1;
    pid_t gamePid_ = -1;
    bool ended_ = false;

    std::string output_;
    std::chrono::steady_clock::time_point lastOutputAt_ {};
    std::string error_;
    std::string pipedOutput_;
    std::string statusBytes_;
    std::vector<ProcessStatus> statuses_;
    std::size_t statusesTaken_ = 0;
};

// Two sets of terminal modes agree in every flag, control character and speed.
bool sameModes(const termios& a, const termios& b);
std::string describeModes(const termios& modes);

}  // namespace torvo::testing
