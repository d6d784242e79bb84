// Keeping a game in its log: a game that ended continues from just before
// the key that ended it, a writer that fails leaves whole lines that
// continue, a log file is never written over and has one game at a time,
// and a watched log keeps its pace across a stop.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "console/console.hpp"
#include "game/game.hpp"
#include "desktop/continuation.hpp"
#include "desktop/log_file.hpp"
#include "replay/recording_host.hpp"
#include "replay/replaying_host.hpp"
#include "support/file_contents.hpp"
#include "support/screen_expect.hpp"
#include "support/scripted_host.hpp"
#include "support/string_log_writer.hpp"

namespace torvo {
namespace {

using namespace std::chrono_literals;
using testing::contentsOf;
using testing::ScriptedHost;
using testing::textAt;
namespace fs = std::filesystem;

KeyLog logOf(const std::string& text) {
    const LogParse parse = parseLog(text);
    EXPECT_TRUE(parse.log) << parse.error.line << ": " << parse.error.message;
    return parse.log.value_or(KeyLog {});
}

KeyLog winningRoad() { return logOf(contentsOf(TORVO_WINNING_ROAD)); }

// The first events of a log, as a log.
KeyLog firstEvents(KeyLog log, std::size_t count) {
    log.events.resize(count);
    return log;
}

// The screen a log's game stands at when it has played the log at once and
// waits for the player.
Screen continuedScreen(const KeyLog& log) {
    ScriptedHost live;
    ReplayingHost replaying(live, log, ReplayPace::AtOnce);
    EXPECT_THROW(playGame(replaying, log.header.language), testing::ScriptExhausted) << "the game waits for the player";
    EXPECT_FALSE(live.frames().empty());
    return live.frames().empty() ? Screen {} : live.frames().back().screen;
}

// The keys of a game typed a second apart, recorded as its log.
KeyLog recordedGame(std::initializer_list<std::string_view> keys) {
    ScriptedHost live;
    for (std::string_view step : keys) {
        live.advanceScript(1s);
        live.type(step);
    }
    testing::StringLogWriter writer;
    {
        RecordingHost recording(live, writer);
        try {
            playGame(recording);
        } catch (const testing::ScriptExhausted&) {}
    }
    return logOf(writer.text);
}

TEST(Continuation, AGameThatEndedGoesOnFromJustBeforeTheKeyThatEndedIt) {
    struct Case {
        const char* what;
        KeyLog log;
        std::size_t eventsCut;  // from the end of the log
        std::function<void(const Screen&)> expect;
    };
    // clang-format off
    const Case cases[] = {
        {"Break in the name", recordedGame({" ", "Vil", "\x03"}), 1,
         [](const Screen& screen) {
             EXPECT_TRUE(textAt(screen, 10, 25, "Mikä sinun nimesi on?"_cp, color::kLightGreen));
             EXPECT_TRUE(textAt(screen, 11, 25, "Vil", color::kLightGreen));
         }},
        {"the main menu's quit", recordedGame({" ", "Ville\r", " ", "0", "\r"}), 1,
         [](const Screen& screen) {
             EXPECT_TRUE(textAt(screen, 14, 33, " Lopeta"_cp, color::kRed));
             EXPECT_TRUE(textAt(screen, 16, 30, "0", color::kLightGrey));
         }},
        {"the quit from home", recordedGame({" ", "Ville\r", " ", "1\r", "0\r", "0", "\r"}), 1,
         [](const Screen& screen) {
             testing::expectSpans(screen, testing::screens::kQuitConfirmation);
             EXPECT_TRUE(textAt(screen, 9, 1, "0", color::kLightGrey));
         }},
        {"the farewell after the victory", winningRoad(), 1,
         [](const Screen& screen) {
             testing::expectSpans(screen, testing::screens::kPlayAgain);
             EXPECT_TRUE(textAt(screen, 17, 1, "0", color::kLightGrey));
         }},
        {"Break typed ahead, every key at one moment", recordedGame({" Vil\x03"}), 1,
         [](const Screen& screen) { EXPECT_TRUE(textAt(screen, 11, 25, "Vil", color::kLightGreen)); }},
        {"a key that cut the farewell short", logOf(contentsOf(TORVO_WINNING_ROAD) + "166500 x\n"), 2,
         [](const Screen& screen) { testing::expectSpans(screen, testing::screens::kPlayAgain); }},
        {"a game that still waits for the player", recordedGame({" ", "Vil"}), 0,
         [](const Screen& screen) { EXPECT_TRUE(textAt(screen, 11, 25, "Vil", color::kLightGreen)); }},
    };
    // clang-format on
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        ASSERT_FALSE(row.log.events.empty());
        const std::size_t kept = eventsToPlayOn(row.log);
        EXPECT_EQ(kept, row.log.events.size() - row.eventsCut);
        row.expect(continuedScreen(firstEvents(row.log, kept)));
    }
}

// A file that takes bytes up to a limit, then one short write, then none:
// a disk that fills. Its cut may fail too, as on a disk that has failed.
class FillingFile : public AppendableFile {
public:
    FillingFile(std::size_t limit, bool cutFails) : limit_(limit), cutFails_(cutFails) {}

    std::int64_t appendBytes(std::string_view bytes, int& error) override {
        const std::size_t room = limit_ - std::min(limit_, text.size());
        if (room == 0) {
            error = ENOSPC;
            return -1;
        }
        const std::size_t taken = std::min(room, bytes.size());
        text.append(bytes.substr(0, taken));
        return static_cast<std::int64_t>(taken);
    }
    int cutBack(std::uint64_t size) override {
        if (cutFails_) return EIO;
        text.resize(static_cast<std::size_t>(size));
        return 0;
    }

    std::string text;

private:
    std::size_t limit_;
    bool cutFails_;
};

// Notes the screen the game shows each time it waits for the player, by
// the number of keys it has taken by then.
class WaitWatcher : public Host {
public:
    explicit WaitWatcher(Host& inner) : inner_(inner) {}

    std::map<std::size_t, Screen> screens;

    void present(const Screen& screen, CursorShape cursor) override {
        shown_ = screen;
        inner_.present(screen, cursor);
    }
    std::optional<KeyEvent> nextKeyEvent(TimePoint deadline) override {
        if (deadline == kNoDeadline) screens[taken_] = shown_;
        auto event = inner_.nextKeyEvent(deadline);
        if (event && event->kind != KeyEvent::Kind::InputClosed) ++taken_;
        return event;
    }
    TimePoint now() const override { return inner_.now(); }
    TimeOfDay timeOfDay() const override { return inner_.timeOfDay(); }
    void startTone(int frequencyHz, Duration length) override { inner_.startTone(frequencyHz, length); }
    void beep() override { inner_.beep(); }

private:
    Host& inner_;
    Screen shown_;
    std::size_t taken_ = 0;
};

// As a database is tested by failing its writes at every byte: the winning
// road recorded into a file that fills after N bytes, for every N through
// the road's log, stops at the first line that does not fit, and leaves a
// log that holds every whole line before it and continues to the screen of
// its last whole key.
TEST(WholeLineWriter, AFileThatFillsAtAnyByteLeavesALogThatContinuesFromItsLastWholeKey) {
    const KeyLog road = winningRoad();
    std::string whole = formatLogHeader(road.header);
    std::vector<std::size_t> lineEnds {whole.size()};
    for (const LoggedEvent& event : road.events) {
        whole += formatLogEvent(event);
        lineEnds.push_back(whole.size());
    }
    // The road watched: the screens it waits for the player at.
    ScriptedHost watched;
    ReplayingHost watching(watched, road, ReplayPace::Recorded);
    WaitWatcher watcher(watching);
    playGame(watcher, road.header.language);
    ASSERT_GT(watcher.screens.size(), 50u);
    std::set<std::size_t> continued;
    int compared = 0;
    for (bool cutFails : {false, true}) {
        for (std::size_t limit = 0; limit <= whole.size(); ++limit) {
            SCOPED_TRACE("limit " + std::to_string(limit) + (cutFails ? ", its cut failing" : ""));
            FillingFile file(limit, cutFails);
            WholeLineWriter writer(file, 0, 0);
            ScriptedHost live;
            bool stopped = false;
            try {
                ReplayingHost replaying(live, road, ReplayPace::AtOnce);
                RecordingHost recording(replaying, writer, road.header.language);
                playGame(recording, road.header.language);
            } catch (const LogUnwritable& unwritable) {
                EXPECT_EQ(unwritable.error, ENOSPC);
                stopped = true;
            }
            const auto wholeLines =
                static_cast<std::size_t>(std::upper_bound(lineEnds.begin(), lineEnds.end(), limit) - lineEnds.begin());
            ASSERT_EQ(stopped, limit < whole.size());
            if (wholeLines == 0) continue;  // not even the header: the game never began
            const std::size_t kept = wholeLines - 1;
            if (!cutFails) {
                ASSERT_EQ(file.text, whole.substr(0, lineEnds[kept]));
            }
            const LogParse parse = parseLog(file.text);
            ASSERT_TRUE(parse.log) << parse.error.message;
            ASSERT_TRUE(parse.log->events == firstEvents(road, kept).events);
            if (!stopped) break;
            // Continued, it waits at the screen the game waited at after
            // those keys (where it did, and not in a pause).
            if (continued.insert(kept).second && watcher.screens.contains(kept)) {
                ASSERT_TRUE(continuedScreen(*parse.log) == watcher.screens[kept]) << kept << " keys";
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 50);
}

TEST(WholeLineWriter, WhatFollowsTheWholeLinesIsCutOffBeforeTheFirstNewLineAndNotBefore) {
    FillingFile file(1000, false);
    file.text = "line 1\nline 2\ncut sh";
    WholeLineWriter writer(file, 14, file.text.size());
    EXPECT_EQ(file.text, "line 1\nline 2\ncut sh") << "nothing is cut before a line goes out";
    writer.append("line 3\n");
    writer.append("line 4\n");
    EXPECT_EQ(file.text, "line 1\nline 2\nline 3\nline 4\n");
}

// Real files in a scratch folder of the test's own.
class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("torvo-log-file-" + std::to_string(getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    std::string path(const char* name) const { return (folder_ / name).string(); }

    fs::path folder_;
};

TEST_F(LogFileTest, ANewLogIsNeverOneThatExistsAndALogInPlayIsLockedAgainstASecondGame) {
    const std::string log = path("game.log");
    std::ofstream(log) << "a kept game\n";
    LogFileProblem problem;
    EXPECT_FALSE(LogFile::open(log, LogFile::Use::Create, problem));
    EXPECT_EQ(problem.kind, LogFileProblem::Kind::Exists);
    EXPECT_EQ(contentsOf(log), "a kept game\n");

    auto first = LogFile::open(log, LogFile::Use::Continue, problem);
    ASSERT_TRUE(first);
    for (LogFile::Use second : {LogFile::Use::Continue}) {
        EXPECT_FALSE(LogFile::open(log, second, problem));
        EXPECT_EQ(problem.kind, LogFileProblem::Kind::InPlay);
    }
    EXPECT_TRUE(LogFile::open(log, LogFile::Use::Read, problem)) << "a watcher only reads";
    first.reset();
    EXPECT_TRUE(LogFile::open(log, LogFile::Use::Continue, problem)) << "the lock goes with the game";

    auto created = LogFile::open(path("new.log"), LogFile::Use::Create, problem);
    ASSERT_TRUE(created);
    EXPECT_FALSE(LogFile::open(path("new.log"), LogFile::Use::Continue, problem));
    EXPECT_EQ(problem.kind, LogFileProblem::Kind::InPlay);

    EXPECT_FALSE(LogFile::open(path("no/such/folder.log"), LogFile::Use::Create, problem));
    EXPECT_EQ(problem.kind, LogFileProblem::Kind::System);
    EXPECT_EQ(problem.error, ENOENT);
}

// A paste of a megabyte at the name, each key with its arrival as the
// terminal writes it: some twenty megabytes of log, which reads back whole.
// (The end-to-end tests continue such a log.)
TEST_F(LogFileTest, ALogOfAMegabytePasteReadsBackWhole) {
    const std::string log = path("paste.log");
    {
        std::string text = "torvo-log 2 rules 1 start 10:00:00.00 lang fi\n1000 Space\n";
        for (int key = 0; key < 1'000'000; ++key) text += "2000 x arrived 2000\n";
        std::ofstream(log, std::ios::binary) << text;
    }
    EXPECT_GT(fs::file_size(log), 16u << 20);
    LogFileProblem problem;
    auto file = LogFile::open(log, LogFile::Use::Read, problem);
    ASSERT_TRUE(file);
    LogReader reader;
    std::uint64_t bytes = 0;
    ASSERT_EQ(file->readInto(reader, bytes), 0);
    EXPECT_EQ(bytes, fs::file_size(log));
    const LogParse parse = reader.finish();
    ASSERT_TRUE(parse.log) << parse.error.line << ": " << parse.error.message;
    EXPECT_EQ(parse.log->events.size(), 1'000'001u);
    EXPECT_EQ(parse.lineEnds.back(), bytes);
}

// Watched, a log that the program was stopped in (Ctrl+Z, SIGSTOP) goes on
// at its pace from where it was: the key owed comes, and the next one its
// recorded while after it, not at once.
TEST(ReplayingHost, WatchingKeepsItsPaceAcrossAStop) {
    ScriptedHost live;
    const KeyLog log = logOf("torvo-log 2 rules 1 start 08:00:00.00 lang fi\n1000 a\n2000 b\n5000 c\n");
    ReplayingHost replaying(live, log, ReplayPace::Recorded);
    Console console(replaying);
    console.waitKey();
    EXPECT_EQ(live.elapsed(), 1000ms);
    live.stopDuringNextWait(12s);
    console.waitKey();
    EXPECT_EQ(live.elapsed(), 14000ms) << "the key owed when the program went on";
    console.waitKey();
    EXPECT_EQ(live.elapsed(), 17000ms) << "three seconds after it, as recorded";
}

}  // namespace
}  // namespace torvo
