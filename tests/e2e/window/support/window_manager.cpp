/*
 * Runs openbox as a child process and polls the owner of the X selection WM_S0, over a fresh
 * connection each time, to learn when it has taken the screen and when it has released it.
 */
#include "e2e/window/support/window_manager.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "e2e/support/pty_game.hpp"

// Last: Xlib's macros would break the headers above.
#include <X11/Xlib.h>

namespace torvo::testing {

namespace {

// A window manager holds the selection WM_S0 of screen 0 while it manages
// it (ICCCM 4.3).
bool screenManaged() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    const bool managed = XGetSelectionOwner(display, XInternAtom(display, "WM_S0", False)) != 0;
    XCloseDisplay(display);
    return managed;
}

// With a positive pid, a child that exits first ends the wait at once instead of using up kWait.
bool waitUntil(bool managed, pid_t pid) {
    const auto deadline = std::chrono::steady_clock::now() + kWait;
    while (std::chrono::steady_clock::now() < deadline) {
        if (screenManaged() == managed) return true;
        if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == pid) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

}  // namespace

WindowManager::WindowManager() {
    if (home_.path.empty()) return;
    pid_ = fork();
    if (pid_ == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        const std::string home = home_.path.string();
        // Set after the fork, so the test's own environment stays as it was.
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (home + "/cache").c_str(), 1);
        execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
        // Reached only when exec fails; _exit skips the exit handlers inherited from the test, and
        // waitUntil() then sees the child gone.
        _exit(127);
    }
    ready_ = pid_ > 0 && waitUntil(true, pid_);
}

WindowManager::~WindowManager() {
    // Without this guard, kill() with -1 would signal every process the user may signal.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    // The child is already reaped, so -1 leaves only the selection to poll.
    waitUntil(false, -1);
}

}  // namespace torvo::testing
