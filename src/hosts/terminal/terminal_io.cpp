/*
 * Moves bytes to the terminal and builds the byte strings and modes for taking it over and handing
 * it back. Writing tries the descriptor first and polls only when it has no room, so a signal or a
 * deadline can interrupt a terminal that does not read. The other functions hold no state: they
 * return modes, a size or a string, and the caller applies or sends it.
 */
#include "hosts/terminal/terminal_io.hpp"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <vector>

#include "console/too_small_notice.hpp"
#include "hosts/terminal/renderer.hpp"

namespace torvo {

// Bytes already written are cut from the caller's view, so after Woken or TimedOut it holds just
// the unsent rest and a repeated call carries on from there.
WriteOutcome writeSome(int descriptor, std::string_view& bytes, int wakeDescriptor, TimePoint deadline) {
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        if (written < 0 && errno == EINTR) continue;
        if (written == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return WriteOutcome::Broken;

        timespec timeout {};
        timespec* limit = nullptr;
        if (deadline != kNoDeadline) {
            // A deadline already past becomes a zero timeout; a negative one would make ppoll fail
            // and be reported as Broken instead of TimedOut.
            const auto left = std::max<Duration>(deadline - SteadyClock::now(), Duration::zero());
            const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
            timeout.tv_sec = static_cast<time_t>(seconds.count());
            timeout.tv_nsec = static_cast<long>(std::chrono::nanoseconds(left - seconds).count());
            limit = &timeout;
        }
        pollfd watched[2] = {{descriptor, POLLOUT, 0}, {wakeDescriptor, POLLIN, 0}};
        const int ready = ppoll(watched, wakeDescriptor >= 0 ? 2 : 1, limit, nullptr);
        if (ready < 0 && errno != EINTR) return WriteOutcome::Broken;
        if (ready == 0) return WriteOutcome::TimedOut;
        if (ready < 0) continue;
        if ((watched[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return WriteOutcome::Broken;
        // Tested even when there is room again, so a pending signal goes before the remaining
        // bytes. Without a wake descriptor this entry is not polled and its revents stays 0.
        if (watched[1].revents != 0) return WriteOutcome::Woken;
    }
    return WriteOutcome::Written;
}

bool writeAll(int descriptor, std::string_view bytes) {
    return writeSome(descriptor, bytes, -1, kNoDeadline) == WriteOutcome::Written;
}

termios rawModes(const termios& original) {
    termios raw = original;
    raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    // With ISIG off, Ctrl+C and Ctrl+Z arrive as bytes to read, not as signals.
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    return raw;
}

TerminalSize terminalSize(int descriptor) {
    winsize size {};
    while (ioctl(descriptor, TIOCGWINSZ, &size) != 0) {
        if (errno != EINTR) return {};
    }
    return TerminalSize {size.ws_row, size.ws_col};
}

std::string tooSmallNotice(TerminalSize size, Charset charset, bool cursorVisibility) {
    std::string bytes = cursorVisibility ? "\x1b[?25l" : "";
    bytes += kClearSequence;
    int row = 1;
    for (const std::string& line : tooSmallNoticeLines(size.rows, size.columns)) {
        bytes += "\x1b[" + std::to_string(row) + ";1H" + encodeText(line, charset);
        ++row;
    }
    return bytes;
}

namespace {

void appendNumber(std::string& out, int number) {
    char digits[16];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, number);
    out.append(digits, written.ptr);
}

}  // namespace

std::string leaveSequence(const TerminalCapabilities& capabilities, const Screen* frame) {
    // Built before every frame whose cursor moved, so in one allocation.
    std::string bytes;
    bytes.reserve(64);
    bytes += "\x1b[?2026l\x1b[0m";
    appendCursorDefaults(capabilities, bytes);
    if (frame != nullptr) {
        const int column = frame->shownCursorColumn();
        bytes += "\x1b[";
        appendNumber(bytes, frame->cursorRow());
        bytes += ';';
        appendNumber(bytes, column);
        bytes += 'H';
    }
    bytes += kAutowrapOn;
    // Output processing is still off here, so the line feed needs its own carriage return. A
    // cursor at row 5, column 12 ends at the start of row 6; one in column 1 stays on its row.
    if (frame != nullptr && frame->cursorColumn() != 1) bytes += "\r\n";
    return bytes;
}

}  // namespace torvo
