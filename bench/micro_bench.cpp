// Microbenchmarks of the console's hot pieces: the number format, the
// renderer's diff of a whole-screen change, of a one-line change and of one
// typed character, its full repaint, the new screens of the menu walk, the crash-restore bytes the host works
// out before a frame whose cursor moved, the key decoder, and the logs of
// games: a key recorded into a file, and the whole winning road replayed
// at once.
//
// Besides Google Benchmark's own flags, --markdown=PATH writes the results
// as a Markdown table for BENCHMARKS.md.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <iomanip>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/number_format.hpp"
#include "game/game.hpp"
#include "replay/key_log.hpp"
#include "desktop/log_file.hpp"
#include "replay/recording_host.hpp"
#include "replay/replaying_host.hpp"
#include "support/scripted_host.hpp"
#include "console/screen.hpp"
#include "hosts/terminal/key_decoder.hpp"
#include "hosts/terminal/renderer.hpp"
#include "hosts/terminal/terminal_io.hpp"
#include "hosts/terminal/terminal_signals.hpp"
#include "walks.hpp"

namespace torvo {
namespace {

void formatNumbers(benchmark::State& state) {
    const float values[] = {0.0f, 50.0f, 2000.5f, -0.25f, 12345678.0f, 1.5e-7f, 4.95f - 5.0f, 3.4e38f};
    for (auto _ : state) {
        for (float value : values) benchmark::DoNotOptimize(formatNumber(value));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(std::size(values)));
}
BENCHMARK(formatNumbers);

Screen filledScreen(char first) {
    Screen screen;
    for (int row = 1; row <= Screen::kRows; ++row) {
        screen.setForeground((row + first) % 16);
        screen.moveCursor(row, 1);
        std::string text(80, static_cast<char>(first + row % 20));
        text[10] = static_cast<char>(219);
        screen.writeCharacters(row == Screen::kRows ? text.substr(0, 79) : text);
    }
    return screen;
}

void renderWholeScreenChange(benchmark::State& state) {
    const Screen frames[] = {filledScreen('a'), filledScreen('A')};
    Renderer renderer;
    renderer.render(frames[0], CursorShape::Hidden);
    std::size_t bytes = 0;
    int next = 1;
    for (auto _ : state) {
        bytes += renderer.render(frames[next], CursorShape::Hidden).size();
        next ^= 1;
    }
    state.counters["bytes/frame"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}
BENCHMARK(renderWholeScreenChange);

void renderOneLineChange(benchmark::State& state) {
    Screen frames[2] = {filledScreen('a'), filledScreen('a')};
    frames[1].moveCursor(12, 1);
    frames[1].setForeground(14);
    frames[1].writeCharacters("Olet kotonasi. Mit\x84 teet?");
    Renderer renderer;
    renderer.render(frames[0], CursorShape::Underline);
    std::size_t bytes = 0;
    int next = 1;
    for (auto _ : state) {
        bytes += renderer.render(frames[next], CursorShape::Underline).size();
        next ^= 1;
    }
    state.counters["bytes/frame"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}
BENCHMARK(renderOneLineChange);

// A character typed into a line: one cell and the cursor move on.
void renderTypedCharacter(benchmark::State& state) {
    Screen frames[2] = {filledScreen('a'), filledScreen('a')};
    for (Screen& frame : frames) frame.moveCursor(24, 1);
    frames[1].writeCharacter('x');
    Renderer renderer;
    renderer.render(frames[0], CursorShape::Underline);
    std::size_t bytes = 0;
    int next = 1;
    for (auto _ : state) {
        bytes += renderer.render(frames[next], CursorShape::Underline).size();
        next ^= 1;
    }
    state.counters["bytes/frame"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}
BENCHMARK(renderTypedCharacter);

// The repaint after start, resume or resize: every cell of the frame.
void renderFullRepaint(benchmark::State& state) {
    const Screen frame = filledScreen('a');
    Renderer renderer;
    std::size_t bytes = 0;
    for (auto _ : state) {
        renderer.forget();
        bytes += renderer.render(frame, CursorShape::Hidden).size();
    }
    state.counters["bytes/frame"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}
BENCHMARK(renderFullRepaint);

// The screens that keys bring on the walk through the menus, each drawn
// over the one before as the game draws them: what a new screen costs the
// renderer in the game.
void renderMenuWalkScreens(benchmark::State& state) {
    std::vector<bench::ScriptedHost::Frame> frames = bench::replay(bench::menuWalk()).frames;
    Renderer renderer;
    renderer.render(frames.front().screen, frames.front().cursor);
    std::size_t bytes = 0;
    std::size_t rendered = 0;
    std::size_t next = 1;
    for (auto _ : state) {
        const bench::ScriptedHost::Frame& frame = frames[next];
        bytes += renderer.render(frame.screen, frame.cursor).size();
        ++rendered;
        next = next + 1 < frames.size() ? next + 1 : 0;
    }
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["bytes/frame"] = static_cast<double>(bytes) / static_cast<double>(rendered);
}
BENCHMARK(renderMenuWalkScreens);

// What the terminal host does before a frame whose cursor moved, so that a
// crash can still hand the terminal back: the leave bytes with the cursor
// under the new frame, handed to the crash path. A frame whose cursor stays
// keeps the bytes prepared before.
void prepareCrashRestore(benchmark::State& state) {
    Screen frames[2] = {filledScreen('a'), filledScreen('a')};
    frames[0].moveCursor(24, 5);
    frames[1].moveCursor(24, 6);
    std::size_t bytes = 0;
    int next = 0;
    for (auto _ : state) {
        const std::string restore = leaveSequence(TerminalCapabilities {}, &frames[next]);
        setCrashRestoreBytes(restore);
        bytes += restore.size();
        next ^= 1;
    }
    state.counters["bytes"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}
BENCHMARK(prepareCrashRestore);

void decodeKeys(benchmark::State& state) {
    std::string input;
    for (int i = 0; i < 50; ++i) input += "Eeva Saarikangas\r\x1b[1;5D\x1b[3~\xc3\xa4\xc3\xb6\x1bOP\x7f";
    std::vector<Key> keys;
    for (auto _ : state) {
        KeyDecoder decoder;
        keys.clear();
        decoder.feed(input, keys);
        benchmark::DoNotOptimize(keys.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(input.size()));
}
BENCHMARK(decodeKeys);

// What recording adds to a key: the line formatted and handed to the
// system (written and flushed into a file) before the game gets the key.
void recordKey(benchmark::State& state) {
    testing::ScriptedHost live;
    const std::string path = "micro_bench_record.log";
    std::remove(path.c_str());
    LogFileProblem problem;
    auto file = LogFile::open(path, LogFile::Use::Create, problem);
    if (!file) {
        state.SkipWithError(std::strerror(problem.error));
        return;
    }
    WholeLineWriter writer(*file, 0, 0);
    RecordingHost recording(live, writer);
    for (auto _ : state) {
        live.type("a");
        benchmark::DoNotOptimize(recording.nextKeyEvent(kNoDeadline));
    }
    std::remove(path.c_str());
}
BENCHMARK(recordKey);

// The whole winning road at once, from reading its file to the farewell:
// what --continue does before the game shows its screen.
void replayWinningRoadAtOnce(benchmark::State& state) {
    std::ifstream in(TORVO_WINNING_ROAD, std::ios::binary);
    const std::optional<std::string> text(std::in_place, std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>());
    if (!in || text->empty()) {
        state.SkipWithError("the winning road cannot be read");
        return;
    }
    for (auto _ : state) {
        const LogParse parse = parseLog(*text);
        testing::ScriptedHost live;
        ReplayingHost atOnce(live, *parse.log, ReplayPace::AtOnce);
        benchmark::DoNotOptimize(playGame(atOnce));
    }
    state.counters["keys"] = static_cast<double>(parseLog(*text).log->events.size());
}
BENCHMARK(replayWinningRoadAtOnce)->Unit(benchmark::kMillisecond);

// A long game continued at once, from its text to its last screen: the
// page's figure of a game of 100 000 keys kept (bench/web_figures.js), the
// same keys here. The title, the name, then the kitchen note and home again
// a key every quarter of a second, and a line being typed at the end.
void continueLongGameAtOnce(benchmark::State& state) {
    std::string text = formatLogHeader(LogHeader {kGameRules, {}, Language::Finnish});
    std::int64_t moment = 1000;
    std::size_t keys = 0;
    const auto key = [&](std::string_view name) {
        text += std::to_string(moment) + " " + std::string(name) + "\n";
        moment += 250;
        ++keys;
    };
    for (const char* name : {"Space", "V", "i", "l", "l", "e", "Enter", "Space", "1", "Enter"}) key(name);
    while (keys + 3 < 100000) {
        for (const char* name : {"4", "Enter", "Space"}) key(name);
    }
    key("Ä");
    key("i");
    for (auto _ : state) {
        const LogParse parse = parseLog(text);
        // The player is gone once the log has been taken: the game ends.
        testing::ScriptedHost live;
        live.closeInput();
        ReplayingHost atOnce(live, *parse.log, ReplayPace::AtOnce);
        benchmark::DoNotOptimize(playGame(atOnce));
    }
    state.counters["keys"] = static_cast<double>(keys);
}
BENCHMARK(continueLongGameAtOnce)->Unit(benchmark::kMillisecond);

// Shows the results on the console as usual and keeps them for the table.
class MarkdownReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (!run.error_occurred) runs_.push_back(run);
        }
    }

    std::string table() const {
        std::ostringstream out;
        out << "| benchmark | time per iteration | CPU per iteration | iterations | counters |\n"
            << "|---|---|---|---|---|\n";
        for (const Run& run : runs_) {
            const char* unit = benchmark::GetTimeUnitString(run.time_unit);
            out << "| " << run.benchmark_name() << " | " << std::fixed << std::setprecision(1)
                << run.GetAdjustedRealTime() << " " << unit << " | " << run.GetAdjustedCPUTime() << " " << unit << " | "
                << run.iterations << " | ";
            const char* separator = "";
            for (const auto& [name, counter] : run.counters) {
                out << separator << name << " " << humanReadable(counter.value, counter.oneK);
                separator = ", ";
            }
            out << " |\n";
        }
        return out.str();
    }

private:
    static std::string humanReadable(double value, benchmark::Counter::OneK oneK) {
        static constexpr const char* kDecimal[] = {"", "k", "M", "G", "T"};
        static constexpr const char* kBinary[] = {"", "Ki", "Mi", "Gi", "Ti"};
        const double step = oneK == benchmark::Counter::kIs1024 ? 1024.0 : 1000.0;
        int prefix = 0;
        while (value >= step && prefix < 4) {
            value /= step;
            ++prefix;
        }
        std::ostringstream out;
        out << std::setprecision(value < 10 ? 3 : 4) << value
            << (oneK == benchmark::Counter::kIs1024 ? kBinary : kDecimal)[prefix];
        return out.str();
    }

    std::vector<Run> runs_;
};

}  // namespace
}  // namespace torvo

int main(int argc, char** argv) {
    constexpr std::string_view kMarkdownFlag = "--markdown=";
    std::string markdownPath;
    std::vector<char*> arguments;
    for (int i = 0; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument.starts_with(kMarkdownFlag)) {
            markdownPath = argument.substr(kMarkdownFlag.size());
        } else {
            arguments.push_back(argv[i]);
        }
    }
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;

    torvo::MarkdownReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    if (!markdownPath.empty()) {
        std::ofstream file(markdownPath);
        file << reporter.table();
        if (!file) {
            std::fprintf(stderr, "micro_bench: cannot write %s\n", markdownPath.c_str());
            return 1;
        }
    }
    return 0;
}
