#include "hosts/terminal/terminal_io.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "vterm/vterm_screen.hpp"

namespace torvo {
namespace {

using testing::VtermScreen;

void onAlarm(int) {}

// A pipe whose reader takes little at a time, a writer that gets EAGAIN
// whenever the pipe is full, and a timer signal without SA_RESTART that
// keeps cutting into the wait for room: every byte still arrives, in order.
TEST(WriteAll, DeliversEveryByteThroughPartialWritesAndSignals) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    fcntl(ends[1], F_SETFL, fcntl(ends[1], F_GETFL) | O_NONBLOCK);

    std::string sent(1 << 20, '\0');
    for (std::size_t i = 0; i < sent.size(); ++i) sent[i] = static_cast<char>('a' + (i * 7 + i / 4096) % 26);

    // The reader thread must not take the timer's signals.
    sigset_t alarm;
    sigemptyset(&alarm);
    sigaddset(&alarm, SIGALRM);
    pthread_sigmask(SIG_BLOCK, &alarm, nullptr);
    std::string received;
    std::thread reader([&] {
        char chunk[97];
        for (ssize_t count; (count = read(ends[0], chunk, sizeof chunk)) > 0;)
            received.append(chunk, static_cast<std::size_t>(count));
    });
    pthread_sigmask(SIG_UNBLOCK, &alarm, nullptr);

    struct sigaction action {};
    action.sa_handler = &onAlarm;
    sigemptyset(&action.sa_mask);
    struct sigaction previous {};
    sigaction(SIGALRM, &action, &previous);
    const itimerval every {{0, 200}, {0, 200}};
    setitimer(ITIMER_REAL, &every, nullptr);

    const bool written = writeAll(ends[1], sent);

    const itimerval off {};
    setitimer(ITIMER_REAL, &off, nullptr);
    sigaction(SIGALRM, &previous, nullptr);
    close(ends[1]);
    reader.join();
    close(ends[0]);

    EXPECT_TRUE(written);
    ASSERT_EQ(received.size(), sent.size());
    EXPECT_TRUE(received == sent);
}

TEST(WriteAll, ReportsATerminalThatIsGone) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[0]);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction previous {};
    sigaction(SIGPIPE, &ignore, &previous);
    EXPECT_FALSE(writeAll(ends[1], "frame"));
    sigaction(SIGPIPE, &previous, nullptr);
    close(ends[1]);
}

// A terminal that takes nothing more: the wait for room ends when the
// wake descriptor has something, or at the deadline, with what was written
// taken off the bytes.
TEST(WriteSome, StopsForAWakeOrTheDeadlineWhenNothingIsRead) {
    int ends[2];
    int wake[2];
    ASSERT_EQ(pipe(ends), 0);
    ASSERT_EQ(pipe(wake), 0);
    fcntl(ends[1], F_SETFL, fcntl(ends[1], F_GETFL) | O_NONBLOCK);
    const std::string frame(1 << 20, 'x');

    std::string_view left = frame;
    const auto start = SteadyClock::now();
    EXPECT_EQ(writeSome(ends[1], left, wake[0], start + std::chrono::milliseconds(30)), WriteOutcome::TimedOut);
    EXPECT_GE(SteadyClock::now() - start, std::chrono::milliseconds(30));
    EXPECT_LT(left.size(), frame.size()) << "the pipe took what it could";
    EXPECT_GT(left.size(), 0u);

    const std::size_t before = left.size();
    ASSERT_EQ(write(wake[1], "w", 1), 1);
    EXPECT_EQ(writeSome(ends[1], left, wake[0], kNoDeadline), WriteOutcome::Woken);
    EXPECT_EQ(left.size(), before);

    close(ends[0]);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction previous {};
    sigaction(SIGPIPE, &ignore, &previous);
    EXPECT_EQ(writeSome(ends[1], left, -1, kNoDeadline), WriteOutcome::Broken);
    sigaction(SIGPIPE, &previous, nullptr);
    for (int descriptor : {ends[1], wake[0], wake[1]}) close(descriptor);
}

TEST(RawModes, TurnsOffEchoLineEditingKeySignalsAndOutputProcessing) {
    int master = -1;
    int slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    termios cooked {};
    ASSERT_EQ(tcgetattr(slave, &cooked), 0);
    cooked.c_iflag |= ISTRIP | IXON | ICRNL | IUTF8;
    const termios raw = rawModes(cooked);

    struct Flag {
        const char* name;
        tcflag_t termios::*field;
        tcflag_t bits;
        bool on;
    };
    // clang-format off
    const Flag flags[] = {
        {"ECHO", &termios::c_lflag, ECHO, false},     {"ICANON", &termios::c_lflag, ICANON, false},
        {"ISIG", &termios::c_lflag, ISIG, false},     {"IEXTEN", &termios::c_lflag, IEXTEN, false},
        {"IXON", &termios::c_iflag, IXON, false},     {"ICRNL", &termios::c_iflag, ICRNL, false},
        {"ISTRIP", &termios::c_iflag, ISTRIP, false}, {"OPOST", &termios::c_oflag, OPOST, false},
        {"CS8", &termios::c_cflag, CS8, true},        {"IUTF8 kept", &termios::c_iflag, IUTF8, true},
    };
    // clang-format on
    for (const Flag& flag : flags) {
        SCOPED_TRACE(flag.name);
        EXPECT_EQ((raw.*flag.field & flag.bits) == flag.bits, flag.on);
    }
    EXPECT_EQ(raw.c_cc[VMIN], 1);
    EXPECT_EQ(raw.c_cc[VTIME], 0);
    EXPECT_EQ(cfgetospeed(&raw), cfgetospeed(&cooked));
    close(master);
    close(slave);
}

TEST(TerminalSize, FitsTheScreenFrom80By25Up) {
    struct Case {
        TerminalSize size;
        bool fits;
    };
    // clang-format off
    const Case cases[] = {
        {{25, 80}, true}, {{24, 80}, false}, {{25, 79}, false}, {{50, 200}, true}, {{0, 0}, true}, {{10, 0}, false},
    };
    // clang-format on
    for (const Case& row : cases) {
        SCOPED_TRACE(std::to_string(row.size.rows) + "x" + std::to_string(row.size.columns));
        EXPECT_EQ(row.size.fitsScreen(), row.fits);
    }
}

std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The notice, broken into lines that fit, reads as its sentence; on a
// terminal with too few rows for all of it, its start.
TEST(TooSmallNotice, FitsTheTerminalItIsShownOn) {
    struct Case {
        int rows;
        int columns;
        const char* expected;
    };
    // clang-format off
    const Case cases[] = {
        {24, 80, "Torvo tarvitsee vähintään 80×25 merkin päätteen."},
        {20, 40, "Torvo tarvitsee vähintään 80×25 merkin päätteen."},
        {10, 12, "Torvo tarvitsee vähintään 80×25 merkin päätteen."},
        {2, 12, "Torvo tarvitsee"},
    };
    // clang-format on
    for (const Case& row : cases) {
        SCOPED_TRACE(std::to_string(row.rows) + "x" + std::to_string(row.columns));
        VtermScreen screen(row.rows, row.columns);
        screen.feed(kEnterSequence);
        screen.feed("\x1b[?25h\x1b[91mold text");
        screen.feed(tooSmallNotice({row.rows, row.columns}));
        std::string read;
        for (int line = 1; line <= row.rows; ++line) {
            const std::string text = trimmed(screen.rowText(line));
            if (text.empty()) continue;
            if (!read.empty()) read += ' ';
            read += text;
        }
        EXPECT_EQ(read, row.expected) << screen.dump();
        EXPECT_FALSE(screen.cursorVisible());
        EXPECT_EQ(screen.foreground(1, 1), std::nullopt);
    }
}

// In an 8-bit terminal the notice comes in its set, in ASCII with the
// letters' stand-ins.
TEST(TooSmallNotice, ComesInTheTerminalsCharset) {
    const std::string latin1 = tooSmallNotice({24, 80}, Charset::Latin1);
    EXPECT_NE(latin1.find("v\xE4hint\xE4\xE4n 80\xD7"
                          "25 merkin p\xE4\xE4tteen."),
              std::string::npos)
        << latin1;
    const std::string ascii = tooSmallNotice({24, 80}, Charset::Ascii);
    EXPECT_NE(ascii.find("vahintaan 80x25 merkin paatteen."), std::string::npos) << ascii;
    for (const std::string& notice : {latin1, ascii}) {
        for (char byte : notice)
            EXPECT_FALSE(static_cast<unsigned char>(byte) >= 0x80 && static_cast<unsigned char>(byte) < 0xA0);
    }
}

// A terminal whose entry cannot hide the cursor (a VT100) is not asked to.
TEST(TooSmallNotice, HidesTheCursorOnlyWhereTheTerminalCan) {
    EXPECT_NE(tooSmallNotice({24, 80}).find("\x1b[?25l"), std::string::npos);
    EXPECT_EQ(tooSmallNotice({24, 80}, Charset::Ascii, false).find("\x1b[?25"), std::string::npos);
}

// What is left of the game on the terminal after the last frame: the
// cursor shown in its default shape at the start of the row under the
// model's cursor, default colours and autowrap for what the shell writes.
TEST(LeaveSequence, PutsTheCursorUnderTheLastTextAndResetsTheTerminal) {
    struct Case {
        int row;
        int column;
        int expectedRow;
        bool scrolls;
    };
    // clang-format off
    const Case cases[] = {
        {11, 25, 12, false}, {11, 1, 11, false}, {11, Screen::kLineFullColumn, 12, false}, {25, 5, 25, true},
    };
    // clang-format on
    for (const Case& row : cases) {
        SCOPED_TRACE(std::to_string(row.row) + "," + std::to_string(row.column));
        Screen frame;
        if (row.column == Screen::kLineFullColumn) {
            frame.moveCursor(row.row, 80);
            frame.writeCharacter('x');
        } else {
            frame.moveCursor(row.row, row.column);
        }
        VtermScreen screen;
        screen.feed(kEnterSequence);
        screen.feed("\x1b[4 q\x1b[94m\x1b[3;3Hsomewhere");
        screen.feed(leaveSequence(TerminalCapabilities {}, &frame));
        EXPECT_TRUE(screen.cursorVisible());
        EXPECT_EQ(screen.cursorShape(), testing::VtermCursorShape::Block);
        EXPECT_EQ(screen.cursorRow(), row.expectedRow);
        EXPECT_EQ(screen.cursorColumn(), 1);
        EXPECT_EQ(screen.scrolledOffRows(), row.scrolls ? 1 : 0);
        screen.feed("$");
        EXPECT_EQ(screen.foreground(row.expectedRow, 1), std::nullopt);
        screen.feed("\x1b[5;80HXY");
        EXPECT_EQ(screen.glyph(6, 1), U'Y') << "autowrap is on again";
    }
}

TEST(LeaveSequence, GivesTheLinuxConsoleItsDefaultCursorBack) {
    VtermScreen screen;
    screen.feed("\x1b[?2c");
    screen.feed(leaveSequence(TerminalCapabilities {.cursorShapes = CursorShapes::LinuxConsole}));
    EXPECT_EQ(screen.linuxCursorType(), 0);
    EXPECT_TRUE(screen.cursorVisible());
}

}  // namespace
}  // namespace torvo
