#pragma once

// The harness of the window's end-to-end tests: the real torvo-window on
// the X server of the test (Xvfb, through xvfb-run), keys typed with
// xdotool as a keyboard would send them, and the screen read back from a
// real screenshot of the window (XGetImage): every 9×16 cell is matched
// against the font's glyphs and the palette, and the cells so read are
// written into a terminal emulator, so that the readers of the terminal's
// tests (game_paths.hpp) check the window's screens too.
//
// Waiting polls screenshots until a predicate holds, with the same
// generous limits as the terminal's harness; nothing waits a fixed time.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/support/pty_game.hpp"
#include "e2e/support/scratch_folder.hpp"
#include "vterm/vterm_screen.hpp"

namespace torvo::testing {

// One cell as the screenshot shows it: its code-page-437 byte and colours,
// or undecoded when no glyph of the font in no pair of palette colours
// gives its pixels.
struct WindowCell {
    std::uint8_t character = ' ';
    int foreground = 7;
    int background = 0;
    bool decoded = true;
};

// The window's picture read back cell by cell.
struct WindowPicture {
    int scale = 0;  // the whole scale the picture stands at
    int left = 0;   // its top-left corner in the window
    int top = 0;
    std::string problem;  // why the picture is not a clean one, if it is not
    std::vector<WindowCell> cells = std::vector<WindowCell>(25 * 80);
    // Where the cursor shows, 1-based; nothing in the dark half of its blink.
    std::optional<std::pair<int, int>> cursor;

    const WindowCell& at(int row, int column) const {
        return cells[static_cast<std::size_t>((row - 1) * 80 + column - 1)];
    }
};

// The window's pixels, 0xRRGGBB, row by row.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Reads the 80×25 cells from a screenshot of a window whose picture should
// stand centred at the largest whole scale that fits.
WindowPicture readPicture(const Screenshot& shot);

class WindowGame {
public:
    struct Options {
        // SDL_AUDIODRIVER for the game; "disk" writes the sound to audioFile.
        std::string audioDriver = "dummy";
        std::string audioFile {};
        // The X display of the game; the test's own when empty.
        std::string display {};
        // The arguments after the program's name.
        std::vector<std::string> arguments {};
        // Further variables for the game's environment, "NAME=value", in
        // place of the test's own of that name.
        std::vector<std::string> environment {};
        // The game's XDG_CONFIG_HOME, where the window keeps its settings;
        // a scratch folder of the game's own when empty, so that no test
        // reads or writes the settings of the user who runs it.
        std::filesystem::path configHome {};
    };

    WindowGame() : WindowGame(Options {}) {}
    explicit WindowGame(Options options);
    // A game still running is killed.
    ~WindowGame();
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    // Waits for the game's window to be mapped and gives it the keyboard.
    bool awaitWindow(Milliseconds timeout = kWait);
    unsigned long windowId() const { return window_; }

    // Characters as typed on the keyboard; "\r" presses Enter.
    void type(std::string_view utf8);
    // Keys by their X names, as xdotool takes them: "F11", "alt+Return".
    void key(std::string_view names);

    Screenshot screenshot() const;
    // A rectangle of the window alone: quick enough to sample the cursor's
    // blink many times in each of its halves.
    Screenshot screenshot(int left, int top, int width, int height) const;
    // The last picture read and the emulator it was written into.
    const WindowPicture& picture() const { return picture_; }
    const VtermScreen& screen() const { return screen_; }
    // Takes a screenshot and reads it.
    void refresh();
    // Refreshes until the predicate holds (true) or the time runs out.
    bool waitFor(const std::function<bool(const VtermScreen&)>& holds, Milliseconds timeout = kWait);
    bool hasText(int row, int column, std::string_view utf8) const;

    // The window's title and its icons (_NET_WM_ICON) as the window manager
    // would read them: each icon's side and its pixels, 0xAARRGGBB.
    std::string title() const;
    std::vector<std::pair<int, std::vector<std::uint32_t>>> icons() const;

    // The window's size as the X server has it.
    std::pair<int, int> windowSize() const;
    // As a window manager would: resize the window, ask it to close.
    void resizeWindow(int width, int height);
    void closeWindow();
    // As a desktop's maximise button does: asks the window manager to
    // maximise the window or to give it its size back.
    void askToMaximise(bool maximised);
    // Whether the window's _NET_WM_STATE, which the window manager keeps,
    // holds the state of this name ("_NET_WM_STATE_MAXIMIZED_VERT").
    bool hasState(const char* name) const;

    pid_t pid() const { return pid_; }
    void sendSignal(int signal);
    std::optional<ProcessStatus> waitForExit(Milliseconds timeout = kWait);
    bool running();

    const std::string& errorText() { return drain(), error_; }
    const std::string& outputText() { return drain(), output_; }
    // The screen and standard error, for failure messages.
    std::string diagnostics();

    // What the window asks of the window manager: the test's server runs
    // none, so the test reads the requests that the window sends to the
    // root window and grants them. Call watchRequests() before the keys
    // that should send one; awaitFullScreenRequest() gives whether the next
    // request for full screen asks to enter it (true) or leave it (false),
    // and makes the window cover the screen or gives it its size back.
    void watchRequests();
    std::optional<bool> awaitFullScreenRequest(Milliseconds timeout = kWait);

private:
    void drain();

    ScratchFolder configHome_ {"torvo-window-config"};
    void* display_ = nullptr;  // Display*
    bool watching_ = false;
    std::pair<int, int> windowedSize_ {};
    unsigned long window_ = 0;
    pid_t pid_ = -1;
    bool ended_ = false;
    std::optional<ProcessStatus> status_;
    int outputPipe_ = -1;
    int errorPipe_ = -1;
    std::string output_;
    std::string error_;
    WindowPicture picture_;
    VtermScreen screen_;
};

// The window tests run only on an X server meant for them, which `make
// test-window` starts (xvfb-run) and names in TORVO_TEST_DISPLAY: they
// type keys and change the keyboard layout, which no one's desktop should
// suffer.
bool windowTestDisplayGiven();
#define TORVO_NEEDS_TEST_DISPLAY()                                                               \
    do {                                                                                         \
        if (!::torvo::testing::windowTestDisplayGiven()) GTEST_SKIP() << "run make test-window"; \
    } while (false)

// Runs xdotool (or another X tool) with these arguments and waits for it.
bool runTool(const std::vector<std::string>& arguments);

}  // namespace torvo::testing
