#include "hosts/terminal/terminal_host.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "console/messages.hpp"
#include "console/too_small_notice.hpp"
#include "hosts/common/keys/key_policy.hpp"
#include "hosts/terminal/key_decoder.hpp"
#include "hosts/terminal/renderer.hpp"
#include "hosts/terminal/terminal_environment.hpp"
#include "hosts/terminal/terminal_io.hpp"
#include "hosts/terminal/terminal_signals.hpp"
#include "hosts/common/audio/alsa/tone_alsa.hpp"
#include "hosts/common/audio/beep.hpp"
#include "hosts/common/posix/local_time.hpp"

namespace torvo {

namespace {

// How long a lone Esc waits for the rest of an escape sequence. Terminals
// send a sequence in one go, but a slow link may part its bytes by tens of
// milliseconds; a gap this long means the Esc key itself.
constexpr Duration kEscapeDelay = std::chrono::milliseconds(100);

// A read that took less than its buffer found the terminal's queue empty;
// for this long after it, a look at what has arrived is answered by that
// read instead of by another ppoll. The game looks after every key, before
// it draws, for keys typed ahead: that look costs a key nothing now.
constexpr Duration kFreshRead = std::chrono::milliseconds(1);

// Once the program is to end of a signal, this is all the time it gives a
// terminal that does not read to take the bytes that hand it back.
constexpr Duration kRestoreLimit = std::chrono::milliseconds(100);

// The terminal's own open file description, non-blocking, so that a write
// can wait for room in ppoll beside the signals. The shell's description
// (standard output) stays as it was: blocking. Standard output itself
// where the terminal cannot be opened again.
int openOutput() {
    constexpr int kFlags = O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
    int descriptor = open("/proc/self/fd/1", kFlags);
    if (descriptor < 0) {
        char name[256];
        if (ttyname_r(STDOUT_FILENO, name, sizeof name) == 0) descriptor = open(name, kFlags);
    }
    return descriptor >= 0 ? descriptor : STDOUT_FILENO;
}

// Whether two descriptors are the same terminal device.
bool sameTerminal(int first, int second) {
    struct stat a {};
    struct stat b {};
    return fstat(first, &a) == 0 && fstat(second, &b) == 0 && S_ISCHR(a.st_mode) && a.st_rdev == b.st_rdev;
}

// The session on the player's terminal. Every way out of the program goes
// through leave(): the normal end, Ctrl+C, end of input, a terminating
// signal, the destructor and exit(); Ctrl+Z and SIGTSTP leave the session
// for a while and enter it again on resume.
class PosixTerminalHost final : public TerminalHost {
public:
    PosixTerminalHost(const termios& modes, TerminalCapabilities capabilities)
        : savedModes_(modes), capabilities_(capabilities), renderer_(capabilities), decoder_(capabilities.charset) {}
    ~PosixTerminalHost() override;

    bool start(std::string& error);

    void present(const Screen& screen, CursorShape cursor) override;
    std::optional<KeyEvent> nextKeyEvent(TimePoint deadline) override;
    TimePoint now() const override { return SteadyClock::now(); }
    TimeOfDay timeOfDay() const override { return localTimeOfDay(); }
    void startTone(int frequencyHz, Duration length) override;
    void beep() override;
    void restore() override;

private:
    // Keys the game has not read yet: dropped at the end, so that the shell
    // does not run them as a command; kept over a suspension.
    enum class UnreadInput : std::uint8_t { Keep, Discard };

    void enter();
    void leave(UnreadInput unread);
    void paint();
    void send(std::string_view bytes);
    void updateCrashRestore();
    std::string leaveBytes();

    // The signal handlers only note what came; this does the work.
    void handleSignals();
    void suspend();
    void resumed();
    void resized();

    // Reads what the terminal has sent, waiting at most until the deadline.
    void collectInput(TimePoint deadline);
    void takeKeys(std::vector<Key>& decoded);
    void setTooSmall(bool tooSmall);
    // A key is there to act on: one the game may have, or the host's own
    // at the front, which acts behind the notice too.
    bool keyToAct() const;
    // Ctrl+L: the terminal may hold what another program wrote over the
    // game, so the frame is drawn whole.
    void repaintWhole();

    static constexpr int kInput = STDIN_FILENO;

    termios savedModes_ {};
    TerminalCapabilities capabilities_ {};
    int output_ = STDOUT_FILENO;
    // The output is another terminal than the keyboard's, and is watched
    // for a hangup of its own.
    bool outputElsewhere_ = true;
    Renderer renderer_;
    KeyDecoder decoder_;
    std::unique_ptr<ToneOutput> tone_;

    bool inSession_ = false;  // raw modes on, our cursor and wrap settings sent
    bool finished_ = false;   // restore() has run: the terminal is the player's again
    bool inputClosed_ = false;
    bool outputBroken_ = false;  // a hangup or an I/O error: the session is over
    // A frame was cut short to end of a signal: what the terminal shows is
    // not what the renderer thinks.
    bool frameCut_ = false;
    // The end of a signal is under way: every write stops by then.
    TimePoint sendDeadline_ = kNoDeadline;
    BeepLimiter bell_;
    bool tooSmall_ = false;
    bool repaint_ = true;  // the terminal's content is unknown: the next frame is drawn whole

    // Each with the moment its bytes were read: a lone Esc is named only
    // when the Esc delay has run out, but it came with the read before.
    KeysBehindNotice keys_;
    // A frame has been presented since the game last took a key.
    bool shownSinceKey_ = true;
    TimePoint lastRead_ {};
    bool lastReadEmptied_ = false;  // the last read took all there was
    TimePoint escapeDeadline_ {};

    // The frame the game asked for last; shown again after a resume or
    // resize, and the one whose cursor the end leaves the prompt under.
    std::optional<Screen> lastFrame_;
    CursorShape lastCursor_ = CursorShape::Hidden;
    // Whether lastFrame_ is what the terminal shows now.
    bool frameShown_ = false;

    // What the crash path's bytes were last prepared for.
    struct CrashRestoreState {
        bool tooSmall = false;
        bool frame = false;
        int cursorRow = 0;
        int cursorColumn = 0;

        friend bool operator==(const CrashRestoreState&, const CrashRestoreState&) = default;
    };
    std::optional<CrashRestoreState> crashRestoreState_;
};

PosixTerminalHost* liveHost = nullptr;

void restoreAtExit() {
    if (liveHost != nullptr) liveHost->restore();
}

PosixTerminalHost::~PosixTerminalHost() {
    restore();
    if (liveHost == this) liveHost = nullptr;
    if (output_ != STDOUT_FILENO) close(output_);
}

bool PosixTerminalHost::start(std::string& error) {
    if (!installSignalWatch(error)) return false;
    output_ = openOutput();
    outputElsewhere_ = !sameTerminal(kInput, output_);
    [[maybe_unused]] static const bool atExitRegistered = std::atexit(&restoreAtExit) == 0;
    liveHost = this;
    enter();
    return true;
}

void PosixTerminalHost::enter() {
    // The modes change at once, not once the output has drained: a
    // terminal that does not read must not hold the program here. Output
    // is processed as it is written, so nothing written before is changed.
    const termios raw = rawModes(savedModes_);
    while (tcsetattr(kInput, TCSANOW, &raw) != 0 && errno == EINTR) {}
    inSession_ = true;
    armCrashRestore(output_, kInput, savedModes_);
    send(capabilities_.cursorVisibility ? kEnterSequence : kEnterSequenceCursorShown);
    repaint_ = true;
    frameShown_ = false;
    const TerminalSize size = terminalSize(output_);
    renderer_.setTerminalSize(size.rows, size.columns);
    setTooSmall(!size.fitsScreen());
    updateCrashRestore();
    if (tooSmall_) send(tooSmallNotice(size, capabilities_.charset, capabilities_.cursorVisibility));
}

void PosixTerminalHost::leave(UnreadInput unread) {
    if (!inSession_) return;
    const bool cutBefore = frameCut_;
    send(leaveBytes());
    // Cut short itself by a signal: the short way that does not depend on
    // what the terminal shows, in the time that is left.
    if (frameCut_ && !cutBefore) send(leaveSequence(capabilities_, lastFrame_ ? &*lastFrame_ : nullptr));
    disarmCrashRestore();
    while (tcsetattr(kInput, TCSANOW, &savedModes_) != 0 && errno == EINTR) {}
    if (unread == UnreadInput::Discard) tcflush(kInput, TCIFLUSH);
    inSession_ = false;
}

std::string PosixTerminalHost::leaveBytes() {
    // A notice for a too small terminal is no frame to keep: it goes, and
    // the prompt comes at the top.
    if (tooSmall_) return std::string(kClearSequence) + leaveSequence(capabilities_);
    if (frameCut_) return leaveSequence(capabilities_, lastFrame_ ? &*lastFrame_ : nullptr);
    if (!frameShown_ || !lastFrame_) return leaveSequence(capabilities_);
    return renderer_.leave(*lastFrame_) + std::string(kAutowrapOn);
}

void PosixTerminalHost::restore() {
    if (finished_) return;
    finished_ = true;
    leave(UnreadInput::Discard);
    // A terminating signal that cut the last write short still ends the
    // program of it.
    const int signal = takeArrivedSignals().terminating;
    removeSignalWatch();
    if (signal != 0) dieOfSignal(signal);
}

void PosixTerminalHost::send(std::string_view bytes) {
    while (!outputBroken_ && !bytes.empty()) {
        switch (writeSome(output_, bytes, signalWakeDescriptor(), sendDeadline_)) {
        case WriteOutcome::Written: return;
        case WriteOutcome::Broken: outputBroken_ = true; return;
        case WriteOutcome::TimedOut: frameCut_ = true; return;
        case WriteOutcome::Woken:
            if (sendDeadline_ == kNoDeadline && terminatingSignalPending()) {
                // The terminal is not reading and the program is to end:
                // the rest of these bytes is dropped, and what hands the
                // terminal back gets a short time.
                sendDeadline_ = now() + kRestoreLimit;
                frameCut_ = true;
                return;
            }
            quietWake();
            break;
        }
    }
}

void PosixTerminalHost::updateCrashRestore() {
    // Set before a frame goes out, so that a crash while it is being
    // written, or right after, leaves the cursor under the new frame. Most
    // frames leave the cursor where it was, and then the bytes stand.
    const CrashRestoreState state {.tooSmall = tooSmall_,
                                   .frame = lastFrame_.has_value(),
                                   .cursorRow = lastFrame_ ? lastFrame_->cursorRow() : 0,
                                   .cursorColumn = lastFrame_ ? lastFrame_->cursorColumn() : 0};
    if (crashRestoreState_ == state) return;
    crashRestoreState_ = state;
    if (tooSmall_) {
        setCrashRestoreBytes(std::string(kClearSequence) + leaveSequence(capabilities_));
    } else {
        setCrashRestoreBytes(leaveSequence(capabilities_, lastFrame_ ? &*lastFrame_ : nullptr));
    }
}

void PosixTerminalHost::paint() {
    if (!inSession_ || tooSmall_ || !lastFrame_) return;
    if (repaint_) {
        renderer_.forget();
        repaint_ = false;
    }
    updateCrashRestore();
    send(renderer_.render(*lastFrame_, lastCursor_));
    frameShown_ = true;
}

void PosixTerminalHost::present(const Screen& screen, CursorShape cursor) {
    handleSignals();
    if (finished_) return;
    lastFrame_ = screen;
    lastCursor_ = cursor;
    bell_.frameShown();
    shownSinceKey_ = true;
    paint();
    // A signal that came while the frame was going out is dealt with now,
    // not only when the game next waits.
    handleSignals();
}

void PosixTerminalHost::beep() {
    handleSignals();
    if (!inSession_ || !bell_.allow(now())) return;
    send("\a");
}

void PosixTerminalHost::startTone(int frequencyHz, Duration length) {
    handleSignals();
    // The sound library is loaded with the first tone, not at start: most
    // runs never reach the online bank, and the library costs half a
    // megabyte of memory. Its messages are muted while it opens.
    if (!tone_) tone_ = openSystemToneOutput();
    tone_->start(frequencyHz, length);
}

void PosixTerminalHost::handleSignals() {
    if (finished_) return;
    for (ArrivedSignals arrived = takeArrivedSignals(); arrived.any(); arrived = takeArrivedSignals()) {
        if (arrived.terminating != 0) {
            sendDeadline_ = std::min(sendDeadline_, now() + kRestoreLimit);
            restore();
            dieOfSignal(arrived.terminating);
        }
        if (arrived.suspend) suspend();
        if (arrived.resume) resumed();
        if (arrived.resize) resized();
    }
}

void PosixTerminalHost::suspend() {
    if (!suspendPossible()) return;
    leave(UnreadInput::Keep);
    // A terminating signal that came while the terminal was handed back
    // ends the program rather than stopping it.
    if (terminatingSignalPending()) {
        // Whatever else came is seen again on resume, which reads the size
        // and repaints anyway.
        if (const int signal = takeArrivedSignals().terminating; signal != 0) {
            restore();
            dieOfSignal(signal);
        }
    }
    stopWithDefaultAction();
    // Continued: the SIGCONT that woke us is part of this resume and must
    // not repaint a second time. Whatever else came while the process was
    // stopped is still dealt with.
    ArrivedSignals meanwhile = takeArrivedSignals();
    if (meanwhile.terminating != 0) {
        sendDeadline_ = std::min(sendDeadline_, now() + kRestoreLimit);
        restore();
        dieOfSignal(meanwhile.terminating);
    }
    enter();
    paint();
}

void PosixTerminalHost::resumed() {
    // Stopped from outside (SIGSTOP) or continued while running: the shell
    // may have set its own modes and drawn over the game.
    enter();
    paint();
}

void PosixTerminalHost::resized() {
    if (!inSession_) return;
    const TerminalSize size = terminalSize(output_);
    renderer_.setTerminalSize(size.rows, size.columns);
    if (!size.fitsScreen()) {
        setTooSmall(true);
        frameShown_ = false;
        updateCrashRestore();
        send(tooSmallNotice(size, capabilities_.charset, capabilities_.cursorVisibility));
        return;
    }
    // Larger, smaller or the same: a terminal may reflow or clear on a
    // resize, so the frame is drawn whole again.
    setTooSmall(false);
    repaint_ = true;
    paint();
}

void PosixTerminalHost::takeKeys(std::vector<Key>& decoded) {
    for (const Key& key : decoded) keys_.add(KeyEvent::press(key, lastRead_));
    decoded.clear();
}

void PosixTerminalHost::setTooSmall(bool tooSmall) {
    tooSmall_ = tooSmall;
    keys_.setNoticeShown(tooSmall);
}

bool isHostKey(const KeyEvent& event) {
    return event.key.isCharacter() && keptByHost(event.key.character, KeyHost::Terminal);
}

bool PosixTerminalHost::keyToAct() const {
    return keys_.readyForGame() || (!keys_.empty() && isHostKey(keys_.first()));
}

void PosixTerminalHost::repaintWhole() {
    if (!inSession_) return;
    if (tooSmall_) {
        send(tooSmallNotice(terminalSize(output_), capabilities_.charset, capabilities_.cursorVisibility));
        return;
    }
    repaint_ = true;
    paint();
}

void PosixTerminalHost::collectInput(TimePoint deadline) {
    if (deadline <= now() && lastReadEmptied_ && now() - lastRead_ < kFreshRead && !decoder_.waiting()) return;
    std::vector<Key> decoded;
    for (;;) {
        const TimePoint start = now();
        TimePoint wakeAt = deadline;
        if (decoder_.waiting()) wakeAt = std::min(wakeAt, escapeDeadline_);
        timespec timeout {};
        timespec* waitLimit = nullptr;
        if (wakeAt > start && wakeAt != kNoDeadline) {
            // The kernel may end a poll up to a thousandth of its timeout
            // late (5 ms on a 5-second pause), so a long wait stops short by
            // a little more than that and the loop waits out the rest.
            auto remaining = wakeAt - start;
            if (remaining > std::chrono::milliseconds(20)) remaining -= remaining / 500;
            remaining = std::min<Duration>(remaining, std::chrono::seconds(60));
            const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(remaining);
            timeout.tv_sec = static_cast<time_t>(seconds.count());
            timeout.tv_nsec = static_cast<long>(std::chrono::nanoseconds(remaining - seconds).count());
            waitLimit = &timeout;
        } else if (wakeAt <= start) {
            waitLimit = &timeout;
        }

        // The output is watched for its hangup alone: a terminal that has
        // gone ends the session as the end of input does, even where the
        // keyboard is another terminal that is still there. Where it is the
        // keyboard's own, the input sees the hangup, and one watch does.
        pollfd watched[3] = {{kInput, POLLIN, 0}, {signalWakeDescriptor(), POLLIN, 0}, {output_, 0, 0}};
        const int ready = ppoll(watched, outputElsewhere_ ? 3 : 2, waitLimit, nullptr);
        if (ready < 0 && errno != EINTR) {
            inputClosed_ = true;
            return;
        }
        if (ready > 0 && (watched[2].revents & (POLLHUP | POLLERR)) != 0) outputBroken_ = true;
        handleSignals();

        if (ready > 0 && watched[0].revents != 0) {
            char bytes[4096];
            const ssize_t count = read(kInput, bytes, sizeof bytes);
            if (count > 0) {
                lastRead_ = now();
                lastReadEmptied_ = static_cast<std::size_t>(count) < sizeof bytes;
                decoder_.feed(std::string_view(bytes, static_cast<std::size_t>(count)), decoded);
                escapeDeadline_ = now() + kEscapeDelay;
            } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
                // End of input, or EIO after a hangup: what waits in the
                // decoder is taken as typed and the keyboard is gone.
                decoder_.timeout(decoded);
                inputClosed_ = true;
            }
        }
        if (decoder_.waiting() && now() >= escapeDeadline_) decoder_.timeout(decoded);
        takeKeys(decoded);

        if (keyToAct() || inputClosed_ || outputBroken_ || finished_) return;
        // A sequence still unfinished at the deadline stays in the decoder;
        // the next wait finishes it.
        if (now() >= deadline) return;
    }
}

std::optional<KeyEvent> PosixTerminalHost::nextKeyEvent(TimePoint deadline) {
    handleSignals();
    for (;;) {
        if (!keyToAct() && !inputClosed_ && !outputBroken_ && !finished_) collectInput(deadline);
        if (!keyToAct() || finished_) break;
        const KeyEvent event = keys_.first();
        if (!isHostKey(event)) {
            keys_.dropFirst();
            shownSinceKey_ = false;
            return event;
        }
        // Ctrl+Z and Ctrl+L act in their place among the keys: once the
        // game has shown what the keys before them did. A look at what has
        // arrived (a deadline already past) stops short of them until then.
        if (!shownSinceKey_ && deadline <= now()) return std::nullopt;
        keys_.dropFirst();
        if (event.key.character == Key::kCtrlZ) {
            suspend();
        } else {
            repaintWhole();
        }
    }
    if (inputClosed_ || outputBroken_ || finished_) return KeyEvent::inputClosed();
    return std::nullopt;
}

}  // namespace

std::unique_ptr<TerminalHost> TerminalHost::open(std::string& error) {
    const bool inputIsTerminal = isatty(STDIN_FILENO) == 1;
    const bool outputIsTerminal = isatty(STDOUT_FILENO) == 1;
    if (!inputIsTerminal || !outputIsTerminal) {
        error = !inputIsTerminal && !outputIsTerminal ? M_("vakiosyöte ja vakiotuloste eivät ole pääte")
                : !inputIsTerminal                    ? M_("vakiosyöte ei ole pääte")
                                                      : M_("vakiotuloste ei ole pääte");
        error += M_("; peli tarvitsee vähintään 80x25 merkin päätteen");
        return nullptr;
    }
    termios modes {};
    if (tcgetattr(STDIN_FILENO, &modes) != 0) {
        error = M_("päätteen tiloja ei voi lukea: %1$s", std::strerror(errno));
        return nullptr;
    }
    const TerminalCapabilities capabilities = capabilitiesFromEnvironment(STDOUT_FILENO);
    if (!capabilities.cursorAddressing) {
        const char* term = std::getenv("TERM");
        // The name goes to the terminal too: as printable ASCII only.
        std::string name = term != nullptr ? term : "";
        for (char& byte : name) {
            if (byte < 0x20 || byte > 0x7E) byte = '?';
        }
        error =
            M_("pääte (TERM=%1$s) ei osaa siirtää kohdistinta; peli tarvitsee vähintään 80x25 merkin "
               "päätteen, jonka kohdistinta voi siirtää",
               name);
        return nullptr;
    }
    auto host = std::make_unique<PosixTerminalHost>(modes, capabilities);
    if (!host->start(error)) return nullptr;
    return host;
}

}  // namespace torvo
