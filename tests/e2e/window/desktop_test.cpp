// The window on desktops other than the test's usual one: no window
// manager to grant full screen, another client that destroys the window, a
// display of 16-bit or 8-bit colour, and a video driver that cannot start.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "e2e/support/scratch_folder.hpp"
#include "e2e/window/support/window_paths.hpp"
#include "hosts/common/vga/vga_picture.hpp"

// Last: Xlib's macros would break the headers above.
#include <X11/Xlib.h>

namespace torvo::testing {
namespace {

using namespace color;

const std::uint32_t kBlue = VgaPicture::kPalette[static_cast<std::size_t>(kLightBlue)];

// A pixel of the screenshot, or a value no pixel has outside it (a window
// that is changing its size may give a screenshot smaller than asked).
std::uint32_t pixelAt(const Screenshot& shot, int x, int y) {
    return x >= 0 && y >= 0 && x < shot.width && y < shot.height ? shot.at(x, y) : 0xFF000000u;
}

// The picture stands where the window's own size puts it, at the largest
// whole scale that fits, centred on black, with square pixels: the header
// bar starts at its top-left corner and ends at its right edge.
::testing::AssertionResult laidOutForTheWindow(WindowGame& game, int row) {
    return awaitScreen(game, "the picture laid out for the window's size", [&](const VtermScreen& screen) {
        const WindowPicture& picture = game.picture();
        if (!picture.problem.empty() || !headerBarOn(screen, row)) return false;
        const Screenshot shot = game.screenshot();
        const int right = picture.left + VgaPicture::kWidth * picture.scale;
        return pixelAt(shot, picture.left, picture.top) == kBlue && pixelAt(shot, right - 1, picture.top) == kBlue &&
               (picture.left == 0 || pixelAt(shot, picture.left - 1, picture.top) == 0) &&
               (right == shot.width || pixelAt(shot, right, picture.top) == 0);
    });
}

::testing::AssertionResult nameLineHolds(WindowGame& game, std::string_view text) {
    return awaitScreen(game, "name line \"" + std::string(text) + "\"", [&](const VtermScreen& screen) {
        return game.hasText(11, 25, std::string(text) + " ") &&
               editsLineAt(screen, 11, 25 + static_cast<int>(text.size()));
    });
}

TEST(Desktop, FullScreenThatNoWindowManagerGrantsLeavesThePictureInTheWindow) {
    TORVO_NEEDS_TEST_DISPLAY();
    WindowGame game;
    ASSERT_TRUE(reachTitle(game));
    // No window manager runs and the test answers nothing: the request
    // goes unheard and the window keeps its 1440×800. A letter typed after
    // each toggle shows that the toggle was taken.
    game.key("F11");
    game.type(" ");
    ASSERT_TRUE(awaitLine(game, 10, 25, "Mikä sinun nimesi on?", 11, 25));
    EXPECT_EQ(game.windowSize(), (std::pair {1440, 800}));
    EXPECT_TRUE(laidOutForTheWindow(game, 1));
    EXPECT_EQ(game.picture().scale, 2);
    EXPECT_EQ(game.picture().left, 0);

    struct Step {
        const char* keys;
        const char* typed;
        const char* line;
    };
    for (const Step& step : {Step {"F11", "V", "V"}, Step {"alt+Return", "i", "Vi"}, Step {"F11", "l", "Vil"}}) {
        SCOPED_TRACE(step.keys);
        game.key(step.keys);
        game.type(step.typed);
        ASSERT_TRUE(nameLineHolds(game, step.line));
        EXPECT_EQ(game.windowSize(), (std::pair {1440, 800}));
        EXPECT_TRUE(laidOutForTheWindow(game, 1));
        EXPECT_EQ(game.picture().left, 0);
    }
    // The CRT's aspect in the same window: 720×540 centred in 1440×800.
    game.key("F12");
    game.type("l");
    ASSERT_TRUE(awaitScreen(game, "the picture stretched to 4:3 in the window", [&](const VtermScreen&) {
        const Screenshot shot = game.screenshot();
        return pixelAt(shot, 360, 131) == kBlue && pixelAt(shot, 1079, 150) == kBlue && pixelAt(shot, 359, 131) == 0 &&
               pixelAt(shot, 1080, 131) == 0;
    }));
    game.key("F12");
    game.type("e");
    ASSERT_TRUE(nameLineHolds(game, "Ville"));
    EXPECT_TRUE(laidOutForTheWindow(game, 1));

    // After the toggles, Ctrl+C still ends the game cleanly.
    game.key("ctrl+c");
    ASSERT_TRUE(endsWithStatus(game, 0));
    EXPECT_EQ(game.errorText(), "");
}

TEST(Desktop, WhileFullScreenGoesUngrantedThePictureFollowsTheWindowsSize) {
    TORVO_NEEDS_TEST_DISPLAY();
    WindowGame game;
    ASSERT_TRUE(reachNamePrompt(game));
    game.key("F11");
    game.type("V");
    ASSERT_TRUE(nameLineHolds(game, "V"));
    // The window is resized by hand while the game still takes it for
    // full screen; then full screen is left, and the window is resized
    // again.
    struct Case {
        const char* keys;
        int width;
        int height;
        int left;
        int top;
    };
    for (const Case& size : {Case {"", 1000, 700, 140, 150}, Case {"F11", 1700, 1000, 130, 100}}) {
        SCOPED_TRACE(std::to_string(size.width) + "×" + std::to_string(size.height));
        if (*size.keys != '\0') {
            // Full screen left before the window is resized: a letter
            // typed after the key shows that the game took it.
            game.key(size.keys);
            game.type("i");
            ASSERT_TRUE(nameLineHolds(game, "Vi"));
        }
        game.resizeWindow(size.width, size.height);
        ASSERT_TRUE(awaitScreen(game, "the window at its new size", [&](const VtermScreen&) {
            return game.windowSize() == std::pair {size.width, size.height};
        }));
        EXPECT_TRUE(laidOutForTheWindow(game, 1));
        EXPECT_EQ(game.picture().left, size.left);
        EXPECT_EQ(game.picture().top, size.top);
    }
    game.type("lle");
    EXPECT_TRUE(nameLineHolds(game, "Ville"));
}

TEST(Desktop, AWindowDestroyedByAnotherClientEndsTheGameWithStatusZero) {
    TORVO_NEEDS_TEST_DISPLAY();
    // At the title the game waits with nothing to draw; at the name line
    // the cursor's blink draws into the window that is gone.
    for (const bool atTitle : {true, false}) {
        SCOPED_TRACE(atTitle ? "at the title" : "at the name line");
        WindowGame game;
        ASSERT_TRUE(atTitle ? reachTitle(game) : reachNamePrompt(game));
        ASSERT_TRUE(runTool({"xdotool", "windowclose", std::to_string(game.windowId())}));
        ASSERT_TRUE(endsWithStatus(game, 0));
        EXPECT_EQ(game.outputText(), "");
        EXPECT_EQ(game.errorText(), "");
    }
}

// make test-window runs this test again on a screen of 3840×2160.
TEST(Desktop, TheFirstWindowTakesTheLargestWholeScaleTheScreenComfortablyHolds) {
    TORVO_NEEDS_TEST_DISPLAY();
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const std::pair screen {DisplayWidth(display, DefaultScreen(display)),
                            DisplayHeight(display, DefaultScreen(display))};
    XCloseDisplay(display);
    // At most nine tenths of the screen's width and height.
    struct Case {
        std::pair<int, int> screen;
        int scale;
    };
    std::optional<int> scale;
    for (const Case& known : {Case {{1920, 1080}, 2}, Case {{3840, 2160}, 4}}) {
        if (known.screen == screen) scale = known.scale;
    }
    if (!scale) GTEST_SKIP() << "no case for a screen of " << screen.first << "×" << screen.second;
    const ScratchFolder config("torvo-window-config");
    WindowGame::Options options;
    options.configHome = config.path;
    WindowGame game(options);
    ASSERT_TRUE(reachNamePrompt(game));
    EXPECT_EQ(game.windowSize(), (std::pair {720 * *scale, 400 * *scale}));
    EXPECT_TRUE(laidOutForTheWindow(game, 1));
    EXPECT_EQ(game.picture().scale, *scale);
    // The player chose nothing, so the window wrote nothing.
    game.resizeWindow(1000, 700);
    ASSERT_TRUE(awaitScreen(game, "the window resized", [&](const VtermScreen&) {
        return game.windowSize() == std::pair {1000, 700};
    }));
    game.closeWindow();
    ASSERT_TRUE(endsWithStatus(game, 0));
    EXPECT_TRUE(std::filesystem::is_empty(config.path));
}

// Players set SDL_FRAMEBUFFER_ACCELERATION for other SDL games; the
// window opens and plays whatever it says.
TEST(Desktop, TheFramebufferAccelerationOfTheEnvironmentLeavesTheWindowOpen) {
    TORVO_NEEDS_TEST_DISPLAY();
    for (const char* acceleration : {"1", "opengl", "opengles2", "software"}) {
        SCOPED_TRACE(acceleration);
        WindowGame::Options options;
        options.environment = {std::string("SDL_FRAMEBUFFER_ACCELERATION=") + acceleration};
        WindowGame game(options);
        ASSERT_TRUE(reachNamePrompt(game));
        EXPECT_TRUE(laidOutForTheWindow(game, 1));
        game.type("Ville");
        EXPECT_TRUE(nameLineHolds(game, "Ville"));
        game.closeWindow();
        ASSERT_TRUE(endsWithStatus(game, 0));
        EXPECT_EQ(game.errorText(), "");
    }
}

// make test-window runs this test again on displays of 16-bit and of
// 30-bit colour and names the depth in TORVO_TEST_DEPTH.
TEST(Desktop, ThePictureShowsInTheDisplaysOwnDepth) {
    TORVO_NEEDS_TEST_DISPLAY();
    if (const char* depth = std::getenv("TORVO_TEST_DEPTH")) {
        Display* display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(DefaultDepth(display, DefaultScreen(display)), std::atoi(depth));
        XCloseDisplay(display);
    }
    WindowGame game;
    ASSERT_TRUE(reachNamePrompt(game));
    EXPECT_TRUE(laidOutForTheWindow(game, 1));
    game.type("Ville");
    EXPECT_TRUE(nameLineHolds(game, "Ville"));
    game.key("ctrl+c");
    ASSERT_TRUE(endsWithStatus(game, 0));
    EXPECT_EQ(game.errorText(), "");
}

// An X server of its own, for a test that needs another display than the
// test's; stopped at the end of the test.
class OwnXServer {
public:
    explicit OwnXServer(const std::string& screen) {
        int numbers[2];
        if (pipe2(numbers, O_CLOEXEC) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDERR_FILENO);
            const std::string fd = std::to_string(numbers[1]);
            fcntl(numbers[1], F_SETFD, 0);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                   "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(numbers[1]);
        // The server writes its display's number once it accepts clients.
        pollfd ready {numbers[0], POLLIN, 0};
        std::string number;
        while (poll(&ready, 1, static_cast<int>(kWait.count())) == 1) {
            char byte = 0;
            if (read(numbers[0], &byte, 1) != 1 || byte == '\n') break;
            number += byte;
        }
        close(numbers[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~OwnXServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;

    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

::testing::AssertionResult refusedInOneLine(WindowGame& game, std::string_view said) {
    const auto status = game.waitForExit();
    if (!status) return ::testing::AssertionFailure() << "the game did not end";
    if (!status->exited() || status->exitCode() != 1) return ::testing::AssertionFailure() << status->describe();
    const std::string error = game.errorText();
    if (!error.starts_with("torvo-window: ") || error.find('\n') != error.size() - 1 ||
        error.find(said) == std::string::npos) {
        return ::testing::AssertionFailure() << "not one line saying \"" << said << "\": " << error;
    }
    if (!game.outputText().empty()) return ::testing::AssertionFailure() << "output: " << game.outputText();
    return ::testing::AssertionSuccess();
}

TEST(Desktop, ADisplayOf256ColoursIsRefusedInOneLineThatSaysSo) {
    TORVO_NEEDS_TEST_DISPLAY();
    const OwnXServer server("800x600x8");
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    WindowGame::Options options;
    options.display = server.display();
    options.arguments = {"--lang", "en"};
    WindowGame game(options);
    EXPECT_TRUE(refusedInOneLine(game, "the display has 8-bit colour; the picture needs a display of 15 bits or more"));
    // And in the Finnish game, in Finnish.
    options.arguments = {};
    WindowGame finnish(options);
    EXPECT_TRUE(refusedInOneLine(finnish, "näytön värit ovat 8-bittisiä; kuva tarvitsee vähintään 15 bitin näytön"));
}

TEST(Desktop, AVideoDriverThatCannotStartIsNamedNotTheXDisplay) {
    TORVO_NEEDS_TEST_DISPLAY();
    // Wayland asked for where no compositor runs, as on an X desktop with
    // SDL_VIDEODRIVER=wayland left in the environment.
    const std::filesystem::path runtime =
        std::filesystem::temp_directory_path() / ("torvo-wayland-" + std::to_string(getpid()));
    std::filesystem::create_directories(runtime);
    // The game inherits the test's environment, changed for it alone.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    for (const char* name : {"SDL_VIDEODRIVER", "XDG_RUNTIME_DIR", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        saved.emplace_back(name, value ? std::optional<std::string> {value} : std::nullopt);
    }
    setenv("SDL_VIDEODRIVER", "wayland", 1);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    WindowGame::Options options;
    options.arguments = {"--lang", "en"};
    WindowGame game(options);
    for (const auto& [name, value] : saved) {
        if (value) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }
    EXPECT_TRUE(refusedInOneLine(game, "cannot open a window on Wayland display wayland-0 (SDL_VIDEODRIVER=wayland)"));
    EXPECT_EQ(game.errorText().find("X display"), std::string::npos) << game.errorText();
    std::filesystem::remove_all(runtime);
}

}  // namespace
}  // namespace torvo::testing
