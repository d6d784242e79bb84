#pragma once

// The signals that concern the terminal. Their handlers do almost nothing:
// they note the signal and write a byte to a self-pipe, so that the host's
// poll wakes up and its loop does the real work in ordinary code (restore
// the terminal and die, suspend, resume, resize).
//
// Fatal signals (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL) cannot wait for
// the loop. Their handler puts the terminal back at once with a few
// async-signal-safe calls: the bytes prepared beforehand with
// setCrashRestoreBytes, then the saved termios, and then lets the signal
// take its course.

#include <termios.h>

#include <string>
#include <string_view>

namespace torvo {

// What arrived since the last look.
struct ArrivedSignals {
    int terminating = 0;   // SIGTERM, SIGHUP, SIGINT or SIGQUIT; 0 for none
    bool suspend = false;  // SIGTSTP
    bool resume = false;   // SIGCONT
    bool resize = false;   // SIGWINCH

    bool any() const { return terminating != 0 || suspend || resume || resize; }
};

// Installs the handlers and makes the self-pipe. Once per process; false
// with the reason in error when the pipe cannot be made.
bool installSignalWatch(std::string& error);
// Gives every watched signal back the disposition it had before.
void removeSignalWatch();
// Readable whenever a watched signal has arrived.
int signalWakeDescriptor();
// Empties the self-pipe and reports what came.
ArrivedSignals takeArrivedSignals();
// A terminating signal has come and is not taken yet.
bool terminatingSignalPending();
// Empties the self-pipe but leaves what came for takeArrivedSignals: a
// wait that is no place to act on signals (a write to the terminal) is
// then not woken again and again by the same ones.
void quietWake();

// False where no one could resume the game: SIGTSTP was ignored when the
// program started, or no shell watches its process group, so the kernel
// would drop the stop. Ctrl+Z then does nothing.
bool suspendPossible();
// Stops the process the way Ctrl+Z does in a cooked terminal: SIGTSTP with
// its default action. Returns when the process has been continued. The
// handler is back in place then.
void stopWithDefaultAction();
// Ends the process with the default action of a terminating signal, as if
// no handler had ever been installed.
[[noreturn]] void dieOfSignal(int signal);

// From now on a fatal signal writes the prepared bytes to the terminal and
// sets these modes back before the process dies.
// The bytes go to the output descriptor, which a terminal that stopped
// reading must not hold: the host's is non-blocking. The modes are set on
// the keyboard's terminal at once, not after the output has drained.
void armCrashRestore(int outputDescriptor, int terminalDescriptor, const termios& modes);
// The bytes that leave the terminal as the player found it, given the last
// frame shown. At most kCrashRestoreBytesMax bytes; a longer text is cut.
inline constexpr std::size_t kCrashRestoreBytesMax = 256;
void setCrashRestoreBytes(std::string_view bytes);
void disarmCrashRestore();

}  // namespace torvo
