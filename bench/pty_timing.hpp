#pragma once

// Timing of the bytes that arrive on a pseudo-terminal.
//
// A frame has arrived when the read that brought its last byte returns, not
// when the emulator has parsed it and a check of the screen has found it
// complete: those come after, and would add the harness's own cost to every
// figure. So the figures program is linked with every read() wrapped (ld's
// --wrap=read), and the wrapper notes when each descriptor last returned
// bytes. PtyGame, which does the reading, stays as the tests use it.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "e2e/support/pty_game.hpp"

namespace torvo::bench {

using Clock = std::chrono::steady_clock;

// When a read() on the descriptor last returned bytes.
Clock::time_point lastReadAt(int descriptor);

// The master sides of the pseudo-terminals this process has open.
std::set<int> openPtyMasters();

// A PtyGame together with its master descriptor.
class TimedPty {
public:
    // Starts the program under the driver.
    explicit TimedPty(const std::string& program);

    testing::PtyGame& game() { return *game_; }
    pid_t pid() const { return game_->pid(); }
    int master() const { return master_; }
    Clock::time_point startedAt() const { return startedAt_; }

    // Types the bytes and returns the moment just before they were written.
    Clock::time_point type(std::string_view bytes);
    // Reads until the screen satisfies the predicate; gives the moment the
    // read that completed it returned, or nothing after the timeout.
    std::optional<Clock::time_point> waitFor(const std::function<bool(const testing::VtermScreen&)>& holds,
                                             std::chrono::milliseconds timeout);
    // Waits for the process to end; gives the moment its status came.
    std::optional<Clock::time_point> waitForExit(std::chrono::milliseconds timeout);

private:
    Clock::time_point startedAt_;
    std::unique_ptr<testing::PtyGame> game_;
    int master_ = -1;
};

}  // namespace torvo::bench
