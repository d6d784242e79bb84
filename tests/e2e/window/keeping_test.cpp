// A kept game in the window: when its log can no longer be written (here a
// file size limit), the game stops at once, and its player, who looks at
// the window and not at a terminal, is told in a message box as well as on
// standard error.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <string>
#include <thread>

#include "e2e/support/scratch_folder.hpp"
#include "e2e/window/support/window_paths.hpp"
#include "e2e/window/support/x_window.hpp"

#include <X11/Xutil.h>

namespace torvo::testing {
namespace {

using namespace std::chrono_literals;

// The viewable top-level window whose WM_NAME is the name, or 0 while there
// is none.
Window viewableWindowNamed(Display* display, const std::string& name) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = 0;
    XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
    for (unsigned i = 0; i < count && found == 0; ++i) {
        XWindowAttributes attributes {};
        XTextProperty title {};
        if (XGetWindowAttributes(display, children[i], &attributes) == 0 || attributes.map_state != IsViewable)
            continue;
        if (XGetWMName(display, children[i], &title) != 0 && title.value != nullptr) {
            if (std::string(reinterpret_cast<char*>(title.value), title.nitems) == name) found = children[i];
            XFree(title.value);
        }
    }
    if (children) XFree(children);
    return found;
}

TEST(WindowKeeping, ALogThatCannotBeWrittenStopsTheGameWithAMessageBox) {
    TORVO_NEEDS_TEST_DISPLAY();
    ScratchFolder folder("torvo-window-keeping");
    const std::string log = (folder.path / "limited.log").string();
    rlimit before {};
    getrlimit(RLIMIT_FSIZE, &before);
    const rlimit limited {256, before.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limited);
    WindowGame game({.arguments = {"--record", log}});
    setrlimit(RLIMIT_FSIZE, &before);
    ASSERT_TRUE(game.awaitWindow()) << game.diagnostics();
    ASSERT_TRUE(reachNamePrompt(game));

    // The message box is named after the program, as the game's window
    // is not.
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const auto messageBox = [&] { return viewableWindowNamed(display, "torvo-window"); };
    Window box = 0;
    const auto deadline = std::chrono::steady_clock::now() + kWait;
    for (std::string name; box == 0 && name.size() < 56 && std::chrono::steady_clock::now() < deadline;) {
        name += 'x';
        game.type("x");
        for (int look = 0; look < 20 && box == 0; ++look) {
            box = messageBox();
            if (box == 0 && game.hasText(11, 25, name)) break;
            if (box == 0) {
                game.refresh();
                std::this_thread::sleep_for(50ms);
            }
        }
    }
    ASSERT_NE(box, 0u) << "no message box\n" << game.diagnostics();
    EXPECT_TRUE(game.running()) << "the message box waits for its player";
    EXPECT_EQ(game.errorText(), "torvo-window: " + log +
                                    ": peli pysähtyi, koska sen näppäimiä ei saatu kirjoitettua (tiedosto on "
                                    "suurempi kuin sallitaan); torvo-window --continue " +
                                    log + " jatkaa sitä viimeisestä näppäimestä\n");
    XSetInputFocus(display, box, RevertToPointerRoot, CurrentTime);
    XSync(display, False);
    XCloseDisplay(display);
    game.key("Return");
    const auto status = game.waitForExit();
    ASSERT_TRUE(status && status->exited()) << game.diagnostics();
    EXPECT_EQ(status->exitCode(), 1);
}

}  // namespace
}  // namespace torvo::testing
