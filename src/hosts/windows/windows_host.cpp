#include "hosts/windows/windows_host.hpp"

#include "hosts/windows/windows_api.hpp"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "console/messages.hpp"
#include "console/too_small_notice.hpp"
#include "hosts/windows/console_frame.hpp"
#include "hosts/windows/console_keys.hpp"
#include "hosts/windows/wave_out_tone.hpp"
#include "hosts/common/audio/beep.hpp"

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
              win32::kVirtualKeyInsert == VK_INSERT && win32::kVirtualKeyDelete == VK_DELETE);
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

constexpr WORD kLightGrey = FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE;

// Blanks the console's window, light grey on black, as a terminal's screen
// is cleared: where the window stays larger than the game's 80×25, nothing
// but black stands around the game.
void clearWindow(HANDLE output, const SMALL_RECT& window) {
    const auto width = static_cast<DWORD>(window.Right - window.Left + 1);
    for (SHORT row = window.Top; row <= window.Bottom; ++row) {
        DWORD written = 0;
        FillConsoleOutputCharacterW(output, L' ', width, COORD {window.Left, row}, &written);
        FillConsoleOutputAttribute(output, kLightGrey, width, COORD {window.Left, row}, &written);
    }
}

// The notice of a console too small for the game, at the top-left corner
// of its window.
void showTooSmallNotice(HANDLE output, const SMALL_RECT& window) {
    clearWindow(output, window);
    const int rows = window.Bottom - window.Top + 1;
    const int columns = window.Right - window.Left + 1;
    SHORT row = window.Top;
    for (const std::string& line : tooSmallNoticeLines(rows, columns, NoticeScreen::ConsoleWindow)) {
        std::wstring text(line.size(), L' ');
        const int length = MultiByteToWideChar(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), text.data(),
                                               static_cast<int>(text.size()));
        DWORD written = 0;
        WriteConsoleOutputCharacterW(output, text.data(), static_cast<DWORD>(std::max(length, 0)),
                                     COORD {window.Left, row}, &written);
        ++row;
    }
}

// Leaves a frame in the player's own screen buffer, under whatever it
// holds, as if the game had been written there: its rows down to the one
// above the end cursor, and the cursor at the start of the row under them,
// where the prompt of what runs next comes.
void leaveFrameIn(HANDLE console, DWORD outputMode, const Screen& frame) {
    CONSOLE_SCREEN_BUFFER_INFO info {};
    if (!GetConsoleScreenBufferInfo(console, &info)) return;
    const int rows = endCursorOf(frame).row - 1;
    // Line ends make the room, scrolling the buffer where it is full, as
    // any program's output would; a console that does not process its
    // output would show them as glyphs instead.
    std::wstring lineEnds = info.dwCursorPosition.X > 0 ? L"\r\n" : L"";
    for (int row = 0; row < rows; ++row) lineEnds += L"\r\n";
    SetConsoleMode(console, outputMode | ENABLE_PROCESSED_OUTPUT);
    DWORD written = 0;
    WriteConsoleW(console, lineEnds.data(), static_cast<DWORD>(lineEnds.size()), &written, nullptr);
    SetConsoleMode(console, outputMode);
    if (rows == 0 || !GetConsoleScreenBufferInfo(console, &info)) return;
    std::vector<CHAR_INFO> cells(static_cast<std::size_t>(rows * kColumns));
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            const Cell& cell = frame.cell(row, column);
            CHAR_INFO& out = cells[static_cast<std::size_t>((row - 1) * kColumns + column - 1)];
            out.Char.UnicodeChar = static_cast<WCHAR>(consoleCharacterOf(cell.character));
            out.Attributes = consoleAttributeOf(cell);
        }
    }
    const SHORT bottom = static_cast<SHORT>(info.dwCursorPosition.Y - 1);
    SMALL_RECT target {0, static_cast<SHORT>(bottom - rows + 1), static_cast<SHORT>(kColumns - 1), bottom};
    WriteConsoleOutputW(console, cells.data(), COORD {kColumns, static_cast<SHORT>(rows)}, COORD {0, 0}, &target);
}

class ConsoleHost;
std::atomic<ConsoleHost*> liveHost {nullptr};

BOOL WINAPI onConsoleControl(DWORD event);
LONG WINAPI onUnhandledException(EXCEPTION_POINTERS* exception);
LPTOP_LEVEL_EXCEPTION_FILTER previousExceptionFilter = nullptr;

// The session on the player's console. The game draws in a screen buffer
// of its own, as full-screen console programs do, so that the player's
// buffer keeps its history, size, colours and cursor untouched. Every way
// out goes through restore(), which makes the player's buffer the shown
// one again: the normal end, Break, the end of input, exit(), a crash, and
// the console window closing or the session ending, whose control handler
// runs on a thread the system starts for it; a mutex keeps that thread and
// the game's apart.
class ConsoleHost final : public WindowsConsoleHost {
public:
    ConsoleHost(HANDLE input, HANDLE playerBuffer, HANDLE gameBuffer, DWORD inputMode, DWORD outputMode,
                HANDLE signalled)
        : input_(input),
          playerBuffer_(playerBuffer),
          output_(gameBuffer),
          savedInputMode_(inputMode),
          savedOutputMode_(outputMode),
          signalled_(signalled) {}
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
    // The player's buffer shown again, with the last frame written into it
    // unless the program is crashing, when nothing that allocates can be
    // trusted.
    void restoreLocked(bool leaveFrame = true);
    // Measures the console's window and shows the game at its top-left
    // corner, or the notice where the window is too small for it.
    void layoutLocked();
    void paintLocked();
    void takeSignalledKeys();
    void readArrivedRecords();
    void waitForInput(TimePoint deadline);
    // When the sound device, silent since, is to close; kNoDeadline while
    // none is open. Under Wine an open device's threads wake hundreds of
    // times a second.
    TimePoint toneRestAt() const;

    HANDLE input_ = nullptr;
    HANDLE playerBuffer_ = nullptr;  // the screen buffer the game was started in
    HANDLE output_ = nullptr;        // the game's own
    DWORD savedInputMode_ = 0;
    DWORD savedOutputMode_ = 0;   // the player's buffer's
    HANDLE signalled_ = nullptr;  // set by the control handler

    std::mutex mutex_;  // the console's output and the session's state
    std::atomic<bool> finished_ = false;
    COORD origin_ {0, 0};    // the buffer cell of the screen's top-left corner
    bool tooSmall_ = false;  // the window shows the notice instead of the game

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
    KeysBehindNotice events_;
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
    CloseHandle(output_);
    if (playerBuffer_ != GetStdHandle(STD_OUTPUT_HANDLE)) CloseHandle(playerBuffer_);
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
    const std::lock_guard lock(mutex_);
    SetConsoleActiveScreenBuffer(output_);
    // The beep is a BEL written to the console, which only a console that
    // processes its output sounds instead of showing.
    SetConsoleMode(output_, ENABLE_PROCESSED_OUTPUT | ENABLE_WRAP_AT_EOL_OUTPUT);
    // The game's buffer is the game's size where the console lets its
    // window be set; a console that keeps its own size (a terminal's) gets
    // the game at the top-left corner of its window. A window smaller than
    // the game gets a buffer of its own size, and the notice, until the
    // player makes it larger.
    CONSOLE_SCREEN_BUFFER_INFO player {};
    if (GetConsoleScreenBufferInfo(playerBuffer_, &player)) {
        const auto width = static_cast<SHORT>(player.srWindow.Right - player.srWindow.Left + 1);
        const auto height = static_cast<SHORT>(player.srWindow.Bottom - player.srWindow.Top + 1);
        if (screenFitsGame(height, width)) {
            resizeConsole(output_, COORD {kColumns, kRows}, kColumns, kRows);
        } else {
            resizeConsole(output_, COORD {width, height}, width, height);
        }
    }
    layoutLocked();
}

void ConsoleHost::layoutLocked() {
    CONSOLE_SCREEN_BUFFER_INFO now {};
    if (!GetConsoleScreenBufferInfo(output_, &now)) return;
    const SMALL_RECT& window = now.srWindow;
    origin_ = COORD {window.Left, window.Top};
    tooSmall_ = !screenFitsGame(window.Bottom - window.Top + 1, window.Right - window.Left + 1) ||
                !screenFitsGame(now.dwSize.Y - window.Top, now.dwSize.X - window.Left);
    events_.setNoticeShown(tooSmall_);
    // The console may have moved or cleared the cells with its new size:
    // the frame is drawn whole again.
    shown_.reset();
    shownCursor_.reset();
    shownPosition_.reset();
    if (tooSmall_) {
        const CONSOLE_CURSOR_INFO hidden {consoleCursorOf(CursorShape::Hidden).sizePercent, FALSE};
        SetConsoleCursorInfo(output_, &hidden);
        showTooSmallNotice(output_, window);
        return;
    }
    clearWindow(output_, window);
    paintLocked();
}

void ConsoleHost::restore() {
    const std::lock_guard lock(mutex_);
    restoreLocked();
}

void ConsoleHost::restoreAfterCrash() {
    // The crash may have come while this thread held the mutex; then
    // nobody else is drawing, and the console is put back without it.
    std::unique_lock lock(mutex_, std::try_to_lock);
    restoreLocked(false);
}

void ConsoleHost::restoreLocked(bool leaveFrame) {
    if (finished_) return;
    finished_ = true;
    SetConsoleActiveScreenBuffer(playerBuffer_);
    // The last frame stays in view under the player's history, unless the
    // notice stood in its place: that is no frame to keep.
    if (leaveFrame && shown_ && !tooSmall_) leaveFrameIn(playerBuffer_, savedOutputMode_, *shown_);
    SetConsoleMode(input_, savedInputMode_);
}

void ConsoleHost::paintLocked() {
    if (!lastFrame_ || tooSmall_) return;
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
        SMALL_RECT target {
            static_cast<SHORT>(origin_.X + area->left - 1), static_cast<SHORT>(origin_.Y + area->top - 1),
            static_cast<SHORT>(origin_.X + area->right - 1), static_cast<SHORT>(origin_.Y + area->bottom - 1)};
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
    for (const Key& key : signalledKeys_) events_.add(KeyEvent::press(key));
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
                const std::lock_guard lock(mutex_);
                if (!finished_) {
                    // Made large enough, the window gets the game's size.
                    const COORD size = record.Event.WindowBufferSizeEvent.dwSize;
                    if (tooSmall_ && screenFitsGame(size.Y, size.X)) {
                        resizeConsole(output_, COORD {kColumns, kRows}, kColumns, kRows);
                    }
                    layoutLocked();
                }
            }
        }
        for (const KeyEvent& event : mapped_) events_.add(event);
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
        // Behind the notice the records are read all the same: the one of
        // the window made larger is among them.
        if (!events_.readyForGame() && !inputClosed_ && !finished_) readArrivedRecords();
        if (const auto event = events_.takeForGame()) return *event;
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
    const bool inputIsConsole = isValid(input) && GetConsoleMode(input, &inputMode);
    const bool outputIsConsole =
        isValid(output) && GetConsoleMode(output, &outputMode) && GetConsoleScreenBufferInfo(output, &info);
    if (!inputIsConsole || !outputIsConsole) {
        error = !inputIsConsole && !outputIsConsole ? M_("vakiosyöte ja vakiotuloste eivät ole konsoli")
                : !inputIsConsole                   ? M_("vakiosyöte ei ole konsoli")
                                                    : M_("vakiotuloste ei ole konsoli");
        error += M_("; peli tarvitsee vähintään 80x25 merkin konsolin");
        return nullptr;
    }
    // The player's buffer by a handle of its own: under Wine, standard
    // output is whichever buffer is shown, and could not show the player's
    // again once the game's is.
    constexpr DWORD kAccess = GENERIC_READ | GENERIC_WRITE;
    constexpr DWORD kSharing = FILE_SHARE_READ | FILE_SHARE_WRITE;
    const HANDLE playerBuffer = CreateFileW(L"CONOUT$", kAccess, kSharing, nullptr, OPEN_EXISTING, 0, nullptr);
    const HANDLE gameBuffer = CreateConsoleScreenBuffer(kAccess, kSharing, nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
    const HANDLE signalled = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!isValid(gameBuffer) || signalled == nullptr) {
        for (const HANDLE handle : {playerBuffer, gameBuffer, signalled}) {
            if (isValid(handle)) CloseHandle(handle);
        }
        error = signalled == nullptr ? M_("Ctrl+C:lle ei voi luoda tapahtumaa")
                                     : M_("konsoliin ei voi luoda näyttöpuskuria");
        return nullptr;
    }
    auto host = std::make_unique<ConsoleHost>(input, isValid(playerBuffer) ? playerBuffer : output, gameBuffer,
                                              inputMode, outputMode, signalled);
    host->start();
    return host;
}

}  // namespace torvo
