#pragma once

// The small pieces of the terminal session that do not need the session
// itself: the whole-write loop, the raw modes, the size, and the texts the
// host sends besides the frames. Kept apart so that tests can reach them.

#include <termios.h>

#include <string>
#include <string_view>

#include "console/host.hpp"

#include "console/screen.hpp"
#include "console/too_small_notice.hpp"
#include "hosts/terminal/charset.hpp"
#include "hosts/terminal/terminal_capabilities.hpp"

namespace torvo {

// Writes every byte, whatever signals interrupt it and however little the
// terminal takes at a time; waits for room when the descriptor is
// non-blocking. False when the terminal is gone (hangup, closed).
bool writeAll(int descriptor, std::string_view bytes);

// clang-format off
enum class WriteOutcome : std::uint8_t {
    Written,   // every byte
    Broken,    // the terminal is gone (hangup, closed, an I/O error)
    Woken,     // the wake descriptor became readable first
    TimedOut,  // the deadline came first
};
// clang-format on
// Writes to a non-blocking descriptor, taking the bytes written off the
// front of the view. While the terminal has no room it waits in ppoll,
// which also watches the wake descriptor (a signal's self-pipe; -1 for
// none) and ends at the deadline: a terminal that stopped reading cannot
// hold the program.
WriteOutcome writeSome(int descriptor, std::string_view& bytes, int wakeDescriptor, TimePoint deadline);

// The modes of the game: no echo, no line editing, no signals from keys
// (Ctrl+C, Ctrl+Z and Ctrl+\ arrive as bytes), no flow control, eight
// clean bits in, no output processing, and a read that returns as soon as
// one byte is there.
termios rawModes(const termios& original);

struct TerminalSize {
    int rows = 0;
    int columns = 0;

    // The game's screen fits.
    bool fitsScreen() const { return screenFitsGame(rows, columns); }
};
TerminalSize terminalSize(int descriptor);

// Sent when the session starts and after every resume: autowrap off (so
// the bottom-right cell never scrolls the terminal) and the cursor hidden.
inline constexpr std::string_view kEnterSequence = "\x1b[?7l\x1b[?25l";
// The same for a terminal that cannot hide its cursor.
inline constexpr std::string_view kEnterSequenceCursorShown = "\x1b[?7l";
// The whole terminal blank in its default colours, the cursor at the top.
inline constexpr std::string_view kClearSequence = "\x1b[0m\x1b[H\x1b[2J";

// What a terminal too small for the game shows instead of it: the cursor
// hidden (where the terminal can hide it), the screen cleared and a short
// notice in the terminal's set, broken into lines that fit its width.
std::string tooSmallNotice(TerminalSize size, Charset charset = Charset::Utf8, bool cursorVisibility = true);

// Hands the terminal back without the renderer: colours reset, the cursor
// visible in its default shape, autowrap on, and with a frame given the
// cursor where that frame's cursor stands, moved to the start of the next
// row when it is not at column 1. The moves are absolute, so the bytes do
// not depend on where the terminal's cursor happens to be: the crash path
// sends them prepared, whatever was on its way out. They also end a
// synchronized update that a frame cut short may have left open.
std::string leaveSequence(const TerminalCapabilities& capabilities, const Screen* frame = nullptr);
inline constexpr std::string_view kAutowrapOn = "\x1b[?7h";

}  // namespace torvo
