#include "hosts/windows/windows_host.hpp"

#include "hosts/windows/windows_api.hpp"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

#include "hosts/windows/console_frame.hpp"
#include "hosts/windows/console_keys.hpp"
#include "hosts/windows/wave_out_tone.hpp"
#include "hosts/audio/beep.hpp"

namespace torvo {

namespace {

// The key mapping reads the console's records by these values; the SDK's
// headers must agree with them.
static_assert(win32::kVirtualKeyCancel == VK_CANCEL && win32::kVirtualKeyClear == VK_CLEAR);
static_assert(win32::kVirtualKeyShift == VK_SHIFT && win32::kVirtualKeyControl == VK_CONTROL &&
              win32::kVirtualKeyMenu == VK_MENU && win32::kVirtualKeyCapital == VK_CAPITAL);
static_assert(win32::kVirtualKeyEscape == VK_ESCAPE && win32::kVirtualKeyPrior == VK_PRIOR &&
              win32::kVirtualKeyNext == VK_NEXT && win32::kVirtualKeyEnd == VK_END &&
              win32::kVirtualKeyHome == VK_HOME);
static_assert(win32::kVirtualKeyLeft == VK_LEFT && win32::kVirtualKeyUp == VK_UP &&
              win32::kVirtualKeyRight == VK_RIGHT && win32::kVirtualKeyDown == VK_DOWN &&
              win32::kVirtualKeyInsert == VK_INSERT &&
              win32::kVirtualKeyDelete == VK_DELETE);
static_assert(win32::kVirtualKeyNumpad0 == VK_NUMPAD0 && win32::kVirtualKeyNumpad9 == VK_NUMPAD9 &&
              win32::kVirtualKeyF1 == VK_F1 && win32::kVirtualKeyF12 == VK_F12);
static_assert(win32::kVirtualKeyNumLock == VK_NUMLOCK && win32::kVirtualKeyScroll == VK_SCROLL &&
              win32::kVirtualKeyLeftShift == VK_LSHIFT && win32::kVirtualKeyRightMenu == VK_RMENU);
static_assert(win32::kRightAltPressed == RIGHT_ALT_PRESSED && win32::kLeftAltPressed == LEFT_ALT_PRESSED &&
              win32::kRightCtrlPressed == RIGHT_CTRL_PRESSED && win32::kLeftCtrlPressed == LEFT_CTRL_PRESSED &&
              win32::kShiftPressed == SHIFT_PRESSED && win32::kEnhancedKey == ENHANCED_KEY);

constexpr SHORT kColumns = Screen::kColumns;
constexpr SHORT kRows = Screen::kRows;

// The input mode while the game runs: key records only, Ctrl+C among them
// where the console allows it (no processed input), no line editing or
// echo of the console's own, no selection with the mouse that would stop
// the output, and a record when the window's size changes.
constexpr DWORD kGameInputMode = ENABLE_EXTENDED_FLAGS | ENABLE_WINDOW_INPUT;

bool isValid(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }

// Gives the screen buffer this size and the window this size at the
// buffer's top-left corner. The window may never be larger than the
// buffer, so it shrinks first where the buffer is to shrink.
void resizeConsole(HANDLE output, COORD bufferSize, SHORT windowWidth, SHORT windowHeight) {
    CONSOLE_SCREEN_BUFFER_INFO now {};
    if (!GetConsoleScreenBufferInfo(output, &now)) return;
    const SHORT shownWidth = static_cast<SHORT>(now.srWindow.Right - now.srWindow.Left + 1);
    const SHORT shownHeight = static_cast<SHORT>(now.srWindow.Bottom - now.srWindow.Top + 1);
    const SMALL_RECT fitting {0, 0, static_cast<SHORT>(std::min(shownWidth, bufferSize.X) - 1),
                              static_cast<SHORT>(std::min(shownHeight, bufferSize.Y) - 1)};
    SetConsoleWindowInfo(output, TRUE, &fitting);
    SetConsoleScreenBufferSize(output, bufferSize);
    const SMALL_RECT window {0, 0, static_cast<SHORT>(std::min(windowWidth, bufferSize.X) - 1),
                             static_cast<SHORT>(std::min(windowHeight, bufferSize.Y) - 1)};
    SetConsoleWindowInfo(output, TRUE, &window);
}

// Blanks the console's window, light grey on black, as a terminal's screen
// is cleared: where the window stays larger than the game's 80×25, what
// was shown before would otherwise stay around the game.
void clearWindow(HANDLE output, const SMALL_RECT& window) {
    const auto width = static_cast<DWORD>(window.Right - window.Left + 1);
    for (SHORT row = window.Top; row <= window.Bottom; ++row) {
        DWORD written = 0;
        FillConsoleOutputCharacterW(output, L' ', width, COORD {window.Left, row}, &written);
        FillConsoleOutputAttribute(output, FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE, width,
                                   COORD {window.Left, row}, &written);
    }
}

class ConsoleHost;
std::atomic<ConsoleHost*> liveHost {nullptr};

BOOL WINAPI onConsoleControl(DWORD event);
LONG WINAPI onUnhandledException(EXCEPTION_POINTERS* exception);
LPTOP_LEVEL_EXCEPTION_FILTER previousExceptionFilter = nullptr;

// The session on the player's console. Every way out goes through
// restore(): the normal end, Break, the end of input, exit(), a crash, and
// the console window closing, whose control handler runs on a thread the
// system starts for it; a mutex keeps that thread and the game's apart.
class ConsoleHost final : public WindowsConsoleHost {
public:
    ConsoleHost(HANDLE input, HANDLE output, DWORD inputMode, DWORD outputMode, const CONSOLE_SCREEN_BUFFER_INFO& info,
                const CONSOLE_CURSOR_INFO& cursor, HANDLE signalled)
        : input_(input), output_(output), savedInputMode_(inputMode), savedOutputMode_(outputMode), saved_(info),
          savedCursor_(cursor), signalled_(signalled) {}
    ~ConsoleHost() override;
    ConsoleHost(const ConsoleHost&) = delete;
    ConsoleHost& operator=(const ConsoleHost&) = delete;

    void start();

    void present(const Screen& screen, CursorShape cursor) override;
    std::optional<KeyEvent> nextKeyEvent(TimePoint deadline) override;
    TimePoint now() const override { return SteadyClock::now(); }
    TimeOfDay timeOfDay() const override;
    void startTone(int frequencyHz, Duration length) override;
    void beep() override;
    void restore() override;

    // From the control handler's thread: Ctrl+C or Ctrl+Break as a key.
    void signalKey(Key key);
    // From a crashing thread, which may hold the mutex itself.
    void restoreAfterCrash();

private:
    void restoreLocked();
    void paintLocked();
    void takeSignalledKeys();
    void readArrivedRecords();
    void waitForInput(TimePoint deadline);
    // When the sound device, silent since, is to close; kNoDeadline while
    // none is open. Under Wine an open device's threads wake hundreds of
    // times a second.
    TimePoint toneRestAt() const;

    HANDLE input_ = nullptr;
    HANDLE output_ = nullptr;
    DWORD savedInputMode_ = 0;
    DWORD savedOutputMode_ = 0;
    CONSOLE_SCREEN_BUFFER_INFO saved_ {};
    CONSOLE_CURSOR_INFO savedCursor_ {};
    HANDLE signalled_ = nullptr;  // set by the control handler

    std::mutex mutex_;  // the console's output and the session's state
    std::atomic<bool> finished_ = false;
    bool resized_ = false;  // the buffer is no longer the size it was found in
    COORD origin_ {0, 0};   // the buffer cell of the screen's top-left corner

    // The frame the game asked for last, and what the console shows.
    std::optional<Screen> lastFrame_;
    CursorShape lastCursor_ = CursorShape::Hidden;
    std::optional<Screen> shown_;
    std::optional<ConsoleCursor> shownCursor_;
    std::optional<CellPosition> shownPosition_;
    std::vector<CHAR_INFO> cells_;

    std::mutex signalMutex_;
    std::vector<Key> signalledKeys_;

    ConsoleKeyMapper keyMapper_;
    std::deque<KeyEvent> events_;
    std::vector<KeyEvent> mapped_;
    bool inputClosed_ = false;

    std::unique_ptr<ToneOutput> tone_;
    TimePoint soundEnds_ {};  // when the last tone given the device ends
    BeepLimiter beeps_;
};

ConsoleHost::~ConsoleHost() {
    restore();
    ConsoleHost* self = this;
    liveHost.compare_exchange_strong(self, nullptr);
    SetUnhandledExceptionFilter(previousExceptionFilter);
    CloseHandle(signalled_);
}

void restoreAtExit() {
    if (ConsoleHost* host = liveHost.load()) host->restore();
}

void ConsoleHost::start() {
    liveHost = this;
    [[maybe_unused]] static const bool atExitRegistered = std::atexit(&restoreAtExit) == 0;
    SetConsoleCtrlHandler(&onConsoleControl, TRUE);
    previousExceptionFilter = SetUnhandledExceptionFilter(&onUnhandledException);

    SetConsoleMode(input_, kGameInputMode);
    // The beep is a BEL written to the console, which only a console that
    // processes its output sounds instead of showing.
    if ((savedOutputMode_ & ENABLE_PROCESSED_OUTPUT) == 0) {
        SetConsoleMode(output_, savedOutputMode_ | ENABLE_PROCESSED_OUTPUT);
    }
    const SHORT bufferWidth = saved_.dwSize.X;
    const SHORT bufferHeight = saved_.dwSize.Y;
    const bool windowAtCorner = saved_.srWindow.Left == 0 && saved_.srWindow.Top == 0 &&
                                saved_.srWindow.Right == kColumns - 1 && saved_.srWindow.Bottom == kRows - 1;
    if (bufferWidth != kColumns || bufferHeight != kRows || !windowAtCorner) {
        resizeConsole(output_, COORD {kColumns, kRows}, kColumns, kRows);
        resized_ = true;
    }
    // A console that keeps its own size (a terminal's) gets the game at the
    // top-left corner of its window.
    CONSOLE_SCREEN_BUFFER_INFO now {};
    if (GetConsoleScreenBufferInfo(output_, &now)) {
        origin_ = COORD {now.srWindow.Left, now.srWindow.Top};
        const bool windowLarger = now.srWindow.Right - now.srWindow.Left + 1 > kColumns ||
                                  now.srWindow.Bottom - now.srWindow.Top + 1 > kRows;
        if (windowLarger) clearWindow(output_, now.srWindow);
    }
}

void ConsoleHost::restore() {
    const std::lock_guard lock(mutex_);
    restoreLocked();
}

void ConsoleHost::restoreAfterCrash() {
    // The crash may have come while this thread held the mutex; then
    // nobody else is drawing, and the console is put back without it.
    std::unique_lock lock(mutex_, std::try_to_lock);
    restoreLocked();
}

void ConsoleHost::restoreLocked() {
    if (finished_) return;
    finished_ = true;
    if (resized_) {
        // The window comes back at the buffer's top, where the game's
        // screen is, so that its last frame stays in view.
        resizeConsole(output_, saved_.dwSize, static_cast<SHORT>(saved_.srWindow.Right - saved_.srWindow.Left + 1),
                      static_cast<SHORT>(saved_.srWindow.Bottom - saved_.srWindow.Top + 1));
    }
    SetConsoleTextAttribute(output_, saved_.wAttributes);
    SetConsoleCursorInfo(output_, &savedCursor_);
    if (shown_) {
        // The prompt of what runs next comes under the last text; below the
        // buffer's last row, a line end scrolls the text up to make room.
        const CellPosition end = endCursorOf(*shown_);
        CONSOLE_SCREEN_BUFFER_INFO now {};
        const SHORT lastRow = GetConsoleScreenBufferInfo(output_, &now) ? static_cast<SHORT>(now.dwSize.Y - 1)
                                                                         : static_cast<SHORT>(kRows - 1);
        const SHORT row = static_cast<SHORT>(origin_.Y + end.row - 1);
        if (row <= lastRow) {
            SetConsoleCursorPosition(output_, COORD {origin_.X, row});
        } else {
            SetConsoleCursorPosition(output_, COORD {origin_.X, lastRow});
            DWORD written = 0;
            WriteConsoleW(output_, L"\n", 1, &written, nullptr);
        }
    }
    SetConsoleMode(output_, savedOutputMode_);
    SetConsoleMode(input_, savedInputMode_);
}

void ConsoleHost::paintLocked() {
    if (!lastFrame_) return;
    const Screen& frame = *lastFrame_;
    const ConsoleCursor cursor = consoleCursorOf(lastCursor_);
    // The cursor hides before the cells change and shows after, so that it
    // never flashes at a place it is leaving.
    if (!cursor.visible && shownCursor_ != cursor) {
        const CONSOLE_CURSOR_INFO info {cursor.sizePercent, FALSE};
        SetConsoleCursorInfo(output_, &info);
        shownCursor_ = cursor;
    }
    if (const auto area = changedArea(shown_ ? &*shown_ : nullptr, frame)) {
        const int width = area->right - area->left + 1;
        const int height = area->bottom - area->top + 1;
        cells_.resize(static_cast<std::size_t>(width * height));
        for (int row = area->top; row <= area->bottom; ++row) {
            for (int column = area->left; column <= area->right; ++column) {
                const Cell& cell = frame.cell(row, column);
                CHAR_INFO& out = cells_[static_cast<std::size_t>((row - area->top) * width + column - area->left)];
                out.Char.UnicodeChar = static_cast<WCHAR>(consoleCharacterOf(cell.character));
                out.Attributes = consoleAttributeOf(cell);
            }
        }
        SMALL_RECT target {static_cast<SHORT>(origin_.X + area->left - 1),
                           static_cast<SHORT>(origin_.Y + area->top - 1),
                           static_cast<SHORT>(origin_.X + area->right - 1),
                           static_cast<SHORT>(origin_.Y + area->bottom - 1)};
        WriteConsoleOutputW(output_, cells_.data(), COORD {static_cast<SHORT>(width), static_cast<SHORT>(height)},
                            COORD {0, 0}, &target);
    }
    shown_ = frame;
    const CellPosition position = shownCursorOf(frame);
    if (shownPosition_ != position) {
        SetConsoleCursorPosition(output_, COORD {static_cast<SHORT>(origin_.X + position.column - 1),
                                                 static_cast<SHORT>(origin_.Y + position.row - 1)});
        shownPosition_ = position;
    }
    if (cursor.visible && shownCursor_ != cursor) {
        const CONSOLE_CURSOR_INFO info {cursor.sizePercent, TRUE};
        SetConsoleCursorInfo(output_, &info);
        shownCursor_ = cursor;
    }
}

void ConsoleHost::present(const Screen& screen, CursorShape cursor) {
    const std::lock_guard lock(mutex_);
    if (finished_) return;
    lastFrame_ = screen;
    lastCursor_ = cursor;
    beeps_.frameShown();
    paintLocked();
}

void ConsoleHost::beep() {
    const std::lock_guard lock(mutex_);
    if (finished_ || !beeps_.allow(now())) return;
    DWORD written = 0;
    WriteConsoleW(output_, L"\a", 1, &written, nullptr);
}

void ConsoleHost::startTone(int frequencyHz, Duration length) {
    // The sound device is opened with the first tone, not at the start:
    // most runs never reach the online bank.
    if (!tone_) tone_ = openWaveOutToneOutput();
    tone_->start(frequencyHz, length);
    // The next tone of a tune is asked for as this one ends, so the rest
    // counts from here.
    soundEnds_ = now() + length;
}

TimePoint ConsoleHost::toneRestAt() const { return tone_ ? soundEnds_ + kToneDeviceRest : kNoDeadline; }

TimeOfDay ConsoleHost::timeOfDay() const {
    SYSTEMTIME local {};
    GetLocalTime(&local);
    return TimeOfDay {local.wHour, local.wMinute, local.wSecond, local.wMilliseconds / 10};
}

void ConsoleHost::signalKey(Key key) {
    {
        const std::lock_guard lock(signalMutex_);
        signalledKeys_.push_back(key);
    }
    SetEvent(signalled_);
}

void ConsoleHost::takeSignalledKeys() {
    const std::lock_guard lock(signalMutex_);
    for (const Key& key : signalledKeys_) events_.push_back(KeyEvent::press(key));
    signalledKeys_.clear();
}

void ConsoleHost::readArrivedRecords() {
    for (;;) {
        DWORD waiting = 0;
        if (!GetNumberOfConsoleInputEvents(input_, &waiting)) {
            inputClosed_ = true;
            return;
        }
        if (waiting == 0) return;
        INPUT_RECORD records[64];
        DWORD read = 0;
        if (!ReadConsoleInputW(input_, records, std::min<DWORD>(waiting, std::size(records)), &read)) {
            inputClosed_ = true;
            return;
        }
        for (DWORD i = 0; i < read; ++i) {
            const INPUT_RECORD& record = records[i];
            if (record.EventType == KEY_EVENT) {
                const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
                keyMapper_.append(ConsoleKeyRecord {.keyDown = key.bKeyDown != FALSE,
                                                    .repeatCount = key.wRepeatCount,
                                                    .virtualKey = key.wVirtualKeyCode,
                                                    .character = static_cast<char16_t>(key.uChar.UnicodeChar),
                                                    .controlKeys = key.dwControlKeyState},
                                  mapped_);
            } else if (record.EventType == FOCUS_EVENT && !record.Event.FocusEvent.bSetFocus) {
                keyMapper_.forgetHeldKeys();
            } else if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
                // The console may have moved or cleared the cells with its
                // new size: the frame is drawn whole again.
                const std::lock_guard lock(mutex_);
                if (!finished_) {
                    shown_.reset();
                    shownCursor_.reset();
                    shownPosition_.reset();
                    paintLocked();
                }
            }
        }
        events_.insert(events_.end(), mapped_.begin(), mapped_.end());
        mapped_.clear();
    }
}

void ConsoleHost::waitForInput(TimePoint deadline) {
    DWORD timeout = INFINITE;
    if (deadline != kNoDeadline) {
        // Rounded up, so that the wait never ends just before the deadline
        // and the loop asks again at once; long waits go in steps.
        const auto remaining = std::chrono::ceil<std::chrono::milliseconds>(deadline - now());
        timeout = static_cast<DWORD>(std::clamp<std::chrono::milliseconds::rep>(remaining.count(), 0, 3'600'000));
    }
    const HANDLE handles[2] = {input_, signalled_};
    if (WaitForMultipleObjects(2, handles, FALSE, timeout) == WAIT_FAILED) inputClosed_ = true;
}

std::optional<KeyEvent> ConsoleHost::nextKeyEvent(TimePoint deadline) {
    for (;;) {
        takeSignalledKeys();
        if (events_.empty() && !inputClosed_ && !finished_) readArrivedRecords();
        if (!events_.empty()) {
            const KeyEvent event = events_.front();
            events_.pop_front();
            return event;
        }
        if (inputClosed_ || finished_) return KeyEvent::inputClosed();
        if (now() >= toneRestAt()) tone_.reset();
        if (now() >= deadline) return std::nullopt;
        waitForInput(std::min(deadline, toneRestAt()));
    }
}

BOOL WINAPI onConsoleControl(DWORD event) {
    const bool breakKey = event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT;
    ConsoleHost* host = liveHost.load();
    // The handler stays for the rest of the process: a Ctrl+C in the last
    // moment, after the game, must not change its exit status.
    if (host == nullptr) return breakKey ? TRUE : FALSE;
    switch (event) {
    case CTRL_C_EVENT: host->signalKey(Key::of(Key::kCtrlC)); return TRUE;
    case CTRL_BREAK_EVENT: host->signalKey(Key::of(ExtendedKey::Break)); return TRUE;
    default:
        // The window closes, or the user logs off: the process ends when
        // this returns, and the console is given back first.
        host->restore();
        return FALSE;
    }
}

LONG WINAPI onUnhandledException(EXCEPTION_POINTERS* exception) {
    if (ConsoleHost* host = liveHost.load()) host->restoreAfterCrash();
    return previousExceptionFilter != nullptr ? previousExceptionFilter(exception) : EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

std::unique_ptr<WindowsConsoleHost> WindowsConsoleHost::open(std::string& error) {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD inputMode = 0;
    DWORD outputMode = 0;
    CONSOLE_SCREEN_BUFFER_INFO info {};
    CONSOLE_CURSOR_INFO cursor {};
    const bool inputIsConsole = isValid(input) && GetConsoleMode(input, &inputMode);
    const bool outputIsConsole = isValid(output) && GetConsoleMode(output, &outputMode) &&
                                 GetConsoleScreenBufferInfo(output, &info) && GetConsoleCursorInfo(output, &cursor);
    if (!inputIsConsole || !outputIsConsole) {
        error = !inputIsConsole && !outputIsConsole ? "standard input and output are not a console"
                : !inputIsConsole                   ? "standard input is not a console"
                                                    : "standard output is not a console";
        error += "; the game needs a console of at least 80x25 characters";
        return nullptr;
    }
    const HANDLE signalled = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (signalled == nullptr) {
        error = "cannot create an event for Ctrl+C";
        return nullptr;
    }
    auto host = std::make_unique<ConsoleHost>(input, output, inputMode, outputMode, info, cursor, signalled);
    host->start();
    return host;
}

}  // namespace torvo
