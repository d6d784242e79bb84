/*
 * Checks the console against a scripted host that supplies the clock and the keys and records
 * tones, beeps and frames. A test scripts its input, often for a later moment of the host's clock,
 * then calls the console and compares elapsed time, frames or screen cells. A wait that finds
 * nothing more in the script throws ScriptExhausted, which the tests use as proof that no key is
 * pending.
 */
#include "console/console.hpp"

#include <gtest/gtest.h>

#include <string>

#include "console/cp437.hpp"
#include "support/scripted_host.hpp"
#include "support/screen_expect.hpp"

namespace torvo {
namespace {

using namespace std::chrono_literals;
using testing::ScriptedHost;
using testing::ScriptExhausted;
using testing::textAt;

class ConsoleTest : public ::testing::Test {
protected:
    Duration ticks(int count) const { return count * Console::kTick; }

    // Must stand before the console: members are built in this order, and the console is handed
    // the host.
    ScriptedHost host;
    Console console {host};
};

TEST_F(ConsoleTest, PauseLengthsInTicks) {
    // Index 0 is a filler, as a pause of zero has its own test. The others equal 18.2 ticks a
    // second rounded to the nearest whole: 3 seconds give 54.6, so 55.
    const int expected[] = {0, 18, 36, 55, 73, 91};
    for (int seconds = 1; seconds <= 5; ++seconds) {
        SCOPED_TRACE(seconds);
        EXPECT_EQ(Console::pauseTicks(seconds), expected[seconds]);
        // The clock runs on through the loop, so the difference is checked and not the total.
        const Duration before = host.elapsed();
        console.pause(seconds);
        EXPECT_EQ(host.elapsed() - before, ticks(expected[seconds]));
    }
}

TEST_F(ConsoleTest, KeyDuringPauseEndsItAndStaysPending) {
    host.scriptAt(1s);
    host.type("x");
    console.pause(3);
    EXPECT_EQ(host.elapsed(), 1s);
    console.waitKey();  // takes the x at once
    EXPECT_EQ(host.elapsed(), 1s);
    EXPECT_THROW(console.waitKey(), ScriptExhausted);
}

// Without scriptAt the key arrives at time zero, before the pause. The pause runs its full 55
// ticks, and waitKey then takes the key without further delay.
TEST_F(ConsoleTest, KeyTypedBeforePauseDoesNotShortenIt) {
    host.type("x");
    console.pause(3);
    EXPECT_EQ(host.elapsed(), ticks(55));
    console.waitKey();
    EXPECT_EQ(host.elapsed(), ticks(55));
    EXPECT_THROW(console.waitKey(), ScriptExhausted);
}

// A key whose bytes came before the pause began counts as pending even
// when the host names it only after the pause has begun, as a terminal
// does with a lone Esc; one that came during the pause still ends it.
TEST_F(ConsoleTest, KeyNamedLateCountsFromItsArrival) {
    // The Esc is named 100 ms after it arrives. Arriving at 1 s, it ends the pause at 1.1 s, when
    // it is named. Arriving at 0, it leaves the pause its 91 ticks, unless the x at 2 s ends it.
    struct LateCase {
        const char* name;
        Duration arrival;
        Duration pauseEnds;
        bool secondKeyAlso;  // a key pressed later in the pause ends it then
    };
    // clang-format off
    const LateCase cases[] = {
        {"arrived before the pause", 0ms, ticks(91), false},
        {"arrived before the pause, then a key during it", 0ms, 2s, true},
        {"arrived during the pause", 1s, 1s + 100ms, false},
    };
    // clang-format on
    for (const LateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // pauseEnds is a moment on the host's clock, so a case needs a new host that starts from
        // zero.
        ScriptedHost caseHost;
        Console caseConsole(caseHost);
        caseHost.scriptAt(c.arrival);
        caseHost.pressNamedLate(Key::of(Key::kEscape), 100ms);
        if (c.secondKeyAlso) {
            caseHost.scriptAt(2s);
            caseHost.type("x");
        }
        caseConsole.pause(5);
        EXPECT_EQ(caseHost.elapsed(), c.pauseEnds);
        caseConsole.waitKey();  // the Esc waits in the queue
        EXPECT_EQ(caseHost.elapsed(), c.pauseEnds);
    }
}

TEST_F(ConsoleTest, ModifierAloneEndsPauseButLeavesNothingPending) {
    host.scriptAt(500ms);
    host.pressModifier();
    console.pause(3);
    EXPECT_EQ(host.elapsed(), 500ms);
    EXPECT_THROW(console.waitKey(), ScriptExhausted);
}

// Zero means no time limit, not a pause without length: the console waits ten seconds for the x
// and leaves it to waitKey.
TEST_F(ConsoleTest, PauseOfZeroWaitsForAKeyWithoutTakingIt) {
    host.scriptAt(10s);
    host.type("x");
    console.pause(0);
    EXPECT_EQ(host.elapsed(), 10s);
    console.waitKey();
    EXPECT_EQ(host.elapsed(), 10s);
}

// One waitKey call uses up both keys: it drops Break and returns on F1.
TEST_F(ConsoleTest, WaitKeyTakesExtendedKeysAndPassesOverBreak) {
    host.press(Key::of(ExtendedKey::Break));
    host.press(Key::of(ExtendedKey::F1));
    console.waitKey();
    EXPECT_TRUE(host.scriptEmpty());
    EXPECT_THROW(console.waitKey(), ScriptExhausted);
}

TEST_F(ConsoleTest, ToneWaitsForThePreviousOne) {
    console.playTone(640, 2);
    EXPECT_EQ(host.elapsed(), 0s);  // the first returns at once
    console.playTone(742, 1);
    ASSERT_EQ(host.tones().size(), 2u);
    EXPECT_EQ(host.tones()[0].frequencyHz, 640);
    EXPECT_EQ(host.tones()[0].length, ticks(2));
    EXPECT_EQ(host.tones()[1].start, ticks(2));
    EXPECT_EQ(host.tones()[1].length, ticks(1));
    // A pause after a tone starts at once: the tone sounds during it.
    console.pause(1);
    // The second tone starts at tick 2, and 18 more make 20. A pause that first waited for that
    // tone to end would make 21.
    EXPECT_EQ(host.elapsed(), ticks(2) + ticks(18));
}

TEST_F(ConsoleTest, ATonesScreenIsShownWhenTheToneStarts) {
    console.printLine("CONNECT");
    console.playTone(640, 2);
    ASSERT_EQ(host.frames().size(), 1u);
    EXPECT_TRUE(textAt(host.frames()[0].screen, 1, 1, "CONNECT"));
    console.playTone(742, 1);  // shown by the wait for the first tone
    console.printLine("OK");
    console.playTone(742, 1);
    // One frame for each playTone call. OK was printed after the second call, so the third frame
    // is the first that can show it.
    ASSERT_EQ(host.frames().size(), 3u);
    EXPECT_TRUE(textAt(host.frames()[2].screen, 2, 1, "OK"));
}

TEST_F(ConsoleTest, KeysDuringAToneWaitStayPending) {
    console.playTone(640, 2);
    // The key comes halfway through the first tone. It does not cut the wait short as it would a
    // pause: the second tone still starts at tick 2.
    host.scriptAt(ticks(1));
    host.type("q");
    console.playTone(742, 1);
    EXPECT_EQ(host.tones()[1].start, ticks(2));
    console.waitKey();
    EXPECT_THROW(console.waitKey(), ScriptExhausted);
}

// The last clock argument is hundredths: 13 * 3600 + 45 * 60 + 30 + 0.25 = 49530.25. A float
// cannot hold 86399.99 exactly, hence the comparison with a tolerance.
TEST_F(ConsoleTest, ClockSecondsFromTheTimeOfDay) {
    host.setClock(13, 45, 30, 25);
    EXPECT_FLOAT_EQ(console.clockSeconds(), 49530.25f);
    host.setClock(23, 59, 59, 99);
    EXPECT_FLOAT_EQ(console.clockSeconds(), 86399.99f);
}

TEST_F(ConsoleTest, ScreenIsPresentedOnlyWhenTheProgramBlocks) {
    console.clearScreen();
    for (int row = 1; row <= 20; ++row) console.printLine("line");
    host.type("a");
    console.waitKey();
    EXPECT_EQ(host.frames().size(), 0u);  // the key was already there: no wait
    // With the queue empty the console has to block, and the twenty lines are presented together
    // as one frame.
    EXPECT_THROW(console.waitKey(), ScriptExhausted);
    ASSERT_EQ(host.frames().size(), 1u);
    EXPECT_EQ(host.frames()[0].screen, console.screen());
    EXPECT_EQ(host.frames()[0].cursor, CursorShape::Hidden);
}

// Reading lines ----------------------------------------------------------

TEST_F(ConsoleTest, EmptyLineAndTheCursorAfterIt) {
    console.moveCursor(5, 1);
    host.type("\r");
    EXPECT_EQ(console.readLine(""), "");
    EXPECT_EQ(console.screen().cursorRow(), 6);
    EXPECT_EQ(console.screen().cursorColumn(), 1);
}

TEST_F(ConsoleTest, PromptIsWrittenCharacterByCharacterWithoutTheFitRule) {
    // Six of the ten characters fill columns 75 to 80 and four go on in row 4. Under the fit rule
    // the whole prompt would move down.
    console.moveCursor(3, 75);
    host.type("ab\r");
    EXPECT_EQ(console.readLine("0123456789"), "ab");
    EXPECT_TRUE(textAt(console.screen(), 3, 75, "012345"));
    EXPECT_TRUE(textAt(console.screen(), 4, 1, "6789ab"));
}

TEST_F(ConsoleTest, PromptEndingInColumn80StartsTheTypingOnTheNextRow) {
    struct Case {
        int row;        // of the prompt, written from column 71
        int promptRow;  // where the prompt stands after Enter
        int typedRow;   // and the typed line
    };
    // The typing starts where a further character would go: on the bottom
    // rows the line end before it scrolls rows 1-24, and the Enter scrolls
    // once more. Row 25 itself never moves.
    const Case cases[] = {{10, 10, 11}, {24, 22, 23}, {25, 25, 23}};
    // From row 24, the line end before the typing lifts the prompt to 23 and the typing starts on
    // 24; Enter then lifts them to 22 and 23. From row 25 the prompt stays, and the typing moves
    // from 24 to 23.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        ScriptedHost caseHost;
        Console caseConsole(caseHost);
        caseConsole.moveCursor(c.row, 71);
        caseHost.type("ab\r");
        EXPECT_EQ(caseConsole.readLine("0123456789"), "ab");
        EXPECT_TRUE(textAt(caseConsole.screen(), c.promptRow, 71, "0123456789"));
        EXPECT_TRUE(textAt(caseConsole.screen(), c.typedRow, 1, "ab"));
    }
}

TEST_F(ConsoleTest, TypedTextTakesTheCurrentColourAndStaysOnScreen) {
    console.setColor(10);
    console.moveCursor(11, 1);
    host.type("   Torvo  \r");
    // The 24 spaces put the typing at column 25. The result is trimmed at both ends, while the
    // screen keeps the leading spaces.
    EXPECT_EQ(console.readLine(std::string(24, ' ')), "Torvo");
    EXPECT_TRUE(textAt(console.screen(), 11, 25, "   Torvo", 10));
}

TEST_F(ConsoleTest, EditingShowsTheCursorShape) {
    host.type("a");
    host.press(Key::of(ExtendedKey::Insert));
    // No Enter is scripted, so readLine stops in mid-edit and the last frame shows the cursor as
    // Insert left it.
    EXPECT_THROW(console.readLine(""), ScriptExhausted);
    ASSERT_FALSE(host.frames().empty());
    EXPECT_EQ(host.frames().back().cursor, CursorShape::HalfBlock);
    EXPECT_EQ(host.frames().back().screen.cursorColumn(), 2);
}

// A line holds 255 characters: the 256th k is dropped with a beep, and Enter still works.
TEST_F(ConsoleTest, FullLineBeeps) {
    host.type(std::string(256, 'k') + "\r");
    EXPECT_EQ(console.readLine(""), std::string(255, 'k'));
    EXPECT_EQ(host.beeps(), 1);
}

TEST_F(ConsoleTest, RefusedLineIsAskedAgainThreeRowsLower) {
    console.moveCursor(16, 1);
    // The comma gets the line refused. Row 17 stays empty, the message takes row 18 and the prompt
    // is written again on 19.
    host.type("2,\r3\r");
    EXPECT_EQ(console.readLine("> "), "3");
    const Screen& screen = console.screen();
    EXPECT_TRUE(textAt(screen, 16, 1, "> 2,"));
    EXPECT_TRUE(testing::blankFrom(screen, 17));
    EXPECT_TRUE(textAt(screen, 18, 1, "Redo from start"));
    EXPECT_TRUE(textAt(screen, 19, 1, "> 3"));
    EXPECT_EQ(screen.cursorRow(), 20);
}

// A typed line that ends in column 80 makes one line end at Enter: the
// refusal leaves one empty row, and a full row 24 scrolls only at Enter.
TEST_F(ConsoleTest, LineEndingInColumn80EndsOnce) {
    // 56 characters from column 25 end exactly in column 80.
    const std::string refused = "A," + std::string(54, 'b');
    console.moveCursor(11, 25);
    host.type(refused + "\rok\r");
    EXPECT_EQ(console.readLine(""), "ok");
    EXPECT_TRUE(textAt(console.screen(), 11, 25, refused));
    EXPECT_TRUE(testing::blankFrom(console.screen(), 12));
    EXPECT_TRUE(textAt(console.screen(), 13, 1, "Redo from start"));
    EXPECT_TRUE(textAt(console.screen(), 14, 1, "ok"));

    // While it waits for the next key, the full row 24 has not scrolled.
    console.clearScreen();
    // 51 characters from column 30 also end in column 80. The cursor is then held at
    // kLineFullColumn instead of moving to a new row.
    console.moveCursor(24, 30);
    host.type(std::string(51, 'c'));
    EXPECT_THROW(console.readLine(""), ScriptExhausted);
    EXPECT_EQ(console.screen().scrollCount(), 0u);
    EXPECT_TRUE(textAt(console.screen(), 24, 30, std::string(51, 'c')));
    EXPECT_EQ(console.screen().cursorColumn(), Screen::kLineFullColumn);
    ASSERT_FALSE(host.frames().empty());
    EXPECT_EQ(host.frames().back().cursor, CursorShape::Underline);
}

TEST_F(ConsoleTest, OverflowComesBeforeRedoFromStart) {
    console.moveCursor(5, 1);
    // 1e39 is beyond the largest float, about 3.4e38. Overflow takes a row of its own, so the
    // prompt returns four rows lower instead of three.
    host.type("1e39\r-2.5\r");
    EXPECT_EQ(console.readNumber("? "), -2.5f);
    const Screen& screen = console.screen();
    EXPECT_TRUE(testing::blankFrom(screen, 6));
    EXPECT_TRUE(textAt(screen, 7, 1, "Overflow"));
    EXPECT_TRUE(textAt(screen, 8, 1, "Redo from start"));
    EXPECT_TRUE(textAt(screen, 9, 1, "? -2.5"));
}

TEST_F(ConsoleTest, RedoNearTheBottomScrolls) {
    console.moveCursor(24, 1);
    console.printText("keep");
    console.moveCursor(24, 1);
    host.type("a,b\rok\r");
    EXPECT_EQ(console.readLine(""), "ok");
    const Screen& screen = console.screen();
    // Four line ends lift the refused line from row 24 to 20: its Enter, the empty row, the
    // message and the Enter after ok.
    EXPECT_TRUE(textAt(screen, 20, 1, "a,b"));
    EXPECT_TRUE(textAt(screen, 22, 1, "Redo from start"));
    EXPECT_TRUE(textAt(screen, 23, 1, "ok"));
}

TEST_F(ConsoleTest, BreakIsWrittenAtTheEndOfTheText) {
    console.moveCursor(11, 25);
    host.type("Tor");
    // Home puts the cursor back on the T, so a mark written at the cursor would overwrite the
    // name.
    host.press(Key::of(ExtendedKey::Home));
    host.press(Key::of(Key::kCtrlC));
    EXPECT_THROW(console.readLine(""), BreakRequested);
    EXPECT_TRUE(textAt(console.screen(), 11, 25, "Tor*Break*"));
}

TEST_F(ConsoleTest, EndOfInputEndsAnyWait) {
    host.closeInput();
    EXPECT_THROW(console.readLine(""), InputClosed);
    host.closeInput();
    EXPECT_THROW(console.pause(5), InputClosed);
}

// Output -----------------------------------------------------------------

TEST_F(ConsoleTest, NumbersFollowTheFitRule) {
    // A space follows the number, and one stands in front when there is no minus. "-5 " fits in
    // columns 76 to 78; " 2000 " would end in column 81, so it moves whole to the next row.
    console.moveCursor(2, 76);
    console.printNumber(-5);
    EXPECT_TRUE(textAt(console.screen(), 2, 76, "-5 "));
    console.moveCursor(2, 76);
    console.printNumber(2000);
    EXPECT_TRUE(textAt(console.screen(), 3, 1, " 2000 "));
}

TEST_F(ConsoleTest, MoneyLine) {
    console.printText(" Rahat:");
    console.printNumber(50);
    console.printLine("mk");
    EXPECT_TRUE(textAt(console.screen(), 1, 1, " Rahat: 50 mk"));
    EXPECT_EQ(console.screen().cursorRow(), 2);
}

}  // namespace
}  // namespace torvo
