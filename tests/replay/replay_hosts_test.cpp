// The recording and replaying hosts on the scripted host's virtual clock.

#include <gtest/gtest.h>

#include <string>

#include "console/console.hpp"
#include "replay/recording_host.hpp"
#include "replay/replaying_host.hpp"
#include "support/scripted_host.hpp"
#include "support/string_log_writer.hpp"

namespace torvo {
namespace {

using namespace std::chrono_literals;
using testing::ScriptedHost;

using StringWriter = testing::StringLogWriter;

// The start is written HH:MM:SS.hh. Finnish matches what a RecordingHost writes when it is given
// no language.
std::string header(std::string_view start) { return "torvo-log 2 rules 1 start " + std::string(start) + " lang fi\n"; }

// A log that does not parse marks the test as failed and gives an empty log, so the caller goes on
// without reading an empty optional. ASSERT_TRUE can't be used here, as it returns without a
// value.
KeyLog logOf(const std::string& text) {
    const LogParse parse = parseLog(text);
    EXPECT_TRUE(parse.log) << parse.error.message;
    return parse.log.value_or(KeyLog {});
}

TEST(RecordingHost, EachKeyIsWrittenBeforeTheGameGetsIt) {
    ScriptedHost live;
    live.setClock(17, 40, 12, 34);
    StringWriter writer;
    RecordingHost recording(live, writer);
    EXPECT_EQ(writer.text, header("17:40:12.34")) << "the header comes before anything else";

    // The key comes at 1234.6 ms and is logged at 1234: the part of a millisecond is dropped.
    live.advanceScript(1234ms + 600us);
    live.type("a");
    live.pressModifier();
    // This key is taken 50 ms after it arrived, so its line has both moments: taken at 1284,
    // arrived at 1234.
    live.pressNamedLate(Key::of(Key::kEscape), 50ms);
    live.closeInput();
    ASSERT_TRUE(recording.nextKeyEvent(kNoDeadline));
    EXPECT_EQ(writer.text, header("17:40:12.34") + "1234 a\n");
    ASSERT_TRUE(recording.nextKeyEvent(kNoDeadline));
    // The 14 characters are the length of the expected line, so only the newest line is compared.
    EXPECT_EQ(writer.text.substr(writer.text.size() - 14), "1234 Modifier\n");
    const auto late = recording.nextKeyEvent(kNoDeadline);
    ASSERT_TRUE(late);
    EXPECT_EQ(late->arrival, recording.now() - 50ms) << "the arrival on the game's clock";
    EXPECT_EQ(writer.text.substr(writer.text.size() - 22), "1284 Esc arrived 1234\n");
    const std::string before = writer.text;
    const auto closed = recording.nextKeyEvent(kNoDeadline);
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->kind, KeyEvent::Kind::InputClosed);
    EXPECT_EQ(writer.text, before) << "the end of input is no part of the game";
}

TEST(RecordingHost, TheGamesClockKeepsWholeMillisecondsAndTheTimeOfDayRunsOnIt) {
    ScriptedHost live;
    live.setClock(23, 59, 59, 99);
    StringWriter writer;
    RecordingHost recording(live, writer);
    const TimePoint start = recording.now();
    // Rounded down, the clock would read 20 ms, still short of the 20.5 ms deadline that has just
    // run out.
    EXPECT_FALSE(recording.nextKeyEvent(start + 20ms + 500us));
    EXPECT_EQ(recording.now() - start, 21ms) << "a wait that ran out rounds up";
    const TimeOfDay time = recording.timeOfDay();
    EXPECT_EQ(time.hours, 0);
    EXPECT_EQ(time.minutes, 0);
    EXPECT_EQ(time.seconds, 0);
    // 23:59:59.99 and 21 ms make 11 ms past midnight, which is one whole hundredth.
    EXPECT_EQ(time.hundredths, 1) << "past midnight";

    // A key that came before the clock's last rounding is taken now.
    live.scriptAt(20ms + 700us);
    live.type("b");
    ASSERT_TRUE(recording.nextKeyEvent(recording.now()));
    // Cut to whole milliseconds, 20.7 would give 20, a step back from the 21 already shown. The
    // clock holds at 21 instead, and so does the logged moment, since a log whose moments go
    // backwards is refused.
    EXPECT_EQ(recording.now() - start, 21ms);
    EXPECT_EQ(writer.text.substr(writer.text.size() - 5), "21 b\n");
}

TEST(ReplayingHost, AtOnceTheClockJumpsSilentlyAndTheScreenShowsOnlyAtTheEnd) {
    ScriptedHost live;
    ReplayingHost replaying(live, logOf(header("08:00:00.00") + "100 a\n5000 b\n"), ReplayPace::AtOnce);
    Console console(replaying);
    const TimePoint start = replaying.now();
    console.printText("x");
    console.playTone(440, 18);
    // A pause ends at a key but does not take it, so 'a' is still there for the first waitKey
    // below.
    console.pause(3);  // 'a' at 100 ms cuts it short
    EXPECT_EQ(replaying.now() - start, 100ms);
    // This pause starts at 100 ms and ends at about 3100, which makes the time of day 08:00:03.
    console.pause(3);  // runs out, nothing before 5000 ms
    EXPECT_GE(replaying.now() - start, 3s);
    EXPECT_EQ(replaying.timeOfDay().seconds, 3);
    console.waitKey();  // 'a', pending since the pause it ended
    console.waitKey();  // 'b'
    EXPECT_EQ(replaying.now() - start, 5000ms);
    EXPECT_FALSE(replaying.replaying());
    EXPECT_TRUE(live.frames().empty()) << "nothing shown while the log plays";
    EXPECT_TRUE(live.tones().empty());
    EXPECT_EQ(live.elapsed(), 0ms) << "no time taken";

    // The live host takes over on a clock that runs on from the log's.
    live.advanceScript(2s);
    live.type("c");
    // With the log used up, this wait goes to the live host, and the 'x' printed during the replay
    // is shown for the first time. The live clock stood at 0 when the log ended at 5000 ms, so 'c'
    // at 2 s comes at 7000.
    console.waitKey();
    ASSERT_EQ(live.frames().size(), 1u);
    EXPECT_EQ(live.frames()[0].screen.cell(1, 1).character, 'x');
    EXPECT_EQ(replaying.now() - start, 7000ms);
    EXPECT_EQ(replaying.timeOfDay().seconds, 7);
}

TEST(ReplayingHost, WatchingPlaysAtTheRecordedPaceAndPassesThePlayersKeysOver) {
    ScriptedHost live;
    ReplayingHost replaying(live, logOf(header("08:00:00.00") + "1000 a\n2500 Modifier\n"), ReplayPace::Recorded);
    Console console(replaying);
    live.advanceScript(500ms);
    live.type("z");  // the player's key, during the watch
    console.printText("x");
    console.waitKey();
    EXPECT_EQ(live.elapsed(), 1000ms);
    ASSERT_EQ(live.frames().size(), 1u);
    EXPECT_EQ(live.frames()[0].time, 0ms);
    console.playTone(440, 18);
    ASSERT_EQ(live.tones().size(), 1u);
    // Begun at 1000 ms, the pause would last until 4000 if the modifier did not cut it short.
    console.pause(3);  // the modifier at 2500 ms ends it
    EXPECT_EQ(live.elapsed(), 2500ms);
    EXPECT_FALSE(replaying.replaying());
    // The log has run out, so the next wait reads the live input. Had 'z' been kept, waitKey would
    // return it instead of throwing.
    live.closeInput();
    EXPECT_THROW(console.waitKey(), InputClosed) << "the 'z' was passed over";
}

}  // namespace
}  // namespace torvo

namespace torvo {
namespace {

// Both keys end the watch with the same InputClosed as an input that closes. The wait stops at the
// key press, at 500 ms, and not at the recorded key due at 1000.
TEST(ReplayingHost, CtrlCOrBreakWhileWatchingEndsTheProgram) {
    for (const Key stop : {Key::of(Key::kCtrlC), Key::of(ExtendedKey::Break)}) {
        ScriptedHost live;
        ReplayingHost replaying(live, logOf(header("08:00:00.00") + "1000 a\n"), ReplayPace::Recorded);
        Console console(replaying);
        live.advanceScript(500ms);
        live.press(stop);
        EXPECT_THROW(console.waitKey(), InputClosed);
        EXPECT_EQ(live.elapsed(), 500ms);
    }
}

}  // namespace
}  // namespace torvo
