/*
 * Times a program on a pseudo-terminal by alternating a check of the emulated screen with a
 * bounded read, and reports when the last output was read rather than when the check succeeded.
 */
#include "pty_timing.hpp"

#include <algorithm>

namespace torvo::bench {

TimedPty::TimedPty(const std::string& program) {
    testing::PtyGame::Options options;
    options.program = program;
    // Taken before the game is constructed, so the time spent starting it counts.
    startedAt_ = Clock::now();
    game_ = std::make_unique<testing::PtyGame>(options);
}

Clock::time_point TimedPty::type(std::string_view bytes) {
    const Clock::time_point before = Clock::now();
    game_->type(bytes);
    return before;
}

std::optional<Clock::time_point> TimedPty::waitFor(const std::function<bool(const testing::VtermScreen&)>& holds,
                                                   std::chrono::milliseconds timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    for (;;) {
        if (holds(game_->screen())) return game_->lastOutputAt();
        const Clock::time_point now = Clock::now();
        if (now >= deadline) return std::nullopt;
        if (!game_->running()) {
            // Output may still be unread once the program has ended, so one last read precedes the
            // final check.
            game_->pump();
            if (holds(game_->screen())) return game_->lastOutputAt();
            return std::nullopt;
        }
        // Rounded up, so 0.4 ms left becomes a 1 ms wait and not a zero one.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
        game_->pump(std::min(left, std::chrono::milliseconds(100)));
    }
}

std::optional<Clock::time_point> TimedPty::waitForExit(std::chrono::milliseconds timeout) {
    if (!game_->waitForExit(timeout)) return std::nullopt;
    return Clock::now();
}

}  // namespace torvo::bench
