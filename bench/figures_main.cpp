// The figures of the game as a player's terminal sees it: key to frame,
// bytes written, idle CPU, pause accuracy, start-up and memory. They are
// printed and written to BENCHMARKS.md with the machine they ran on.
//
//     torvo_figures [--out BENCHMARKS.md] [--micro micro_bench.md] [--bytes-only] [--game PATH]
//
// --bytes-only counts the output bytes in process and prints them, without
// the pseudo-terminal figures and without writing the report. --game runs
// another build of the game on the pseudo-terminal (the in-process figures
// are always of this build's sources).
//
// The real binary runs on a pseudo-terminal under the end-to-end tests'
// driver, read back by their emulator. What each frame must look like comes
// from replaying the same keys in process on the scripted host, so a frame
// has arrived when the emulator shows every cell and the cursor of it.

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "console/cp437.hpp"
#include "figure_table.hpp"
#include "frame_bytes.hpp"
#include "machine.hpp"
#include "pty_timing.hpp"
#include "walks.hpp"

namespace torvo::bench {

namespace {

using namespace std::chrono_literals;
using Microseconds = std::chrono::duration<double, std::micro>;
using MillisecondsF = std::chrono::duration<double, std::milli>;

// The limit for one frame, the timed ones included: a pause in a walk that holds the next frame
// back longer than this ends the run as a frame that never came.
constexpr std::chrono::milliseconds kFrameTimeout = 5s;
constexpr int kStartups = 25;
constexpr int kLatencyRounds = 15;
constexpr int kRandomGames = 200;
// The least time the idle games are left waiting. The other figures run meanwhile and may stretch
// it, so the percentage is taken from the wall time that really went by.
constexpr auto kIdleTime = 10s;

// The game under test; --game names another build of it.
std::string gameBinary = testing::gameBinary();
const std::string kEchoPeer = TORVO_ECHO_PEER;
const std::string kTrue = "/bin/true";

double micros(Clock::duration duration) { return Microseconds(duration).count(); }
double millis(Clock::duration duration) { return MillisecondsF(duration).count(); }

// A frame that the program's end follows is checked without the cursor,
// which the end shows again for the shell.
enum class CursorCheck : std::uint8_t { Check, Ignore };

// Whether the emulator shows the frame: every cell's glyph and background,
// the foreground where there is ink, and the cursor.
bool shows(const testing::VtermScreen& terminal, const Screen& screen, CursorShape cursor,
           CursorCheck check = CursorCheck::Check) {
    // The comparison stops at the first cell that differs. It is repeated while output is still
    // coming in, so a half-drawn frame is turned down early.
    for (int row = 1; row <= Screen::kRows; ++row) {
        for (int column = 1; column <= Screen::kColumns; ++column) {
            const testing::VtermCell cell = terminal.cell(row, column);
            const Cell& wanted = screen.cell(row, column);
            // Glyph 0 is a cell that the emulator holds no character for; it looks like a space
            // and is compared as one.
            const char32_t glyph = cell.glyph == 0 ? U' ' : cell.glyph;
            const char32_t wantedGlyph = glyphOf(wanted.character);
            if (glyph != wantedGlyph) return false;
            // An absent background becomes -1, so a cell left in the terminal's default colour
            // does not pass for one painted in a colour numbered from 0 up.
            if (cell.background.value_or(-1) != wanted.background) return false;
            // The foreground of a space or a no-break space cannot be seen, so a renderer may
            // leave whatever colour was set before; comparing it would reject frames that look
            // right.
            const bool ink = wantedGlyph != U' ' && wantedGlyph != U'\u00A0';
            if (ink && cell.foreground.value_or(-1) != wanted.foreground) return false;
        }
    }
    if (check == CursorCheck::Ignore) return true;
    if (cursor == CursorShape::Hidden) return !terminal.cursorVisible();
    // When the wanted cursor column lies past the last one, the terminal's cursor is expected on
    // the last column, where it stays after a full row.
    return terminal.cursorVisible() && terminal.cursorRow() == screen.cursorRow() &&
           terminal.cursorColumn() == std::min(screen.cursorColumn(), Screen::kColumns);
}

// The last row that differs between two frames, as text, to name a timed
// change in the report: what has just been written.
std::string changeLabel(const Screen& before, const Screen& after) {
    // The search goes from the bottom up, so when several rows changed the lowest one names the
    // change.
    for (int row = Screen::kRows; row >= 1; --row) {
        // Just the text is compared: a row that changed in colour alone is passed over, and a
        // frame with no other change ends at the last return.
        if (before.rowText(row) == after.rowText(row)) continue;
        const std::string text = after.rowText(row);
        const std::size_t first = text.find_first_not_of(' ');
        if (first == std::string::npos) return "row " + std::to_string(row) + " cleared";
        // The length runs from the first to the last character that is not a space: "  Hello "
        // gives 6 + 1 - 2 = 5.
        const std::size_t length = text.find_last_not_of(' ') + 1 - first;
        // The cut to 40 is made before the conversion to UTF-8, so it cannot fall inside a
        // multi-byte character.
        std::string label =
            "row " + std::to_string(row) + ": " + utf8Of(text.substr(first, std::min<std::size_t>(length, 40)));
        if (length > 40) label += "…";
        return label;
    }
    return "the colours or the cursor";
}

std::string printableKey(const std::string& key) {
    if (key == "\r") return "Enter";
    if (key == " ") return "Space";
    if (key == "\x03") return "Ctrl+C";
    return "\"" + key + "\"";
}

// The echo peer, answering one key at a time between the game's steps.
class EchoPeer {
public:
    // The peer writes "ready" after it has switched to raw mode, so a key typed from here on
    // reaches it without line editing. A failed start does not throw: it is kept in failure_, and
    // the first roundTrip returns false.
    EchoPeer() : pty_(kEchoPeer) {
        if (!pty_.waitFor([this](const testing::VtermScreen&) { return pty_.game().hasText(1, 1, "ready"); },
                          kFrameTimeout)) {
            failure_ = "echo peer: no start\n" + pty_.game().diagnostics();
        }
    }
    // In raw mode Ctrl+D is an ordinary byte 4, which the peer takes as its end. Waiting for the
    // exit gives it time to restore the terminal, and the timeout bounds the wait for a peer that
    // hangs.
    ~EchoPeer() {
        pty_.type("\x04");
        pty_.waitForExit(kFrameTimeout);
    }
    EchoPeer(const EchoPeer&) = delete;
    EchoPeer& operator=(const EchoPeer&) = delete;

    // Types the key and waits for its frame; false when it never came.
    bool roundTrip(const std::string& key) {
        // The first failure is final: after a lost answer the place of the next glyph would be
        // uncertain.
        if (!failure_.empty()) return false;
        // The peer answers each byte it reads with a frame of its own, so a key must be exactly
        // one byte; a longer one would put count_ behind the peer's count. Byte 4 would end the
        // peer.
        const auto byte = static_cast<unsigned char>(key[0]);
        const char32_t glyph = byte >= 32 && byte < 127 ? char32_t(byte) : U'*';
        // The place follows the peer's own formula and has to change with it: count 85 gives row 2
        // + 1 = 3 and column 1 + 5 = 6. Places repeat after 80 × 20 = 1600 keys, from where a
        // glyph left by an earlier key could be taken for the answer.
        const int row = 2 + static_cast<int>(count_ / 80 % 20);
        const int column = 1 + static_cast<int>(count_ % 80);
        ++count_;
        // Read before the key is typed, so the difference to the reading before covers the whole
        // of the previous key and nothing of this one.
        const long long cpuBefore = cpuNanoseconds(pty_.pid());
        const Clock::time_point typed = pty_.type(key);
        const auto stamp = pty_.waitFor(
            [&](const testing::VtermScreen& terminal) { return terminal.glyph(row, column) == glyph; }, kFrameTimeout);
        if (!stamp) {
            failure_ = "echo peer: no answer to key " + std::to_string(count_) + "\n" + pty_.game().diagnostics();
            return false;
        }
        micros_.push_back(micros(*stamp - typed));
        // The peer is back in its read once the frame is out: its time for
        // the key is taken when the next key comes, as the game's is.
        if (cpuBefore >= 0 && lastCpu_ >= 0) cpuMicros_.push_back(static_cast<double>(cpuBefore - lastCpu_) / 1000.0);
        // A failed, negative reading is kept too; it rules out the next difference as well, since
        // that would have no valid start.
        lastCpu_ = cpuBefore;
        return true;
    }

    // Has to be called before the destructor ends the peer, since the figure comes from the
    // running process.
    long peakKilobytes() { return statusKilobytes(pty_.pid(), "VmHWM"); }
    const std::vector<double>& roundTrips() const { return micros_; }
    // The processor time of each key but the last, in µs.
    const std::vector<double>& cpuPerKey() const { return cpuMicros_; }
    const std::string& failure() const { return failure_; }

private:
    TimedPty pty_;
    std::string failure_;
    std::size_t count_ = 0;
    std::vector<double> micros_;
    std::vector<double> cpuMicros_;
    // Negative until the first reading, so the first key yields no difference.
    long long lastCpu_ = -1;
};

// A frame, or the exit, that comes by the clock and not as the direct answer to a key. The
// expected time is from the replay's clock, the measured one from the driver's time stamps.
struct Interval {
    std::string what;
    double expectedMs = 0;
    double measuredMs = 0;
};

// What one walk on the real game yields. A run that fails returns early with the samples gathered
// up to then, so a set failure does not mean that the other fields are empty.
struct GameRun {
    std::string failure;               // empty when the walk went through
    std::vector<double> echoMicros;    // a character typed into a line
    std::vector<double> screenMicros;  // a key that brings another screen
    // The game's processor time for each key, in µs, by the same two kinds:
    // from just before the key is typed to just before the next one is,
    // when the game has long been waiting again.
    std::vector<double> echoCpuMicros;
    std::vector<double> screenCpuMicros;
    std::vector<Interval> intervals;  // frames that follow on the clock
    std::optional<Interval> exit;     // from the last frame to the exit
    long peakKilobytes = -1;
    // What is resident at the last prompt, by mapping.
    std::vector<std::pair<std::string, long>> resident;
    // Counts what the game wrote over the whole session, the set-up of the terminal included, not
    // just the frames.
    std::size_t outputBytes = 0;
};

// VmHWM is the kernel's high-water mark for the resident set, so a late reading takes in the
// earlier peaks; max keeps a reading that fails with a negative number from wiping out a good one.
void notePeak(long& peak, int pid) { peak = std::max(peak, statusKilobytes(pid, "VmHWM")); }

// Plays the walk on the real game. When an echo peer is given, it answers
// the same key after each of the game's steps, so that both round trips are
// timed under the same conditions.
GameRun runGameWalk(const Walk& walk, const Replay& expected, EchoPeer* echo = nullptr) {
    GameRun run;
    TimedPty pty(gameBinary);
    const ExpectedFrame* shownLast = nullptr;
    Clock::time_point lastStamp = pty.startedAt();
    long long lastCpu = -1;
    bool lastTyping = false;
    // Step 0 is the start, before any key; step n holds the frames that keys[n - 1] brings. A step
    // is over when its last frame has been seen, and after that the next key is typed.
    for (std::size_t step = 0; step < expected.steps.size(); ++step) {
        const bool lastKey = step + 1 == expected.steps.size();
        // The last key may end the game and its /proc entries with it, so memory is read just
        // before that key.
        if (lastKey && step > 0) {
            notePeak(run.peakKilobytes, pty.pid());
            run.resident = residentByMapping(pty.pid());
        }
        const std::string key = step == 0 ? std::string() : walk.keys[step - 1];
        // A visible cursor on the last frame means that a line is being edited. Enter finishes
        // that line and brings another screen, so it counts with the screen keys.
        const bool typing = step > 0 && key != "\r" && shownLast != nullptr && shownLast->cursor != CursorShape::Hidden;
        if (step > 0) {
            // This reading closes the sample of the key typed one step earlier, so the last key
            // gets none. Keys followed by tones are left out, as their time would also hold what
            // the playing costs.
            const long long cpu = cpuNanoseconds(pty.pid());
            // Each key but the first of the walk (the start) and the last
            // (the end).
            if (step > 1 && cpu >= 0 && lastCpu >= 0 && expected.tonesUntil[step - 1] == Duration::zero()) {
                (lastTyping ? run.echoCpuMicros : run.screenCpuMicros)
                    .push_back(static_cast<double>(cpu - lastCpu) / 1000.0);
            }
            // Both are set after the sample above was stored: that sample belongs to the previous
            // key and goes by the previous key's kind, not by this one's.
            lastCpu = cpu;
            lastTyping = typing;
        }
        const Clock::time_point typed = step == 0 ? pty.startedAt() : pty.type(key);
        Clock::time_point previous = typed;
        const std::vector<ExpectedFrame>& frames = expected.steps[step];
        for (std::size_t index = 0; index < frames.size(); ++index) {
            const ExpectedFrame& frame = frames[index];
            const CursorCheck check =
                expected.exited && lastKey && index + 1 == frames.size() ? CursorCheck::Ignore : CursorCheck::Check;
            const auto stamp = pty.waitFor(
                [&](const testing::VtermScreen& terminal) {
                    return shows(terminal, frame.screen, frame.cursor, check);
                },
                kFrameTimeout);
            if (!stamp) {
                std::ostringstream failure;
                failure << walk.name << ": after key " << step << " (" << printableKey(key) << ") frame " << index
                        << " never came.\n"
                        << pty.game().diagnostics();
                run.failure = failure.str();
                return run;
            }
            // A first frame without an offset is the direct answer to the key and gives a latency
            // sample. At step 0 it is the start, which is measured separately and dropped here.
            // Other frames follow on the clock and become intervals.
            if (index == 0 && frame.offset == Duration::zero()) {
                if (step > 0) (typing ? run.echoMicros : run.screenMicros).push_back(micros(*stamp - typed));
            } else {
                // Offsets count from the key, intervals from the frame before: offsets of 0, 989
                // and 1099 ms give gaps of 989 and 110 ms.
                const Duration expectedGap = index == 0 ? frame.offset : frame.offset - frames[index - 1].offset;
                // The frame before serves to name the change. With none yet, a blank screen takes
                // its place; the reference keeps that temporary alive.
                const Screen& before =
                    index == 0 ? (shownLast ? shownLast->screen : Screen {}) : frames[index - 1].screen;
                run.intervals.push_back({"after " + printableKey(key) + ", " + changeLabel(before, frame.screen),
                                         millis(expectedGap), millis(*stamp - previous)});
            }
            // A gap starts where the frame before was really seen, so delays do not add up over a
            // step.
            previous = *stamp;
            shownLast = &frame;
        }
        lastStamp = previous;
        // The peer gets the key once the game's frames for it are done, so the two do not compete
        // for the processor over it. Step 0 has no key to send. A lost answer ends the walk, as
        // the round trips would no longer pair up.
        if (echo != nullptr && step > 0 && !echo->roundTrip(key)) {
            run.failure = echo->failure();
            return run;
        }
        // The next key waits for the tones of this one to end, as it did in
        // the replay.
        const Clock::time_point quiet = typed + expected.tonesUntil[step] + 2ms;
        // Steps without tones go on at once, so the 2 ms margin is spent just where tones were
        // played.
        if (expected.tonesUntil[step] > Duration::zero() && Clock::now() < quiet) std::this_thread::sleep_until(quiet);
    }
    if (expected.exited) {
        // The process is watched until it ends; its peak memory is read
        // while it still runs.
        const Clock::time_point giveUp = Clock::now() + 20s;
        std::optional<Clock::time_point> ended;
        // Waiting in slices of 250 ms lets the peak be read again between them while the game runs
        // out its last pause; after 20 s the walk counts as failed.
        while (!ended && Clock::now() < giveUp) {
            notePeak(run.peakKilobytes, pty.pid());
            ended = pty.waitForExit(250ms);
        }
        if (!ended) {
            run.failure = walk.name + ": the program did not end.\n" + pty.game().diagnostics();
            return run;
        }
        // Both offsets count from the last key, so their difference is the time the last frame
        // stands before the exit.
        const Duration expectedGap =
            expected.exitAfterLastKey - (shownLast != nullptr ? shownLast->offset : Duration::zero());
        run.exit = Interval {"last frame to exit", millis(expectedGap), millis(*ended - lastStamp)};
    }
    run.outputBytes = pty.game().output().size();
    return run;
}

// Start-up: the game to its first complete frame, /bin/true to its exit
// and the echo peer to its first output, each from just before the driver
// forks.
struct Startups {
    std::string failure;
    std::vector<double> gameMillis;
    std::vector<double> trueMillis;
    std::vector<double> echoMillis;
};

// Takes one sample of each program per round, in turns, so a machine that slows down or speeds up
// during the measurement affects the three alike. The first failure ends the measurement and keeps
// the samples gathered before it.
Startups measureStartups(const ExpectedFrame& title) {
    Startups result;
    for (int round = 0; round < kStartups; ++round) {
        {
            // Each program lives in a block of its own, so its TimedPty is destroyed before the
            // next program starts.
            TimedPty pty(gameBinary);
            const auto stamp = pty.waitFor(
                [&](const testing::VtermScreen& terminal) { return shows(terminal, title.screen, title.cursor); },
                kFrameTimeout);
            if (!stamp) {
                result.failure = "start-up: no title screen\n" + pty.game().diagnostics();
                return result;
            }
            result.gameMillis.push_back(millis(*stamp - pty.startedAt()));
        }
        {
            // /bin/true does no work, so its time is the cost of fork, exec and exit on this
            // machine, the yardstick for the game's start.
            TimedPty pty(kTrue);
            const auto ended = pty.waitForExit(kFrameTimeout);
            if (!ended) {
                result.failure = "start-up: /bin/true did not end";
                return result;
            }
            result.trueMillis.push_back(millis(*ended - pty.startedAt()));
        }
        {
            TimedPty pty(kEchoPeer);
            const auto stamp = pty.waitFor(
                [&](const testing::VtermScreen&) { return pty.game().hasText(1, 1, "ready"); }, kFrameTimeout);
            if (!stamp) {
                result.failure = "start-up: the echo peer did not start";
                return result;
            }
            result.echoMillis.push_back(millis(*stamp - pty.startedAt()));
        }
    }
    return result;
}

// A game left waiting, whose CPU time is read over a while.
struct IdleGame {
    std::string name;
    std::string what;
    std::unique_ptr<TimedPty> pty;
    long long startNanoseconds = -1;
    long startTicks = -1;
    Clock::time_point start;
    // Stays negative when the wait failed, and the report skips such a game.
    double percent = -1;  // of one core
    long ticks = -1;
    std::string failure;
};

// Starts the game and takes it to the screen it shall wait at: frames[0] follows the start, and
// frames[i] the key keys[i - 1], so there is one key fewer than frames. When a screen fails to
// come, the failure is kept and the starting readings stay unset.
void startIdle(IdleGame& idle, const std::vector<const ExpectedFrame*>& frames, const std::vector<std::string>& keys) {
    idle.pty = std::make_unique<TimedPty>(gameBinary);
    for (std::size_t index = 0; index < frames.size(); ++index) {
        if (index > 0) idle.pty->type(keys[index - 1]);
        const ExpectedFrame& frame = *frames[index];
        if (!idle.pty->waitFor(
                [&](const testing::VtermScreen& terminal) { return shows(terminal, frame.screen, frame.cursor); },
                kFrameTimeout)) {
            idle.failure = idle.what + ": the screen to wait at never came\n" + idle.pty->game().diagnostics();
            return;
        }
    }
    // The readings start once the last screen is complete, which keeps the work of starting and
    // drawing out of the idle figure.
    idle.start = Clock::now();
    idle.startNanoseconds = cpuNanoseconds(idle.pty->pid());
    idle.startTicks = idle.pty->game().cpuTicks();
}

// Takes the second pair of readings and turns the differences into the figures. A game that failed
// to get to its screen is left as it is, since it has no first readings.
void finishIdle(IdleGame& idle) {
    if (!idle.failure.empty()) return;
    const long long nanoseconds = cpuNanoseconds(idle.pty->pid());
    const long ticks = idle.pty->game().cpuTicks();
    const Clock::duration wall = Clock::now() - idle.start;
    // Without both readings there is no figure; percent then stays negative and the game appears
    // under the failures instead.
    if (nanoseconds < 0 || ticks < 0) {
        idle.failure = idle.what + ": the game ended while it should wait";
        return;
    }
    // CPU time over wall time, both in nanoseconds: 1 ms of work in a wait of 10 s is 100 ×
    // 1,000,000 / 10,000,000,000 = 0.01%.
    idle.percent = 100.0 * static_cast<double>(nanoseconds - idle.startNanoseconds) /
                   static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(wall).count());
    idle.ticks = ticks - idle.startTicks;
    idle.pty.reset();
}

// Gives the last five cells of a table row without the outer bars. Their order, median, p90,
// minimum, maximum and count, has to match the headings of the tables that use it.
std::string summaryCells(const Summary& summary, int decimals) {
    return fixed(summary.median, decimals) + " | " + fixed(summary.p90, decimals) + " | " +
           fixed(summary.minimum, decimals) + " | " + fixed(summary.maximum, decimals) + " | " +
           std::to_string(summary.count);
}

struct Options {
    std::string out = "BENCHMARKS.md";
    std::string micro;
    bool bytesOnly = false;  // the in-process byte counts alone, printed
    std::string game;        // another build of the game to measure
};

// An option that needs a value but stands last falls through to the usage text, like an unknown
// one, because its test also asks for a following argument. When such an option is given twice,
// the later value holds.
std::optional<Options> parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--out" && i + 1 < argc) {
            options.out = argv[++i];
        } else if (argument == "--micro" && i + 1 < argc) {
            options.micro = argv[++i];
        } else if (argument == "--game" && i + 1 < argc) {
            options.game = argv[++i];
        } else if (argument == "--bytes-only") {
            options.bytesOnly = true;
        } else {
            std::cerr
                << "usage: torvo_figures [--out BENCHMARKS.md] [--micro micro_bench.md] [--bytes-only] [--game PATH]\n";
            return std::nullopt;
        }
    }
    return options;
}

// Runs the measurements first and writes the sections afterwards, each of which adds one row to
// the summary and its tables to details. A failed measurement is collected in failures and does
// not stop the other kinds; it makes the result 1, while a missed goal does not change it.
int figures(const Options& options) {
    std::vector<FigureRow> rows;
    std::ostringstream details;
    std::vector<std::string> failures;

    // The walks in process: what every frame must show, and the bytes.
    std::cout << "replaying the walks in process...\n" << std::flush;
    const Walk menus = menuWalk();
    const Walk bank = bankWalk();
    const Walk victory = victoryWalk();
    // The replays have to outlive the measurements, which are given pointers and references into
    // their frames.
    const Replay menusReplay = replay(menus);
    const Replay bankReplay = replay(bank);
    const Replay victoryReplay = replay(victory);
    struct WalkBytes {
        std::string name;
        FrameBytes bytes;
    };
    // clang-format off
    std::vector<WalkBytes> walkBytes = {
        {"menus", countFrameBytes(menusReplay.frames)},
        {"online bank", countFrameBytes(bankReplay.frames)},
        {"victory", countFrameBytes(victoryReplay.frames)},
    };
    // clang-format on
    FrameBytes randomBytes;
    // The random games share one FrameBytes, so the table gets a single row for them instead of
    // 200.
    for (const Walk& walk : randomWalks(kRandomGames, 20261222)) randomBytes += countFrameBytes(replay(walk).frames);
    walkBytes.push_back({std::to_string(kRandomGames) + " random games", randomBytes});
    FrameBytes allBytes;
    for (const WalkBytes& walk : walkBytes) allBytes += walk.bytes;
    // Returns before any process is started, so this mode needs neither the game binary nor a
    // pseudo-terminal and leaves an existing report untouched.
    if (options.bytesOnly) {
        for (const WalkBytes& walk : walkBytes) {
            std::cout << walk.name << ": " << walk.bytes.frames << " frames, " << walk.bytes.rendered
                      << " bytes rendered, minimum " << walk.bytes.minimum << ", painting blanks too "
                      << walk.bytes.minimumWithBlanks << "\n";
        }
        return 0;
    }

    // Two games left waiting, for the idle figure, while the rest runs.
    std::cout << "starting the idle games...\n" << std::flush;
    IdleGame atTitle;
    atTitle.name = "title";
    atTitle.what = "title screen (waiting for a key)";
    IdleGame atPrompt;
    atPrompt.name = "prompt";
    atPrompt.what = "name prompt (editing a line)";
    // back() is the frame on which a step comes to rest. The title is reached without a key, the
    // name prompt with the first key of the menu walk.
    startIdle(atTitle, {&menusReplay.steps[0].back()}, {});
    startIdle(atPrompt, {&menusReplay.steps[0].back(), &menusReplay.steps[1].back()}, {menus.keys[0]});

    std::cout << "start-up...\n" << std::flush;
    const Startups startups = measureStartups(menusReplay.steps[0].back());
    if (!startups.failure.empty()) failures.push_back(startups.failure);

    std::cout << "key to frame...\n" << std::flush;
    std::vector<double> gameEcho;
    std::vector<double> gameScreens;
    std::vector<double> peer;
    std::vector<double> gameEchoCpu;
    std::vector<double> gameScreenCpu;
    std::vector<double> peerCpu;
    std::vector<double> gamePeaks;  // kB, one for each menu walk
    std::vector<double> peerPeaks;
    std::vector<std::pair<std::string, long>> gameResident;
    std::size_t realMenuBytes = 0;
    for (int round = 0; round < kLatencyRounds; ++round) {
        // Peer and game are new in each round, so key counts and high-water marks do not carry
        // over.
        EchoPeer echo;
        const GameRun game = runGameWalk(menus, menusReplay, &echo);
        // A failed round adds none of its samples, and no further rounds are tried; those already
        // complete still count.
        if (!game.failure.empty()) {
            failures.push_back(game.failure);
            break;
        }
        gameEcho.insert(gameEcho.end(), game.echoMicros.begin(), game.echoMicros.end());
        gameScreens.insert(gameScreens.end(), game.screenMicros.begin(), game.screenMicros.end());
        gameEchoCpu.insert(gameEchoCpu.end(), game.echoCpuMicros.begin(), game.echoCpuMicros.end());
        gameScreenCpu.insert(gameScreenCpu.end(), game.screenCpuMicros.begin(), game.screenCpuMicros.end());
        peerCpu.insert(peerCpu.end(), echo.cpuPerKey().begin(), echo.cpuPerKey().end());
        if (game.peakKilobytes > 0) gamePeaks.push_back(static_cast<double>(game.peakKilobytes));
        // Overwritten in each round, so the report shows the mappings and the byte count of the
        // last complete walk.
        gameResident = game.resident;
        realMenuBytes = game.outputBytes;
        peer.insert(peer.end(), echo.roundTrips().begin(), echo.roundTrips().end());
        // Read here because echo is destroyed at the end of the round.
        if (const long peak = echo.peakKilobytes(); peak > 0) peerPeaks.push_back(static_cast<double>(peak));
    }

    std::cout << "pauses (about 15 s)...\n" << std::flush;
    const GameRun bankRun = runGameWalk(bank, bankReplay);
    if (!bankRun.failure.empty()) failures.push_back(bankRun.failure);

    // The later start counts, so that both games have waited at least kIdleTime. When the other
    // figures took longer, the difference is negative and nothing is slept. A game that never got
    // to its screen keeps the clock's epoch as its start and loses the max.
    const auto idleLeft = kIdleTime - (Clock::now() - std::max(atTitle.start, atPrompt.start));
    if (idleLeft > Clock::duration::zero()) std::this_thread::sleep_for(idleLeft);
    finishIdle(atTitle);
    finishIdle(atPrompt);
    for (const IdleGame* idle : {&atTitle, &atPrompt}) {
        if (!idle->failure.empty()) failures.push_back(idle->failure);
    }

    // 1. Key to complete frame.
    {
        std::vector<double> allGame = gameEcho;
        allGame.insert(allGame.end(), gameScreens.begin(), gameScreens.end());
        const Summary game = summarize(allGame);
        const Summary echo = summarize(peer);
        // Without samples on either side the verdict is "not measured" rather than a miss. With an
        // echo median of 40 µs, a game median of 80 µs still meets the goal.
        const std::optional<bool> met =
            game.count > 0 && echo.count > 0 ? std::optional<bool>(game.median <= 2 * echo.median) : std::nullopt;
        rows.push_back({"1. key → complete frame",
                        "median " + fixed(game.median, 0) + " µs, echo peer " + fixed(echo.median, 0) + " µs (" +
                            fixed(echo.median > 0 ? game.median / echo.median : 0, 2) + "×)",
                        "median ≤ 2× the echo peer's", met,
                        "a key written to the pty until the read that completes the frame it causes (every cell "
                        "and the cursor as the in-process replay has them), over the menu walk, " +
                            std::to_string(kLatencyRounds) + " rounds; the echo peer answers the same keys"});
        details << "## 1. Key to complete frame\n\n"
                << "Each key of the menu walk (" << menus.keys.size()
                << " keys: title, name, main menu, home, shop, bank hall, items, help, kitchen note, a cheat "
                   "phrase, the quit question, Ctrl+C) is written to the pseudo-terminal; the time runs until the "
                   "read() that brought the last byte of the frame it causes returned, that is, the first read "
                   "after which the emulator shows the whole frame. The echo peer (bench/echo_peer.cpp: raw "
                   "mode, one byte read, a 13-byte frame written back) gets the same keys through the same "
                   "driver and emulator, in the same run, each right after the game's step for that key, so "
                   "that both run under the same conditions.\n\n"
                << "| program, keys | median µs | p90 µs | min µs | max µs | keys |\n|---|---|---|---|---|---|\n"
                << "| game, all keys | " << summaryCells(game, 0) << " |\n"
                << "| game, a character typed into a line | " << summaryCells(summarize(gameEcho), 0) << " |\n"
                << "| game, a key that brings another screen | " << summaryCells(summarize(gameScreens), 0) << " |\n"
                << "| echo peer | " << summaryCells(echo, 0) << " |\n\n";
    }

    // 1b. Processor time per key.
    {
        std::vector<double> allGame = gameEchoCpu;
        allGame.insert(allGame.end(), gameScreenCpu.begin(), gameScreenCpu.end());
        const Summary game = summarize(allGame);
        const Summary typed = summarize(gameEchoCpu);
        const Summary screens = summarize(gameScreenCpu);
        const Summary echo = summarize(peerCpu);
        // The peer's median must be above 0 as well, since it is the divisor and the measure of
        // the goal.
        const bool measured = game.count > 0 && screens.count > 0 && echo.count > 0 && echo.median > 0;
        const auto times = [&](double value) { return fixed(echo.median > 0 ? value / echo.median : 0, 2) + "×"; };
        // New screens have a condition of their own, because many cheap typed characters could
        // pull the common median down and hide a costly screen.
        rows.push_back(
            {"1b. processor time per key",
             "median " + fixed(game.median, 1) + " µs (" + times(game.median) + "), a new screen " +
                 fixed(screens.median, 1) + " µs (" + times(screens.median) + "), echo peer " + fixed(echo.median, 1) +
                 " µs",
             "median ≤ 1.25× the echo peer's, for all keys and for new screens",
             measured ? std::optional<bool>(game.median <= 1.25 * echo.median && screens.median <= 1.25 * echo.median)
                      : std::nullopt,
             "user + system time of the process (its CPU clock) from just before a key is typed to "
             "just before the next is, over the menu walk, " +
                 std::to_string(kLatencyRounds) + " rounds; the echo peer's over the same keys"});
        details << "## 1b. Processor time per key\n\n"
                << "The game's processor time for a key (user and system, from its CPU clock, which the kernel "
                   "keeps in nanoseconds) is read just before the key is typed and just before the next one "
                   "is, when the game is long back in its wait: everything the key cost it, the read, the "
                   "game's own work, the rendering and the write, and the wait it goes back into. The first "
                   "key of the walk and the last (Ctrl+C, the end) are left out. The echo peer's is read the "
                   "same way around its own round trips.\n\n"
                << "| program, keys | median µs | p90 µs | min µs | max µs | keys |\n|---|---|---|---|---|---|\n"
                << "| game, all keys | " << summaryCells(game, 1) << " |\n"
                << "| game, a character typed into a line | " << summaryCells(typed, 1) << " |\n"
                << "| game, a key that brings another screen | " << summaryCells(screens, 1) << " |\n"
                << "| echo peer | " << summaryCells(echo, 1) << " |\n\n";
    }

    // 2. Output bytes.
    {
        // Both counts come from the replays in process, so --game does not change them. A minimum
        // of 0 gives ratio 0 and no verdict; 1500 bytes against 1000 give 1.5 and just meet the
        // goal.
        const double ratio =
            allBytes.minimum > 0 ? static_cast<double>(allBytes.rendered) / static_cast<double>(allBytes.minimum) : 0;
        rows.push_back({"2. output bytes",
                        fixed(ratio, 2) + "× the minimum (" + std::to_string(allBytes.rendered) + " against " +
                            std::to_string(allBytes.minimum) + " bytes)",
                        "≤ 1.5× the minimum", allBytes.minimum > 0 ? std::optional<bool>(ratio <= 1.5) : std::nullopt,
                        "every frame the game presents over scripted walks, rendered in process by the terminal "
                        "host's renderer, against the least bytes that show the same changes (defined below)"});
        details << "## 2. Output bytes\n\n"
                << "Every frame that the game presents on the scripted host goes through the terminal host's "
                   "`Renderer`, as the real host sends it. The minimum is counted frame by frame against the "
                   "frame before (the first against a terminal whose content, cursor and colours are unknown, "
                   "so that every cell must be painted, as the program never trusts an erase to paint black):\n\n"
                << "- a cell counts as changed when what it shows changes: its glyph, its background, or its "
                   "foreground where the glyph is not blank (codes 0, 32 and 255 show no ink);\n"
                << "- each changed cell costs the UTF-8 bytes of its glyph;\n"
                << "- each run of changed cells costs one cursor move to its first cell, unless the cursor "
                   "already stands there (right after the last cell painted on the same row): the shortest of "
                   "CUP, CHA, VPA, CUF/CUB, CUU/CUD and CNL/CPL, alone or with a horizontal move, with a "
                   "parameter of 1 (or an empty first CUP parameter) left out;\n"
                << "- a changed cell whose background, or non-blank foreground, differs from the terminal's "
                   "current colours costs one SGR with what changes (ESC [ 3x m or 9x m, 4x m, or both in one);\n"
                << "- the cursor costs ESC [ ? 25 l / h (6 bytes) when it is hidden or shown, ESC [ n SP q "
                   "(5 bytes) when its shape changes, and one cursor move to its place while it is shown.\n\n"
                << "A renderer that rewrites a few unchanged cells instead of moving over them, or scrolls rows "
                   "instead of repainting them, can come in under this minimum at that frame.\n\n"
                << "| walk | frames | rendered bytes | minimum bytes | ratio | minimum painting blanks too | ratio | "
                   "first frame rendered / minimum | frame with the most excess, rendered / minimum |\n"
                   "|---|---|---|---|---|---|---|---|---|\n";
        for (const WalkBytes& walk : walkBytes) {
            const FrameBytes& b = walk.bytes;
            details << "| " << walk.name << " | " << b.frames << " | " << b.rendered << " | " << b.minimum << " | "
                    << fixed(b.minimum > 0 ? static_cast<double>(b.rendered) / static_cast<double>(b.minimum) : 0, 2)
                    << "× | " << b.minimumWithBlanks << " | "
                    << fixed(b.minimumWithBlanks > 0
                                 ? static_cast<double>(b.rendered) / static_cast<double>(b.minimumWithBlanks)
                                 : 0,
                             2)
                    << "× | " << b.firstRendered << " / " << b.firstMinimum << " | " << b.worstRendered << " / "
                    << b.worstMinimum << " |\n";
        }
        // The first frame of a walk has to paint every cell, and its large count would hide how
        // the later changes do. The totals include it, so the unsigned subtraction does not wrap.
        const std::size_t laterRendered = allBytes.rendered - allBytes.firstRendered;
        const std::size_t laterMinimum = allBytes.minimum - allBytes.firstMinimum;
        details << "| all | " << allBytes.frames << " | " << allBytes.rendered << " | " << allBytes.minimum << " | "
                << fixed(ratio, 2) << "× | " << allBytes.minimumWithBlanks << " | "
                << fixed(allBytes.minimumWithBlanks > 0
                             ? static_cast<double>(allBytes.rendered) / static_cast<double>(allBytes.minimumWithBlanks)
                             : 0,
                         2)
                << "× | " << allBytes.firstRendered << " / " << allBytes.firstMinimum << " | " << allBytes.worstRendered
                << " / " << allBytes.worstMinimum << " |\n\n"
                << "Without the first frame of each walk: " << laterRendered << " against " << laterMinimum
                << " bytes, "
                << fixed(laterMinimum > 0 ? static_cast<double>(laterRendered) / static_cast<double>(laterMinimum) : 0,
                         2)
                << "×.\n\n";
        if (realMenuBytes > 0) {
            // Entry 0 is the menu walk, the same one the real binary played; changing the order of
            // walkBytes would compare different walks.
            const FrameBytes& inProcess = walkBytes[0].bytes;
            // The difference is taken in signed numbers, because another build given with --game
            // may write less than this build's replay.
            details << "The real binary wrote " << realMenuBytes
                    << " bytes to the pseudo-terminal over the menu walk; its frames rendered in process come to "
                    << inProcess.rendered << " bytes, and the rest ("
                    << static_cast<long>(realMenuBytes) - static_cast<long>(inProcess.rendered)
                    << " bytes) is the start and end of the terminal session (cursor, autowrap, and the terminal "
                       "handed back).\n\n";
        }
    }

    // 3. Idle CPU.
    {
        std::optional<bool> met;
        std::string measured;
        for (const IdleGame* idle : {&atTitle, &atPrompt}) {
            if (idle->percent < 0) continue;
            // The first game measured turns the empty verdict into true or false, and from then on
            // both have to keep to 0.1%. With none measured it stays empty.
            met = met.value_or(true) && idle->percent <= 0.1;
            if (!measured.empty()) measured += "; ";
            measured += idle->name + " " + fixed(idle->percent, 4) + "%";
        }
        rows.push_back({"3. idle CPU", measured.empty() ? "—" : measured, "≤ 0.1% of one core", met,
                        "user + system CPU time of the waiting game over " +
                            std::to_string(std::chrono::duration_cast<std::chrono::seconds>(kIdleTime).count()) +
                            " s, from the process's CPU clock (and its /proc/PID/stat ticks)"});
        details << "## 3. Idle CPU\n\n"
                << "Two games wait while the other figures run: one at the title screen (waiting for a key), "
                   "one at the name prompt (editing a line, cursor shown). Their CPU time comes from the "
                   "process CPU clock (clock_getcpuclockid, nanoseconds) and, as a cross-check, utime + stime "
                   "of /proc/PID/stat (ticks of 10 ms).\n\n"
                << "| waiting at | CPU time | of one core | /proc ticks |\n|---|---|---|---|\n";
        for (const IdleGame* idle : {&atTitle, &atPrompt}) {
            if (idle->percent < 0) continue;
            // The share is scaled back to kIdleTime: 0.01% becomes 0.0001 × 10 s = 1000 µs. The
            // ticks beside it are not scaled and count over the real wait, which can be longer.
            const double seconds = std::chrono::duration_cast<std::chrono::duration<double>>(kIdleTime).count();
            details << "| " << idle->what << " | " << fixed(idle->percent / 100.0 * seconds * 1e6, 0) << " µs | "
                    << fixed(idle->percent, 4) << "% | " << idle->ticks << " |\n";
        }
        details << "\n";
    }

    // 4. Pause accuracy.
    {
        std::vector<Interval> timed = bankRun.intervals;
        if (bankRun.exit) timed.push_back(*bankRun.exit);
        double worst = 0;
        for (const Interval& interval : timed) {
            // The absolute value counts a frame that comes too early as much as a late one.
            worst = std::max(worst, std::abs(interval.measuredMs - interval.expectedMs));
        }
        std::string measured = "—";
        // A run that broke off before the exit shows a dash and no verdict, though the table below
        // still lists the intervals it got to. By the rule printed there, a pause of 5 is 5 × 18 +
        // 1 = 91 ticks or 5000 ms; an exit after 5003.20 ms is 3.20 off.
        if (bankRun.exit) {
            measured = "farewell " + fixed(bankRun.exit->measuredMs - bankRun.exit->expectedMs, 2) +
                       " ms off; worst of " + std::to_string(timed.size()) + " " + fixed(worst, 2) + " ms";
        }
        rows.push_back({"4. pause accuracy", measured, "within 5 ms of the tick count",
                        bankRun.exit ? std::optional<bool>(worst <= 5.0) : std::nullopt,
                        "the online bank's connect, checking and disconnect pauses and tones (frame to next "
                        "frame) and the farewell's pause(5) (frame to process exit), against the game's own "
                        "ticks of 1/18.2 s"});
        details << "## 4. Pause accuracy\n\n"
                << "The online bank walk (home computer, connect, login, checking, disconnect, then the quit "
                   "and the farewell). Each line is a frame that follows the one before on the clock, not on "
                   "a key; expected is the interval on the console's own clock (pauses of 18 ticks a second, "
                   "one more for every five seconds and one more when the rest is 3 or 4; tones of 1 or 2 "
                   "ticks; a tick is 1/18.2 s), measured is from the read that completed one frame to the "
                   "read that completed the next, and for the farewell from its frame to the process's exit "
                   "status.\n\n"
                << "| change | expected ms | measured ms | off by ms |\n|---|---|---|---|\n";
        for (const Interval& interval : timed) {
            details << "| " << interval.what << " | " << fixed(interval.expectedMs, 2) << " | "
                    << fixed(interval.measuredMs, 2) << " | " << fixed(interval.measuredMs - interval.expectedMs, 2)
                    << " |\n";
        }
        details << "\n";
    }

    // 5. Start-up.
    {
        const Summary game = summarize(startups.gameMillis);
        const Summary truth = summarize(startups.trueMillis);
        const Summary echo = summarize(startups.echoMillis);
        // The echo peer is shown for comparison and takes no part in the goal, so its samples are
        // not asked for.
        const bool measured = game.count > 0 && truth.count > 0;
        rows.push_back({"5. start-up",
                        "median " + fixed(game.median, 2) + " ms, /bin/true " + fixed(truth.median, 2) + " ms (" +
                            fixed(truth.median > 0 ? game.median / truth.median : 0, 2) + "×)",
                        "≤ 3× /bin/true",
                        measured ? std::optional<bool>(game.median <= 3 * truth.median) : std::nullopt,
                        "fork and exec under the driver to the read that completes the title screen, against "
                        "/bin/true to its exit status, median of " +
                            std::to_string(kStartups) + " each, interleaved"});
        details << "## 5. Start-up\n\n"
                << "From just before the driver forks to the read that completes the title screen (the game), "
                   "to the exit status (/bin/true), and to the first output (the echo peer, a small C++ "
                   "program that sets raw mode and writes a few bytes). The runs take turns.\n\n"
                << "| program | median ms | p90 ms | min ms | max ms | runs |\n|---|---|---|---|---|---|\n"
                << "| game to its title screen | " << summaryCells(game, 2) << " |\n"
                << "| /bin/true to its exit | " << summaryCells(truth, 2) << " |\n"
                << "| echo peer to its first output | " << summaryCells(echo, 2) << " |\n\n";
    }

    // 6. Memory.
    {
        const Summary menuPeaks = summarize(gamePeaks);
        // The menu walks keep a summary of their own for the table, while the goal is checked with
        // the bank walk's peak added.
        std::vector<double> allPeaks = gamePeaks;
        if (bankRun.peakKilobytes > 0) allPeaks.push_back(static_cast<double>(bankRun.peakKilobytes));
        const Summary game = summarize(allPeaks);
        const Summary echo = summarize(peerPeaks);
        const auto mib = [](double kilobytes) { return fixed(kilobytes / 1024.0, 2); };
        // The maximum has to keep to the limit of 4 × 1024 = 4096 kB, so a single large run is
        // enough to miss it.
        rows.push_back({"6. memory",
                        game.count > 0
                            ? "peak RSS " + mib(game.maximum) + " MiB at most (median " + mib(game.median) + " MiB)"
                            : "—",
                        "≤ 4 MiB", game.count > 0 ? std::optional<bool>(game.maximum <= 4 * 1024) : std::nullopt,
                        "VmHWM of /proc/PID/status at the last prompt of each menu walk and during the farewell "
                        "pause, just before the exit; the largest of " +
                            std::to_string(game.count) + " runs"});
        details << "## 6. Memory\n\n"
                << "The high-water mark of the resident set (VmHWM) of the game, read at its last prompt of "
                   "each menu walk and while the farewell pause runs out at the end of the bank walk; the "
                   "echo peer's, a small C++ program linked the same way, for comparison.\n\n"
                << "| program | median MiB | min MiB | max MiB | runs |\n|---|---|---|---|---|\n"
                << "| game, menu walk | " << mib(menuPeaks.median) << " | " << mib(menuPeaks.minimum) << " | "
                << mib(menuPeaks.maximum) << " | " << menuPeaks.count << " |\n"
                << "| game, online bank walk to the exit | "
                << (bankRun.peakKilobytes > 0 ? mib(static_cast<double>(bankRun.peakKilobytes)) : "—") << " | | | 1 |\n"
                << "| echo peer | " << mib(echo.median) << " | " << mib(echo.minimum) << " | " << mib(echo.maximum)
                << " | " << echo.count << " |\n\n";
        if (!gameResident.empty()) {
            long total = 0;
            for (const auto& [mapping, kilobytes] : gameResident) total += kilobytes;
            details << "What the game has resident at its last prompt of the menu walk ("
                    << fixed(static_cast<double>(total) / 1024.0, 2) << " MiB"
                    << "), by mapping, from /proc/PID/smaps:\n\n| mapping | resident |\n|---|---|\n";
            for (const auto& [mapping, kilobytes] : gameResident) {
                if (kilobytes <= 0) continue;
                // The words replace the path just where it is spelled as in gameBinary; other
                // mappings keep the name they came with.
                details << "| " << (mapping == gameBinary ? std::string("the game's own binary") : mapping) << " | "
                        << kilobytes << " kB |\n";
            }
            details << "\n";
        }
    }

    // Put together last, since the summary table stands before the details but needs the rows of
    // all the sections.
    std::ostringstream report;
    report << "# Benchmarks\n\n"
           << "Written by `make bench` (bench/figures_main.cpp and bench/micro_bench.cpp); run it again to "
              "measure this machine. The figures are measurements, not tests: nothing fails on them.\n\n"
           << "## Machine\n\n| | |\n|---|---|\n";
    for (const MachineFact& fact : describeMachine()) report << "| " << fact.name << " | " << fact.value << " |\n";
    report << "\n## Figures\n\n" << markdownTable(rows) << "\n" << details.str();
    if (!options.micro.empty()) {
        // A file that is missing or empty yields an empty text, and the section is left out
        // without a failure.
        std::ifstream micro(options.micro);
        std::stringstream text;
        text << micro.rdbuf();
        if (!text.str().empty()) {
            report << "## Microbenchmarks\n\nGoogle Benchmark (bench/micro_bench.cpp), one run each.\n\n"
                   << text.str() << "\n";
        }
    }
    if (!failures.empty()) {
        report << "## Failures\n\n";
        for (const std::string& failure : failures) report << "```\n" << failure << "\n```\n\n";
    }

    std::cout << "\n" << consoleTable(rows) << "\n";
    for (const std::string& failure : failures) std::cout << "failure: " << failure << "\n";
    // Opened as late as this, so a run that is broken off leaves the former report whole; opening
    // empties the file.
    std::ofstream file(options.out);
    file << report.str();
    // A file that could not be opened shows here: the stream is then in a failed state from the
    // start and the write does nothing.
    if (!file) {
        std::cerr << "torvo_figures: cannot write " << options.out << "\n";
        return 1;
    }
    std::cout << "written to " << options.out << "\n";
    return failures.empty() ? 0 : 1;
}

}  // namespace

}  // namespace torvo::bench

// The exit status is 2 for a wrong command line, 1 for a failed measurement or an unwritable
// report and 0 otherwise.
int main(int argc, char** argv) {
    // The driver writes to pseudo-terminals whose reader may be gone.
    signal(SIGPIPE, SIG_IGN);
    const auto options = torvo::bench::parseOptions(argc, argv);
    if (!options) return 2;
    // Has to come before figures(), which starts its games with whatever gameBinary holds then.
    if (!options->game.empty()) torvo::bench::gameBinary = options->game;
    return torvo::bench::figures(*options);
}
