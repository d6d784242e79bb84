#pragma once

// Timing of the bytes that arrive on a pseudo-terminal.
//
// A frame has arrived when the read that brought its last byte returns, not
// when the emulator has parsed it and a check of the screen has found it
// complete: those come after, and would add the harness's own cost to every
// figure. PtyGame, which does the reading, notes that moment
// (lastOutputAt()) before it feeds the bytes to its emulator.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "e2e/support/pty_game.hpp"

namespace torvo::bench {

using Clock = std::chrono::steady_clock;

// A PtyGame and the moment it was started.
class TimedPty {
public:
    // Starts the program under the driver.
    explicit TimedPty(const std::string& program);

    testing::PtyGame& game() { return *game_; }
    pid_t pid() const { return game_->pid(); }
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
};

}  // namespace torvo::bench
