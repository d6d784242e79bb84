/*
 * Runs the game binary on a pseudo-terminal and lets a test act as the person at the keyboard.
 * start() forks a relay process, which forks the game and sends the game's process id and then its
 * raw wait statuses through a pipe. Output, standard error and statuses all come in through
 * readAvailable(), which feeds the emulated screen and queues the statuses; the waiting methods
 * are loops around it that look again after each read. There is no reader thread, so nothing new
 * is seen unless one of these methods runs. finish() kills what is still running, reaps the relay
 * and closes the descriptors.
 */
#include "e2e/support/pty_game.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "console/colors.hpp"
#include "console/cp437.hpp"

extern char** environ;

namespace torvo::testing {

namespace {

using Clock = std::chrono::steady_clock;

// The message takes errno as it stands, so call this straight after the call that failed, before
// anything else can change it.
[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what + ": " + std::strerror(errno)); }

// The -1 left behind marks the descriptor as ended for the rest of the class, and makes a second
// close harmless: by then the kernel may have given the old number to another file.
void closeQuietly(int& descriptor) {
    if (descriptor >= 0) close(descriptor);
    descriptor = -1;
}

// Records are bare ints without a header, so each must go out whole or the reader would lose its
// place. A signal that interrupts the write leads to another try; other errors give the record up.
void writeRecord(int descriptor, int value) {
    const char* bytes = reinterpret_cast<const char*>(&value);
    std::size_t left = sizeof value;
    while (left > 0) {
        const ssize_t written = write(descriptor, bytes, left);
        if (written > 0) {
            bytes += written;
            left -= static_cast<std::size_t>(written);
        } else if (written < 0 && errno != EINTR) {
            return;
        }
    }
}

// Reads whatever the descriptor has into text; closes it at its end. When
// the read brings bytes, readAt (if given) gets the moment it returned.
bool drainInto(int& descriptor, std::string& text, Clock::time_point* readAt = nullptr) {
    // One call makes one read of at most 8192 bytes; pump() repeats it until nothing is left.
    char buffer[8192];
    const ssize_t count = read(descriptor, buffer, sizeof buffer);
    if (count > 0) {
        if (readAt != nullptr) *readAt = Clock::now();
        text.append(buffer, static_cast<std::size_t>(count));
        return true;
    }
    // On Linux a pty master reports EIO, not a zero read, once no slave end is open, so an error
    // of that kind counts as the end. An interrupted or empty read leaves the descriptor open for
    // the next try.
    if (count == 0 || (errno != EINTR && errno != EAGAIN)) closeQuietly(descriptor);
    return false;
}

// What a terminal set to ISO-8859-1 makes of the bytes, for the emulator,
// which speaks UTF-8: the characters from 0xA0 up as themselves, and the
// C1 controls in their seven-bit form, which means the same.
std::string asLatin1Terminal(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        if (value < 0x80) {
            out.push_back(byte);
        } else if (value < 0xA0) {
            out.push_back('\x1b');
            // For example 0x9B, the one-byte control sequence introducer, becomes ESC and 0x5B,
            // which is "[".
            out.push_back(static_cast<char>(value - 0x40));
        } else {
            appendUtf8(out, value);
        }
    }
    return out;
}

int remainingMs(Clock::time_point deadline) {
    // Rounding up keeps a wait from ending early: with 0.4 ms left the result is 1, and 0 comes
    // only when the deadline has been reached.
    const auto left = std::chrono::ceil<Milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

std::vector<std::string> childEnvironment(const std::string& term, const std::string& lang,
                                          const std::string& language) {
    // LC_ALL has to go because it would override the LANG set below, and COLUMNS and LINES because
    // programs may believe them over the terminal's real window size.
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        // The locale is the test's alone, the language of the messages
        // included: a developer's English LANGUAGE or LC_MESSAGES would
        // make it an English game.
        const bool replaced = text.starts_with("TERM=") || text.starts_with("LANG=") || text.starts_with("LC_ALL=") ||
                              text.starts_with("LC_MESSAGES=") || text.starts_with("LANGUAGE=") ||
                              text.starts_with("COLUMNS=") || text.starts_with("LINES=");
        if (!replaced) entries.emplace_back(text);
    }
    // An empty term leaves the game without any TERM, and an empty language without LANGUAGE; LANG
    // is set in every case.
    if (!term.empty()) entries.push_back("TERM=" + term);
    entries.push_back("LANG=" + lang);
    if (!language.empty()) entries.push_back("LANGUAGE=" + language);
    return entries;
}

// The game's side of the fork: its own process group, made the terminal's
// foreground group, then the binary.
[[noreturn]] void execGame(int slave, int inputDescriptor, int outputDescriptor, int errorDescriptor,
                           char* const argv[], char* const envp[], const std::string& failure, bool jobControl) {
    // Once setpgid() has moved the game into a new group, that group is in the background, and
    // tcsetpgrp() from there raises SIGTTOU, which would stop the process before it starts the
    // binary. Blocking the signal lets the call go through. Without job control the game stays in
    // the relay's group.
    if (jobControl) {
        sigset_t ttou;
        sigemptyset(&ttou);
        sigaddset(&ttou, SIGTTOU);
        sigset_t before;
        sigprocmask(SIG_BLOCK, &ttou, &before);
        setpgid(0, 0);
        tcsetpgrp(slave, getpid());
        sigprocmask(SIG_SETMASK, &before, nullptr);
    }

    // Ignored signals and the signal mask survive execve(), so whatever the test runner had set
    // would otherwise reach the game. The kernel refuses the change for SIGKILL and SIGSTOP, and
    // that result is not needed.
    for (int signal = 1; signal < NSIG; ++signal) ::signal(signal, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // Tests kill the game on purpose; no core files from that.
    const rlimit noCore {0, 0};
    setrlimit(RLIMIT_CORE, &noCore);

    // The copies made by dup2() lack the close-on-exec flag, so these three stay open in the game,
    // while the originals are closed by the loop below.
    dup2(inputDescriptor, STDIN_FILENO);
    dup2(outputDescriptor, STDOUT_FILENO);
    dup2(errorDescriptor, STDERR_FILENO);
    for (int descriptor = 3; descriptor < 1024; ++descriptor) close(descriptor);
    execve(argv[0], argv, envp);
    // Reached only when execve() fails. The text was built before the fork and goes to the error
    // pipe, where diagnostics() shows it; 127 is the status a shell uses for a command it cannot
    // find. _exit() skips the exit handlers and stdio buffers copied from the test process.
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, failure.data(), failure.size());
    _exit(127);
}

}  // namespace

std::string gameBinary() {
    const char* installed = std::getenv("TORVO_TEST_BINARY");
    // A variable that is set but empty counts as not set, and the path compiled in is used.
    return installed && *installed ? installed : TORVO_BINARY;
}

// Settled at compile time: either the emulator is told that the terminal's default colours are
// light grey on black, or it gets no default colours.
std::optional<VtermScreen::DefaultColors> gameDefaultColors() {
#if defined(TORVO_GAME_DEFAULT_GREY_ON_BLACK)
    return VtermScreen::DefaultColors {color::kLightGrey, color::kBlack};
#else
    return std::nullopt;
#endif
}

bool ProcessStatus::exited() const { return WIFEXITED(raw); }
// Real exit codes run from 0 to 255, so -1 cannot be mistaken for one when a signal ended the
// game.
int ProcessStatus::exitCode() const { return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1; }
bool ProcessStatus::killedBy(int signal) const { return WIFSIGNALED(raw) && WTERMSIG(raw) == signal; }
bool ProcessStatus::stopped() const { return WIFSTOPPED(raw); }
bool ProcessStatus::continued() const { return WIFCONTINUED(raw); }

// Signal names come without their SIG prefix, so a SIGKILL reads "killed by KILL".
std::string ProcessStatus::describe() const {
    if (WIFEXITED(raw)) return "exited with status " + std::to_string(WEXITSTATUS(raw));
    if (WIFSIGNALED(raw)) return std::string("killed by ") + sigabbrev_np(WTERMSIG(raw));
    if (WIFSTOPPED(raw)) return std::string("stopped by ") + sigabbrev_np(WSTOPSIG(raw));
    if (WIFCONTINUED(raw)) return "continued";
    return "status " + std::to_string(raw);
}

PtyGame::PtyGame(Options options) : screen_(options.rows, options.columns) {
    screen_.setDefaultColors(options.defaultColors);
    start(options);
}

void PtyGame::start(const Options& options) {
    winsize size {};
    size.ws_row = static_cast<unsigned short>(options.rows);
    size.ws_col = static_cast<unsigned short>(options.columns);
    // The window size is set as the pty is made, so the game finds the right size the first time
    // it asks.
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) fail("openpty");
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    fcntl(slave_, F_SETFD, FD_CLOEXEC);
    // Taken before the game exists, so that a test can compare these modes with the ones the game
    // leaves behind.
    if (tcgetattr(slave_, &modesBefore_) != 0) fail("tcgetattr");

    int statusPipe[2];
    int errorPipe[2];
    int outputPipe[2] = {-1, -1};
    // Close-on-exec keeps these descriptors out of any other program the test process starts; a
    // stray copy of a write end would hold back the end of the pipe.
    if (pipe2(statusPipe, O_CLOEXEC) != 0 || pipe2(errorPipe, O_CLOEXEC) != 0) fail("pipe");
    if (options.output == Output::Pipe && pipe2(outputPipe, O_CLOEXEC) != 0) fail("pipe");
    const int devNull = options.input == Input::DevNull ? open("/dev/null", O_RDONLY | O_CLOEXEC) : -1;

    // Everything the children need is made before the fork.
    std::string program = options.program;
    std::vector<std::string> arguments = options.arguments;
    // The pointers lead into program and arguments, so neither may be changed or go out of scope
    // before the forks; the same holds for environment and envp below.
    std::vector<char*> argv {program.data()};
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const std::string failure = "e2e: cannot start " + program + "\n";
    std::vector<std::string> environment = childEnvironment(options.term, options.lang, options.language);
    charset_ = options.charset;
    int outputSlave = -1;
    if (options.output == Output::SecondTerminal) {
        if (openpty(&outputMaster_, &outputSlave, nullptr, nullptr, &size) != 0) fail("openpty");
        fcntl(outputMaster_, F_SETFD, FD_CLOEXEC);
        fcntl(outputSlave, F_SETFD, FD_CLOEXEC);
    }
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);

    // The relay stands between test and game so that the game has a parent in its own session.
    // With job control the game's group is then not an orphaned one, and the kernel still lets a
    // terminal stop such as SIGTSTP take effect.
    relayPid_ = fork();
    if (relayPid_ < 0) fail("fork");
    if (relayPid_ == 0) {
        // The relay: session leader on the pty, parent of the game. It keeps
        // no end of the test's own descriptors, or closing the master would
        // not hang the terminal up.
        close(master_);
        if (outputMaster_ >= 0) close(outputMaster_);
        close(statusPipe[0]);
        close(errorPipe[0]);
        if (outputPipe[0] >= 0) close(outputPipe[0]);
        // The order matters: only a session leader without a controlling terminal can take one,
        // and setsid() makes the relay such a leader.
        setsid();
        ioctl(slave_, TIOCSCTTY, 0);
        const pid_t game = fork();
        if (game == 0) {
            // Standard output goes to the pipe if there is one, else to the second terminal, else
            // to the pty itself. The controlling terminal is the first pty in all three cases.
            const int output = outputPipe[1] >= 0 ? outputPipe[1] : outputSlave >= 0 ? outputSlave : slave_;
            execGame(slave_, devNull >= 0 ? devNull : slave_, output, errorPipe[1], argv.data(), envp.data(), failure,
                     options.jobControl);
        }
        // A hangup of the pty must reach the game as end of input, not
        // kill the relay, whose death would then send the game SIGHUP.
        signal(SIGHUP, SIG_IGN);
        if (outputSlave >= 0) close(outputSlave);
        close(errorPipe[1]);
        if (outputPipe[1] >= 0) close(outputPipe[1]);
        if (devNull >= 0) close(devNull);
        // This must be the first record, for readStatuses() takes the first value as the process
        // id and each later one as a status.
        writeRecord(statusPipe[1], game);
        for (;;) {
            int status = 0;
            // Without the two flags waitpid() would report only the end of the game, and
            // waitForStop() and waitForContinue() would have nothing to see.
            const pid_t changed = waitpid(game, &status, WUNTRACED | WCONTINUED);
            if (changed < 0) {
                if (errno == EINTR) continue;
                _exit(1);
            }
            writeRecord(statusPipe[1], status);
            // After the final status the relay leaves, which closes its end of the status pipe and
            // so tells the test that no more records will come.
            if (WIFEXITED(status) || WIFSIGNALED(status)) _exit(0);
        }
    }

    // The test must drop its copies of the ends the children write to, or reading would never
    // reach the end of the pipes and of the second terminal.
    closeQuietly(outputSlave);
    closeQuietly(statusPipe[1]);
    closeQuietly(errorPipe[1]);
    closeQuietly(outputPipe[1]);
    if (devNull >= 0) close(devNull);
    statusPipe_ = statusPipe[0];
    errorPipe_ = errorPipe[0];
    outputPipe_ = outputPipe[0];

    // The first record from the relay is the game's process id.
    const auto deadline = Clock::now() + kWait;
    // Reading goes through the usual path, so output that arrives before the process id is kept
    // and shown on the screen as well.
    while (gamePid_ < 0 && statusPipe_ >= 0 && Clock::now() < deadline)
        readAvailable(Milliseconds {remainingMs(deadline)});
    // This also catches a failed second fork: the record then holds -1, the process id stays
    // negative, the relay's waitpid() finds no child and it exits, and the closed pipe ends the
    // loop.
    if (gamePid_ < 0) throw std::runtime_error("the relay never reported the game's process id");
}

PtyGame::~PtyGame() { finish(); }

void PtyGame::finish() {
    // The game goes first, and its status is awaited, so that the relay can reap it and leave by
    // itself. SIGKILL also works on a stopped game.
    if (!ended_ && gamePid_ > 0) {
        kill(gamePid_, SIGKILL);
        const auto deadline = Clock::now() + kWait;
        while (!ended_ && statusPipe_ >= 0 && Clock::now() < deadline) readAvailable(Milliseconds {100});
    }
    if (relayPid_ > 0) {
        // The relay is killed only if the game's end was never reported; otherwise it is already
        // on its way out, and waitpid() just collects it.
        if (!ended_) kill(relayPid_, SIGKILL);
        int status = 0;
        while (waitpid(relayPid_, &status, 0) < 0 && errno == EINTR) {}
        // Clearing the id and the descriptors makes finish() harmless when it runs again, as it
        // does from the destructor after an explicit call.
        relayPid_ = -1;
    }
    closeQuietly(master_);
    closeQuietly(slave_);
    closeQuietly(outputMaster_);
    closeQuietly(statusPipe_);
    closeQuietly(errorPipe_);
    closeQuietly(outputPipe_);
}

void PtyGame::type(std::string_view bytes) {
    // A write may take only part of the bytes, so the rest is sent in further rounds. Once the
    // master is closed, what remains is dropped without an error.
    while (!bytes.empty() && master_ >= 0) {
        const ssize_t written = write(master_, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
        } else if (written < 0 && errno != EINTR && errno != EAGAIN) {
            fail("writing to the pty");
        } else {
            // The game is not reading: read its output so it can go on.
            readAvailable(Milliseconds {10});
        }
    }
}

void PtyGame::readStatuses() {
    // A read can end in the middle of a record: of six bytes, with a four-byte int, one record is
    // taken and two bytes wait for the next read.
    while (statusBytes_.size() >= sizeof(int)) {
        int value = 0;
        std::memcpy(&value, statusBytes_.data(), sizeof value);
        statusBytes_.erase(0, sizeof value);
        if (gamePid_ < 0) {
            gamePid_ = value;
            continue;
        }
        const ProcessStatus status {value};
        if (WIFEXITED(value) || WIFSIGNALED(value)) ended_ = true;
        statuses_.push_back(status);
    }
}

bool PtyGame::readAvailable(Milliseconds wait) {
    pollfd sources[5];
    // The list holds pointers to the members, so that drainInto() can set the member itself to -1
    // when its source ends and the next call leaves it out.
    int* descriptors[5] = {&master_, &outputMaster_, &errorPipe_, &outputPipe_, &statusPipe_};
    nfds_t count = 0;
    int* polled[5];
    for (int* descriptor : descriptors) {
        if (*descriptor < 0) continue;
        // With output stopped the bytes stay in the kernel, as if the terminal had been halted,
        // while standard error and the statuses are still read.
        if (outputStopped_ && (descriptor == &master_ || descriptor == &outputMaster_)) continue;
        sources[count] = pollfd {*descriptor, POLLIN, 0};
        polled[count] = descriptor;
        ++count;
    }
    // With no source left the call returns at once instead of sleeping for the given time.
    if (count == 0) return false;
    const int ready = poll(sources, count, static_cast<int>(wait.count()));
    if (ready <= 0) return false;

    bool any = false;
    for (nfds_t i = 0; i < count; ++i) {
        // poll() also reports hangups and errors here, though only POLLIN was asked for; reading
        // such a source is how its end is noticed.
        if (sources[i].revents == 0) continue;
        int& descriptor = *polled[i];
        if (&descriptor == &master_ || &descriptor == &outputMaster_) {
            std::string bytes;
            if (drainInto(descriptor, bytes, &lastOutputAt_)) {
                output_ += bytes;
                // Both terminals draw on the same emulated screen, while the answers below go to
                // the first one, where the game's keyboard input comes from unless that is
                // /dev/null.
                screen_.feed(charset_ == Charset::Latin1 ? asLatin1Terminal(bytes) : bytes);
                // Answers to queries (device attributes and the like) go
                // back to the game as a terminal would send them.
                const std::string answer = screen_.takeOutput();
                if (!answer.empty() && master_ >= 0) {
                    [[maybe_unused]] const ssize_t written = write(master_, answer.data(), answer.size());
                }
                any = true;
            }
        } else if (&descriptor == &errorPipe_) {
            // The |= always runs the read, even when an earlier source has already brought bytes.
            any |= drainInto(descriptor, error_);
        } else if (&descriptor == &outputPipe_) {
            any |= drainInto(descriptor, pipedOutput_);
        } else {
            any |= drainInto(descriptor, statusBytes_);
            readStatuses();
        }
    }
    return any;
}

void PtyGame::pump(Milliseconds wait) {
    // Only the first read may wait; the ones after it just empty what is there, so the screen is
    // as current as possible when this returns.
    if (readAvailable(wait)) {
        while (readAvailable(Milliseconds {0})) {}
    }
}

bool PtyGame::waitFor(const std::function<bool(const VtermScreen&)>& holds, Milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        pump();
        // The predicate is asked before the clock, so a timeout of 0 still gives one full look at
        // the screen; hurryUntil() relies on that.
        if (holds(screen_)) return true;
        // A game that has ended draws nothing more, so when no bytes are left the answer is final
        // and the rest of the timeout is not spent.
        if (ended_ && !readAvailable(Milliseconds {0})) return holds(screen_);
        const int left = remainingMs(deadline);
        if (left == 0) return false;
        // At most 100 ms pass in one wait, so the predicate is asked again even when no byte
        // arrives.
        readAvailable(Milliseconds {std::min(left, 100)});
    }
}

bool PtyGame::hasText(int row, int column, std::string_view utf8) const {
    if (row < 1 || row > screen_.rows() || column < 1) return false;
    std::string text;
    // Cells are added until there are as many bytes as in the wanted text. Text that would run
    // past the right edge comes out shorter and does not match, and a cell never written counts as
    // a blank.
    for (int at = column; at <= screen_.columns() && text.size() < utf8.size(); ++at) {
        const char32_t glyph = screen_.glyph(row, at);
        appendUtf8(text, glyph == 0 ? U' ' : glyph);
    }
    return text == utf8;
}

bool PtyGame::waitForText(int row, int column, std::string_view utf8, Milliseconds timeout) {
    return waitFor([&](const VtermScreen&) { return hasText(row, column, utf8); }, timeout);
}

void PtyGame::sendSignal(int signal) {
    // Once the end has been read the relay has already reaped the game, and its process id may
    // belong to another process.
    if (gamePid_ > 0 && !ended_) kill(gamePid_, signal);
}

std::optional<ProcessStatus> PtyGame::nextStatus(const std::function<bool(const ProcessStatus&)>& wanted,
                                                 Milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        while (statusesTaken_ < statuses_.size()) {
            // Each status is looked at once, and those not wanted are passed over for good, so
            // tests have to wait for stops, continues and the exit in the order they happen.
            const ProcessStatus status = statuses_[statusesTaken_++];
            if (wanted(status)) return status;
        }
        const int left = remainingMs(deadline);
        // The queue is emptied before this check, so a status already read is found even with a
        // timeout of 0 or after the relay has gone.
        if (left == 0 || statusPipe_ < 0) return std::nullopt;
        readAvailable(Milliseconds {std::min(left, 100)});
    }
}

std::optional<ProcessStatus> PtyGame::waitForExit(Milliseconds timeout) {
    auto status = nextStatus([](const ProcessStatus& s) { return WIFEXITED(s.raw) || WIFSIGNALED(s.raw); }, timeout);
    // The status travels through its own pipe and can overtake the last output, so the rest is
    // read before the test looks at the screen. The exit status is handed out once; a second call
    // does not get it again.
    if (status) settle();
    return status;
}

bool PtyGame::waitForStop(Milliseconds timeout) {
    // An exit or a kill also ends the wait, so a game that dies instead of stopping gives false at
    // once and not after the whole timeout.
    const bool stopped =
        nextStatus([](const ProcessStatus& s) { return s.stopped() || WIFEXITED(s.raw) || WIFSIGNALED(s.raw); },
                   timeout)
            .value_or(ProcessStatus {})
            .stopped();
    if (stopped) settle();
    return stopped;
}

// Reads until nothing has come for kSettleTime. It is run above after an exit or a stop, when the
// game writes nothing new; with a game that keeps on writing the loop would not end.
void PtyGame::settle() {
    // The kernel hands bytes from the pty's slave side to the master side a
    // moment after the write; nothing else tells when the last have come.
    while (readAvailable(kSettleTime)) {}
}

bool PtyGame::waitForContinue(Milliseconds timeout) {
    return nextStatus([](const ProcessStatus& s) { return s.continued() || WIFEXITED(s.raw) || WIFSIGNALED(s.raw); },
                      timeout)
        .value_or(ProcessStatus {})
        .continued();
}

void PtyGame::resize(int rows, int columns) {
    // The emulator changes first, because the ioctl makes the kernel send SIGWINCH to the
    // foreground group, and the repainting that follows has to land on a screen of the new size.
    screen_.resize(rows, columns);
    winsize size {};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    if (ioctl(master_, TIOCSWINSZ, &size) != 0) fail("TIOCSWINSZ");
}

void PtyGame::closeTerminal() { closeQuietly(master_); }

void PtyGame::closeOutputTerminal() { closeQuietly(outputMaster_); }

int PtyGame::unreadOutput() const {
    int count = 0;
    // The second terminal is asked when it is open, since the game's output goes there. A closed
    // descriptor or a failed query counts as 0 bytes.
    const int descriptor = outputMaster_ >= 0 ? outputMaster_ : master_;
    if (descriptor < 0 || ioctl(descriptor, FIONREAD, &count) != 0) return 0;
    return count;
}

termios PtyGame::modesNow() const {
    termios modes {};
    // The modes are read through the slave end, which the test holds open until finish(), so they
    // can still be read after the game has ended.
    if (tcgetattr(slave_, &modes) != 0) fail("tcgetattr");
    return modes;
}

bool PtyGame::waitForModes(const std::function<bool(const termios&)>& holds, Milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        // The modes are looked at before the clock, so even a timeout of 0 gives one check.
        if (holds(modesNow())) return true;
        const int left = remainingMs(deadline);
        if (left == 0) return false;
        // The modes change without a byte on the pty; read what comes and
        // look again soon.
        readAvailable(Milliseconds {std::min(left, 10)});
    }
}

long PtyGame::cpuTicks() const {
    std::ifstream file("/proc/" + std::to_string(gamePid_) + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The command name in parentheses may hold blanks; the fields after it
    // are state (3), ..., utime (14) and stime (15).
    const std::size_t end = text.rfind(')');
    // Without a closing parenthesis, as when the file cannot be read because the process is gone,
    // the answer is -1.
    if (end == std::string::npos) return -1;
    // Skipping the parenthesis and the blank after it puts the stream on field 3, which is why the
    // count below starts there. The sum is in the kernel's clock ticks, not in milliseconds.
    std::istringstream fields(text.substr(end + 2));
    std::string field;
    long utime = -1;
    long stime = -1;
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        if (number == 14) utime = std::stol(field);
        if (number == 15) stime = std::stol(field);
    }
    return utime < 0 || stime < 0 ? -1 : utime + stime;
}

std::string PtyGame::diagnostics() const {
    std::ostringstream text;
    text << "screen (cursor at " << screen_.cursorRow() << "," << screen_.cursorColumn()
         << (screen_.cursorVisible() ? ", visible" : ", hidden") << "):\n"
         << screen_.dump();
    // The tail of the raw output, with escapes and controls visible.
    const std::size_t tailStart = output_.size() > 400 ? output_.size() - 400 : 0;
    text << "last bytes written:\n";
    for (char byte : std::string_view(output_).substr(tailStart)) {
        const auto value = static_cast<unsigned char>(byte);
        if (value == 0x1b) {
            text << "\\e";
        } else if (value < 32 || value == 127) {
            // The hex digits are not padded: a carriage return appears as \xd. The stream is set
            // back to decimal for the numbers that follow.
            text << "\\x" << std::hex << int(value) << std::dec;
        } else {
            text << byte;
        }
    }
    text << "\n";
    if (!error_.empty()) text << "standard error:\n" << error_;
    if (!statuses_.empty()) text << "last status: " << statuses_.back().describe() << "\n";
    return text.str();
}

// The fields are compared one by one, because comparing the whole structs as bytes would take in
// padding as well.
bool sameModes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
           std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 && cfgetispeed(&a) == cfgetispeed(&b) &&
           cfgetospeed(&a) == cfgetospeed(&b);
}

std::string describeModes(const termios& modes) {
    std::ostringstream text;
    // The flags are in hex. VMIN and VTIME are cast to int since their type is a character type
    // and would print as such. Speeds and the other control characters are left out, so two modes
    // that sameModes() tells apart can read the same here.
    text << std::hex << "iflag " << modes.c_iflag << " oflag " << modes.c_oflag << " cflag " << modes.c_cflag
         << " lflag " << modes.c_lflag << " VMIN " << std::dec << int(modes.c_cc[VMIN]) << " VTIME "
         << int(modes.c_cc[VTIME]);
    return text.str();
}

}  // namespace torvo::testing
