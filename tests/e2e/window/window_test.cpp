// The window's own behaviour: its keys for full screen and the CRT's
// aspect, which the game never sees; a resize, after which the picture
// stands at a whole scale again; and the ways the program ends: Ctrl+C or
// Ctrl+Break in a line, closing the window, SIGTERM and SIGINT with status
// 0, no display with one line on standard error and status 1.

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "e2e/window/support/window_paths.hpp"
#include "hosts/common/vga/vga_picture.hpp"

namespace torvo::testing {
namespace {

using namespace color;

// The name line as typed so far: exactly the text at column 25, with
// nothing after it.
::testing::AssertionResult nameLineHolds(WindowGame& game, std::string_view text) {
    return awaitScreen(game, "name line \"" + std::string(text) + "\"", [&](const VtermScreen& screen) {
        return game.hasText(11, 25, std::string(text) + " ") &&
               editsLineAt(screen, 11, 25 + static_cast<int>(text.size()));
    });
}

TEST(Window, TheWindowIsTitledTorvoWithIconsInTheSizesOfTheIconTheme) {
    TORVO_NEEDS_TEST_DISPLAY();
    WindowGame game;
    ASSERT_TRUE(reachTitle(game));
    EXPECT_EQ(game.title(), "Torvo");
    const auto icons = game.icons();
    std::vector<int> sides;
    for (const auto& icon : icons) sides.push_back(icon.first);
    EXPECT_EQ(sides, (std::vector<int> {16, 24, 32, 48, 64, 128, 256}));
    for (const auto& [side, pixels] : icons) {
        SCOPED_TRACE(side);
        // Ink on a transparent ground; the rows that have any.
        int top = side;
        int bottom = -1;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                if ((pixels[static_cast<std::size_t>(y * side + x)] >> 24) == 0) continue;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        ASSERT_GE(bottom, top) << "an empty icon";
        EXPECT_EQ(pixels.front(), 0u) << "the corner is not transparent";
        // Below the logo's sizes the icon is drawn for its size: its ink
        // stands at least half its height, where the logo shrunk to it
        // would be a strip a few pixels high.
        if (side < 128) {
            EXPECT_GE(bottom - top + 1, side / 2);
        }
    }
    // The logo at the largest: its light blue on a transparent ground, and
    // nothing else.
    ASSERT_FALSE(icons.empty());
    const auto& pixels = icons.back().second;
    const std::uint32_t blue = 0xFF000000u | VgaPicture::kPalette[static_cast<std::size_t>(kLightBlue)];
    const auto inked = std::count(pixels.begin(), pixels.end(), blue);
    EXPECT_GT(inked, 1000);
    EXPECT_EQ(inked + std::count(pixels.begin(), pixels.end(), 0u), static_cast<long>(pixels.size()));
}

TEST(Window, FullScreenAndAspectKeysNeverReachTheGame) {
    TORVO_NEEDS_TEST_DISPLAY();
    WindowGame game;
    ASSERT_TRUE(reachTitle(game));
    game.watchRequests();

    // At the title any key the game saw would lead on to the name entry.
    // Full screen on the test's 1920×1080 shows the picture at scale 2,
    // centred.
    const auto fullScreenShown = [&](bool fullScreen) {
        return awaitScreen(game, fullScreen ? "full screen" : "the window again", [&](const VtermScreen&) {
            const auto size = fullScreen ? std::pair {1920, 1080} : std::pair {1440, 800};
            return game.windowSize() == size && game.picture().problem.empty() && game.picture().scale == 2 &&
                   game.picture().left == (fullScreen ? 240 : 0) && game.hasText(13, 59, "v 1.2");
        });
    };
    game.key("F11");
    EXPECT_EQ(game.awaitFullScreenRequest(), std::optional<bool> {true}) << "F11 enters full screen";
    EXPECT_TRUE(fullScreenShown(true));
    game.key("alt+Return");
    EXPECT_EQ(game.awaitFullScreenRequest(), std::optional<bool> {false}) << "Alt+Enter leaves it";
    EXPECT_TRUE(fullScreenShown(false));
    game.key("alt+KP_Enter");
    EXPECT_EQ(game.awaitFullScreenRequest(), std::optional<bool> {true});
    EXPECT_TRUE(fullScreenShown(true));
    game.key("F11");
    EXPECT_EQ(game.awaitFullScreenRequest(), std::optional<bool> {false});
    EXPECT_TRUE(fullScreenShown(false));

    // F12: the 4:3 of a CRT, the 720×400 picture drawn 720×540 in the
    // 1440×800 window (scale 1 upright), centred; F12 again: square pixels.
    game.key("F12");
    ASSERT_TRUE(awaitScreen(game, "the picture stretched to 4:3", [&](const VtermScreen&) {
        const Screenshot shot = game.screenshot();
        // The header bar's light blue fills rows 130 to 151 (16 lines
        // stretched by 540/400) from column 360 to 1079.
        const std::uint32_t blue = VgaPicture::kPalette[static_cast<std::size_t>(kLightBlue)];
        return shot.at(360, 131) == blue && shot.at(1079, 150) == blue && shot.at(359, 131) == 0 &&
               shot.at(1080, 131) == 0 && shot.at(700, 129) == 0 && shot.at(700, 153) == 0;
    }));
    game.key("F12");
    ASSERT_TRUE(awaitScreen(game, "square pixels again", [&](const VtermScreen&) {
        return game.picture().problem.empty() && game.picture().scale == 2 && game.hasText(13, 59, "v 1.2");
    }));

    // F10: the picture as large as the screen holds it, 1920×1066 from y 7
    // in full screen; F10 again, the whole scale.
    game.key("F10 F11");
    EXPECT_EQ(game.awaitFullScreenRequest(), std::optional<bool> {true});
    ASSERT_TRUE(awaitScreen(game, "the picture filling the screen", [&](const VtermScreen&) {
        const Screenshot shot = game.screenshot();
        const std::uint32_t blue = VgaPicture::kPalette[static_cast<std::size_t>(kLightBlue)];
        return shot.width == 1920 && shot.height == 1080 && shot.at(0, 7) == blue && shot.at(1919, 7) == blue &&
               shot.at(0, 40) == blue && shot.at(0, 6) == 0 && shot.at(1919, 6) == 0;
    }));
    game.key("F10 F11");
    EXPECT_EQ(game.awaitFullScreenRequest(), std::optional<bool> {false});
    EXPECT_TRUE(fullScreenShown(false));

    // Only now a key for the game: the title gives way, and the name line
    // holds only what was typed after it.
    game.type(" ");
    ASSERT_TRUE(awaitLine(game, 10, 25, "Mikä sinun nimesi on?", 11, 25));
    game.key("F12 F12 F10 F10");
    game.type("Ville");
    EXPECT_TRUE(nameLineHolds(game, "Ville"));
}

TEST(Window, AResizeKeepsTheLargestWholeScaleCentredOnBlack) {
    TORVO_NEEDS_TEST_DISPLAY();
    WindowGame game;
    ASSERT_TRUE(reachNamePrompt(game));
    EXPECT_EQ(game.windowSize(), (std::pair {1440, 800})) << "scale 2 fits the 1920×1080 screen";

    struct Case {
        int width;
        int height;
        int scale;
        int left;
        int top;
    };
    for (const Case& size : {Case {1000, 700, 1, 140, 150}, Case {1700, 1000, 2, 130, 100},
                             Case {1439, 1000, 1, 359, 300}, Case {720, 400, 1, 0, 0}}) {
        SCOPED_TRACE(std::to_string(size.width) + "×" + std::to_string(size.height));
        game.resizeWindow(size.width, size.height);
        ASSERT_TRUE(awaitScreen(game, "the picture at the new size", [&](const VtermScreen& screen) {
            return game.windowSize() == std::pair {size.width, size.height} && game.picture().problem.empty() &&
                   game.hasText(10, 25, "Mikä sinun nimesi on?") && headerBarOn(screen, 1);
        }));
        EXPECT_EQ(game.picture().scale, size.scale);
        const Screenshot shot = game.screenshot();
        const std::uint32_t blue = VgaPicture::kPalette[static_cast<std::size_t>(kLightBlue)];
        // The header bar starts right at the picture's corner, and the
        // border around the picture is black.
        EXPECT_EQ(shot.at(size.left, size.top), blue);
        if (size.left > 0) {
            EXPECT_EQ(shot.at(size.left - 1, size.top), 0u);
        }
        if (size.top > 0) {
            EXPECT_EQ(shot.at(size.left, size.top - 1), 0u);
        }
        EXPECT_EQ(shot.at(size.left + 720 * size.scale - 1, size.top), blue);
        if (size.left > 0) {
            EXPECT_EQ(shot.at(size.left + 720 * size.scale, size.top), 0u);
        }
    }
    // The smallest window grows to hold the CRT's 720×540 whole; it may be
    // made smaller again once square pixels are back.
    game.resizeWindow(720, 400);
    ASSERT_TRUE(awaitScreen(game, "the smallest window", [&](const VtermScreen&) {
        return game.windowSize() == std::pair {720, 400};
    }));
    game.key("F12");
    EXPECT_TRUE(awaitScreen(game, "the window grown for the CRT's aspect",
                            [&](const VtermScreen&) {
                                return game.windowSize() == std::pair {720, 540};
                            }))
        << game.windowSize().first << "x" << game.windowSize().second;
    game.key("F12");
    game.resizeWindow(720, 400);
    EXPECT_TRUE(awaitScreen(game, "the smallest window again", [&](const VtermScreen&) {
        return game.windowSize() == std::pair {720, 400} && game.picture().problem.empty() && game.picture().scale == 1;
    }));
    game.type("Ville");
    EXPECT_TRUE(nameLineHolds(game, "Ville"));
}

TEST(Window, ShiftAloneCutsThePauseOfTheFarewellShort) {
    TORVO_NEEDS_TEST_DISPLAY();
    WindowGame game;
    ASSERT_TRUE(reachMainMenu(game, "Ville"));
    game.type("0\r");
    ASSERT_TRUE(awaitScreen(game, "farewell", [&](const VtermScreen&) {
        return game.hasText(16, 5, "jos sinulla on ehdotuksia tai kysyttävää.");
    }));
    // The farewell pauses five seconds; Shift by itself ends the pause.
    const auto pressed = std::chrono::steady_clock::now();
    game.key("shift");
    ASSERT_TRUE(endsWithStatus(game, 0));
    EXPECT_LT(std::chrono::steady_clock::now() - pressed, std::chrono::seconds(3));
}

TEST(Window, AltEnterLeavesThePauseOfTheFarewellAndAltAloneEndsIt) {
    TORVO_NEEDS_TEST_DISPLAY();
    WindowGame game;
    ASSERT_TRUE(reachMainMenu(game, "Ville"));
    game.watchRequests();
    game.type("0\r");
    ASSERT_TRUE(awaitScreen(game, "farewell", [&](const VtermScreen&) {
        return game.hasText(16, 5, "jos sinulla on ehdotuksia tai kysyttävää.");
    }));
    // Alt+Enter is the window's: not even its Alt reaches the game.
    game.key("alt+Return");
    EXPECT_EQ(game.awaitFullScreenRequest(), std::optional<bool> {true});
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(game.running()) << "Alt+Enter ended the farewell's pause";
    // Alt pressed and let go alone is a modifier, which ends the pause.
    const auto pressed = std::chrono::steady_clock::now();
    game.key("alt");
    ASSERT_TRUE(endsWithStatus(game, 0));
    EXPECT_LT(std::chrono::steady_clock::now() - pressed, std::chrono::seconds(3));
}

// Ctrl with a letter is a key like any other: Ctrl+B ends the title's
// wait. In a line Ctrl+B, Ctrl+G, Ctrl+X and Ctrl+Y change nothing.
TEST(Window, CtrlWithALetterEndsTheWaitAndChangesNothingInALine) {
    TORVO_NEEDS_TEST_DISPLAY();
    WindowGame game;
    ASSERT_TRUE(reachTitle(game));
    game.key("ctrl+b");
    ASSERT_TRUE(awaitScreen(game, "name prompt",
                            [&](const VtermScreen&) { return game.hasText(10, 25, "Mikä sinun nimesi on?"); }));
    game.type("Vi");
    ASSERT_TRUE(nameLineHolds(game, "Vi"));
    game.key("ctrl+b ctrl+g ctrl+x ctrl+y");
    game.type("lle");
    EXPECT_TRUE(nameLineHolds(game, "Ville"));
}

TEST(Window, CtrlCAndCtrlBreakInALineEndTheGameWithStatusZero) {
    TORVO_NEEDS_TEST_DISPLAY();
    for (const char* keys : {"ctrl+c", "ctrl+Pause"}) {
        SCOPED_TRACE(keys);
        WindowGame game;
        ASSERT_TRUE(reachNamePrompt(game));
        game.type("Vil");
        ASSERT_TRUE(nameLineHolds(game, "Vil"));
        game.key(keys);
        ASSERT_TRUE(endsWithStatus(game, 0));
        EXPECT_EQ(game.outputText(), "");
        EXPECT_EQ(game.errorText(), "");
    }
}

TEST(Window, ClosingTheWindowEndsTheGameAtOnceWithStatusZero) {
    TORVO_NEEDS_TEST_DISPLAY();
    WindowGame game;
    ASSERT_TRUE(reachNamePrompt(game));
    game.closeWindow();
    ASSERT_TRUE(endsWithStatus(game, 0));
    EXPECT_EQ(game.outputText(), "");
    EXPECT_EQ(game.errorText(), "");
}

TEST(Window, TerminatingSignalsEndTheGameWithStatusZero) {
    TORVO_NEEDS_TEST_DISPLAY();
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        WindowGame game;
        // The title waits without a deadline and without a cursor: the
        // signal has to wake the wait itself.
        ASSERT_TRUE(reachTitle(game));
        game.sendSignal(signal);
        ASSERT_TRUE(endsWithStatus(game, 0));
        EXPECT_EQ(game.outputText(), "");
        EXPECT_EQ(game.errorText(), "");
    }
}

TEST(Window, WithoutADisplayItSaysSoInOneLineAndEndsWithStatusOne) {
    TORVO_NEEDS_TEST_DISPLAY();
    // A display that no server answers to.
    WindowGame::Options options;
    options.display = ":4095";
    WindowGame game(options);
    const auto status = game.waitForExit();
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->exited() && status->exitCode() == 1) << status->describe();
    const std::string error = game.errorText();
    EXPECT_TRUE(error.starts_with("torvo-window: ")) << error;
    EXPECT_EQ(error.find('\n'), error.size() - 1) << "one line: " << error;
    EXPECT_EQ(game.outputText(), "");
}

}  // namespace
}  // namespace torvo::testing
