#pragma once

// A window manager on the test's X server for the length of one test:
// openbox, which reparents the window into a frame of its own, grants full
// screen and maximising, and answers the requests the window sends, as a
// desktop's would. The other tests run with none.

#include <sys/types.h>

#include "e2e/support/scratch_folder.hpp"

namespace torvo::testing {

class WindowManager {
public:
    // Starts openbox and waits until it manages the screen; ready() says
    // whether it did.
    WindowManager();
    // Stops it and waits until it has let the screen go.
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    bool ready() const { return ready_; }

private:
    // Openbox's log and cache go here, not into the home folder.
    ScratchFolder home_ {"torvo-window-manager"};
    pid_t pid_ = -1;
    bool ready_ = false;
};

}  // namespace torvo::testing
