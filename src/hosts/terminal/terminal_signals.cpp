#include "hosts/terminal/terminal_signals.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "console/messages.hpp"

namespace torvo {

namespace {

static_assert(std::atomic<int>::is_always_lock_free, "the signal handlers need lock-free atomics");
static_assert(std::atomic<std::size_t>::is_always_lock_free, "the signal handlers need lock-free atomics");

// Every signal whose default action ends the process is a way out that
// must give the terminal back: those that anyone may send are taken in the
// host's loop, which restores the terminal and then dies of the signal;
// those of a fault (or sent as if of one) restore it in the handler. A
// broken pipe is no reason to end: a sound server that went away leaves
// the game silent, with its write failing.
constexpr std::array kTerminatingSignals {SIGTERM, SIGHUP,  SIGINT,    SIGQUIT, SIGUSR1,
                                          SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF};
constexpr std::array kOtherLoopSignals {SIGTSTP, SIGCONT, SIGWINCH};
constexpr auto kLoopSignals = [] {
    std::array<int, kTerminatingSignals.size() + kOtherLoopSignals.size()> all {};
    std::copy(kTerminatingSignals.begin(), kTerminatingSignals.end(), all.begin());
    std::copy(kOtherLoopSignals.begin(), kOtherLoopSignals.end(), all.begin() + kTerminatingSignals.size());
    return all;
}();
// SIGXFSZ is not among them: a game that records ignores it, so that a file
// size limit shows as a write that fails, which stops the game cleanly.
constexpr std::array kFatalSignals {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGXCPU};
constexpr int kSignalLimit = 65;

int wakePipe[2] = {-1, -1};
std::atomic<int> pendingTerminating {0};
std::atomic<int> pendingSuspend {0};
std::atomic<int> pendingResume {0};
std::atomic<int> pendingResize {0};
// Set by a handler once its byte is in the pipe. The host looks for signals
// several times for every key and frame; while this is clear there is
// nothing to take, and the pipe is not read at all.
std::atomic<int> wakePending {0};

bool installed = false;
struct sigaction previousActions[kSignalLimit] {};
bool watched[kSignalLimit] {};

// The crash path reads these from a signal handler, so they are plain
// buffers: the one not in use is filled, then made current.
char crashBytes[2][kCrashRestoreBytesMax];
std::atomic<std::size_t> crashLength[2] {};
std::atomic<int> crashCurrent {-1};
std::atomic<int> crashArmed {0};
int crashOutput = -1;
int crashDescriptor = -1;
termios crashModes {};

// A stack overflow must still be able to run the crash handler.
alignas(16) char alternateStack[64 * 1024];

void wake() {
    const char byte = 0;
    // A full pipe already guarantees a wake-up; the byte may be dropped.
    [[maybe_unused]] const ssize_t written = write(wakePipe[1], &byte, 1);
}

void onLoopSignal(int signal) {
    const int savedErrno = errno;
    switch (signal) {
    case SIGTSTP: pendingSuspend.store(1); break;
    case SIGCONT: pendingResume.store(1); break;
    case SIGWINCH: pendingResize.store(1); break;
    default: {
        int none = 0;
        pendingTerminating.compare_exchange_strong(none, signal);
        break;
    }
    }
    wake();
    wakePending.store(1);
    errno = savedErrno;
}

void writeWhole(int descriptor, const char* bytes, std::size_t length) {
    while (length > 0) {
        const ssize_t written = write(descriptor, bytes, length);
        if (written > 0) {
            bytes += written;
            length -= static_cast<std::size_t>(written);
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // A terminal that does not read gets a tenth of a second, then
            // the process dies without the bytes.
            pollfd room {descriptor, POLLOUT, 0};
            if (poll(&room, 1, 100) <= 0) return;
        } else {
            return;
        }
    }
}

void onFatalSignal(int signal, siginfo_t* info, void*) {
    const int savedErrno = errno;
    if (crashArmed.exchange(0) != 0) {
        const int current = crashCurrent.load();
        if (current >= 0) writeWhole(crashOutput, crashBytes[current], crashLength[current].load());
        while (tcsetattr(crashDescriptor, TCSANOW, &crashModes) != 0 && errno == EINTR) {}
        tcflush(crashDescriptor, TCIFLUSH);
    }
    // Whoever handled the signal before us (a sanitizer, or the default
    // action) now gets it. A fault comes back by itself when the faulting
    // instruction runs again; a signal sent by kill or raise must be sent
    // again.
    sigaction(signal, &previousActions[signal], nullptr);
    if (info == nullptr || info->si_code <= 0) raise(signal);
    errno = savedErrno;
}

bool ignoredAtStart(int signal) { return previousActions[signal].sa_handler == SIG_IGN; }

void installLoopHandler(int signal) {
    struct sigaction action {};
    action.sa_handler = &onLoopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

bool makeWakePipe(std::string& error) {
    if (pipe(wakePipe) != 0) {
        error = M_("signaalien putkea ei voi tehdä: %1$s", std::strerror(errno));
        return false;
    }
    for (int descriptor : wakePipe) {
        fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) | O_NONBLOCK);
        fcntl(descriptor, F_SETFD, FD_CLOEXEC);
    }
    return true;
}

void installAlternateStack() {
    stack_t current {};
    if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) == 0) return;
    stack_t stack {};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    sigaltstack(&stack, nullptr);
}

// Lets the signal take its default course: its default disposition back,
// unblocked, and raised.
void raiseWithDefaultAction(int signal) {
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    sigaction(signal, &defaultAction, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
}

}  // namespace

bool installSignalWatch(std::string& error) {
    if (installed) return true;
    if (wakePipe[0] < 0 && !makeWakePipe(error)) return false;
    installAlternateStack();

    for (int signal : kLoopSignals) sigaction(signal, nullptr, &previousActions[signal]);
    for (int signal : kFatalSignals) sigaction(signal, nullptr, &previousActions[signal]);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &previousActions[SIGPIPE]);
    watched[SIGPIPE] = true;

    for (int signal : kLoopSignals) {
        // A terminating signal that was ignored when the program started
        // (nohup, a background job without job control) stays ignored, and
        // so does SIGTSTP where there is no job control.
        const bool terminating =
            std::find(kTerminatingSignals.begin(), kTerminatingSignals.end(), signal) != kTerminatingSignals.end();
        if ((terminating || signal == SIGTSTP) && ignoredAtStart(signal)) continue;
        installLoopHandler(signal);
        watched[signal] = true;
    }
    for (int signal : kFatalSignals) {
        struct sigaction action {};
        action.sa_sigaction = &onFatalSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = static_cast<int>(SA_SIGINFO | SA_RESETHAND | SA_NODEFER | SA_ONSTACK);
        sigaction(signal, &action, nullptr);
        watched[signal] = true;
    }

    sigset_t unblock;
    sigemptyset(&unblock);
    for (int signal : kLoopSignals) sigaddset(&unblock, signal);
    sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    installed = true;
    return true;
}

void removeSignalWatch() {
    if (!installed) return;
    for (int signal = 1; signal < kSignalLimit; ++signal) {
        if (!watched[signal]) continue;
        sigaction(signal, &previousActions[signal], nullptr);
        watched[signal] = false;
    }
    installed = false;
}

int signalWakeDescriptor() { return wakePipe[0]; }

ArrivedSignals takeArrivedSignals() {
    // A handler notes its signal, writes its byte and only then sets the
    // flag: once the flag is seen, the pipe drained after it holds no byte
    // whose signal is not taken with it, and a byte written later comes
    // with the flag set again, for the next look.
    if (wakePending.exchange(0) == 0) return {};
    char drain[64];
    while (read(wakePipe[0], drain, sizeof drain) > 0) {}
    ArrivedSignals arrived;
    arrived.terminating = pendingTerminating.exchange(0);
    arrived.suspend = pendingSuspend.exchange(0) != 0;
    arrived.resume = pendingResume.exchange(0) != 0;
    arrived.resize = pendingResize.exchange(0) != 0;
    return arrived;
}

bool terminatingSignalPending() { return pendingTerminating.load() != 0; }

void quietWake() {
    char drain[64];
    while (read(wakePipe[0], drain, sizeof drain) > 0) {}
    // Whatever the drained bytes stood for is still noted; the next look
    // must take it.
    wakePending.store(1);
}

namespace {

// The parent of a process other than this one, from /proc; nothing where
// there is no /proc to ask.
std::optional<pid_t> parentOf(pid_t process) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(process));
    std::FILE* file = std::fopen(path, "re");
    if (file == nullptr) return std::nullopt;
    char line[1024];
    const bool read = std::fgets(line, sizeof line, file) != nullptr;
    std::fclose(file);
    if (!read) return std::nullopt;
    // "pid (name) state ppid ...": the name may hold blanks and brackets,
    // so the fields are counted from the last ')'.
    const char* afterName = std::strrchr(line, ')');
    int parent = 0;
    char state = 0;
    if (afterName == nullptr || std::sscanf(afterName + 1, " %c %d", &state, &parent) != 2) return std::nullopt;
    return static_cast<pid_t>(parent);
}

// The kernel drops a stop from the keyboard for a process group that no
// shell watches: one in which no process has a parent in another group of
// the same session (an orphaned group, POSIX calls it). That is the game
// started as a session's first program, with no shell between (tmux new
// torvo, xterm -e torvo, ssh -t host torvo), or left behind by its shell.
// Such a group is found by the game's own line of ancestors: the first
// outside the game's group is its shell, in the game's session, or is not.
// Where the line cannot be followed, the group counts as watched.
bool processGroupOrphaned() {
    const pid_t group = getpgrp();
    const pid_t session = getsid(0);
    std::optional<pid_t> parent = getppid();
    for (int depth = 0; depth < 64 && parent; ++depth) {
        // A parent outside the game's namespace of processes: no shell of its.
        if (*parent == 0) return true;
        const pid_t parentGroup = getpgid(*parent);
        const pid_t parentSession = getsid(*parent);
        if (parentGroup < 0 || parentSession < 0) return false;
        if (parentGroup != group) return parentSession != session;
        parent = parentOf(*parent);
    }
    return false;
}

}  // namespace

bool suspendPossible() { return !ignoredAtStart(SIGTSTP) && !processGroupOrphaned(); }

void stopWithDefaultAction() {
    raiseWithDefaultAction(SIGTSTP);
    if (watched[SIGTSTP]) installLoopHandler(SIGTSTP);
}

void dieOfSignal(int signal) {
    raiseWithDefaultAction(signal);
    // Only a signal whose default action is not to terminate gets here.
    _exit(128 + signal);
}

void armCrashRestore(int outputDescriptor, int terminalDescriptor, const termios& modes) {
    crashOutput = outputDescriptor;
    crashDescriptor = terminalDescriptor;
    crashModes = modes;
    crashArmed.store(1);
}

void setCrashRestoreBytes(std::string_view bytes) {
    const int next = crashCurrent.load() == 0 ? 1 : 0;
    const std::size_t length = std::min(bytes.size(), kCrashRestoreBytesMax);
    std::memcpy(crashBytes[next], bytes.data(), length);
    crashLength[next].store(length);
    crashCurrent.store(next);
}

void disarmCrashRestore() { crashArmed.store(0); }

}  // namespace torvo
