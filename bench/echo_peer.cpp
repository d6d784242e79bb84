// The least a raw-mode terminal program can do per key: read one byte and
// answer it with a small frame (a cursor move, a colour and one glyph).
// The figures time the game's key-to-frame round trip against this one,
// through the same pseudo-terminal and the same emulator.
//
// The frame for the n-th byte (counted from 0) puts the byte's glyph, or
// '*' for a control byte, at row 2 + n / 80 % 20, column 1 + n % 80, in
// yellow. Ctrl+D (4) ends the program. At the start it clears the screen
// and writes "ready" at the top left, after raw mode is on.

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

bool writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
        } else if (written < 0 && errno != EINTR) {
            return false;
        }
    }
    return true;
}

}  // namespace

int main() {
    termios saved {};
    if (tcgetattr(STDIN_FILENO, &saved) != 0) {
        std::perror("echo_peer: tcgetattr");
        return 1;
    }
    termios raw = saved;
    cfmakeraw(&raw);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSADRAIN, &raw);
    writeAll("\x1b[2J\x1b[Hready");

    long count = 0;
    std::string frame;
    for (;;) {
        unsigned char byte = 0;
        const ssize_t got = read(STDIN_FILENO, &byte, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0 || byte == 4) break;
        const long row = 2 + count / 80 % 20;
        const long column = 1 + count % 80;
        ++count;
        frame = "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H\x1b[93m";
        frame += byte >= 32 && byte < 127 ? static_cast<char>(byte) : '*';
        if (!writeAll(frame)) break;
    }
    tcsetattr(STDIN_FILENO, TCSADRAIN, &saved);
    return 0;
}
