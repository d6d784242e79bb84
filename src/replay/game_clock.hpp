#pragma once

// The clock a recorded or replayed game runs on: whole milliseconds since
// the start, moved only when the game's wait for a key ends. A key taken
// sets it to the key's moment, a wait that runs out to its deadline rounded
// up. The recording host and the replaying host both keep the game's time
// this way, so that every pause, every draw seeded from the time of day and
// every key inside or outside a pause comes out the same when the log is
// played again.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>

#include "console/host.hpp"

namespace torvo {

class GameClock {
public:
    using Milliseconds = std::chrono::milliseconds;

    explicit GameClock(TimePoint start, TimeOfDay startOfDay = {}) : start_(start), startOfDay_(startOfDay) {}

    TimePoint start() const { return start_; }
    std::int64_t elapsedMs() const { return elapsedMs_; }
    TimePoint now() const { return start_ + Milliseconds(elapsedMs_); }
    TimePoint at(std::int64_t momentMs) const { return start_ + Milliseconds(momentMs); }

    // The latest moment a wait until the deadline can hand a key over at:
    // the deadline, or now when that has passed.
    std::int64_t latestMomentBy(TimePoint deadline) const {
        if (deadline == kNoDeadline) return std::numeric_limits<std::int64_t>::max();
        return std::max(elapsedMs_, std::chrono::floor<Milliseconds>(deadline - start_).count());
    }
    // A key handed over at that moment of the host's clock, in a wait until
    // the deadline: its moment on the game's clock, which is now.
    std::int64_t take(TimePoint delivered, TimePoint deadline) {
        const auto moment = std::chrono::floor<Milliseconds>(delivered - start_).count();
        elapsedMs_ = std::clamp(moment, elapsedMs_, latestMomentBy(deadline));
        return elapsedMs_;
    }
    // A key whose moment is already known, as a log gives it.
    void takeAt(std::int64_t momentMs) { elapsedMs_ = std::max(elapsedMs_, momentMs); }
    // A wait that ran out at its deadline.
    void reach(TimePoint deadline) {
        if (deadline == kNoDeadline) return;
        elapsedMs_ = std::max(elapsedMs_, std::chrono::ceil<Milliseconds>(deadline - start_).count());
    }
    // A moment of the host's clock as a moment of the game's, no later than
    // now (when a key came in, for one the host named late).
    std::int64_t momentOf(TimePoint point) const {
        return std::clamp(std::chrono::floor<Milliseconds>(point - start_).count(), std::int64_t {0}, elapsedMs_);
    }

    // The time of day that began at the start and ran on with this clock.
    TimeOfDay timeOfDay() const {
        constexpr std::int64_t kDayMs = 24LL * 3600 * 1000;
        const std::int64_t startMs =
            ((startOfDay_.hours * 60LL + startOfDay_.minutes) * 60 + startOfDay_.seconds) * 1000 +
            startOfDay_.hundredths * 10LL;
        const std::int64_t total = (startMs + elapsedMs_) % kDayMs;
        return TimeOfDay {
            .hours = static_cast<int>(total / 3'600'000),
            .minutes = static_cast<int>(total / 60'000 % 60),
            .seconds = static_cast<int>(total / 1000 % 60),
            .hundredths = static_cast<int>(total / 10 % 100),
        };
    }

    // The next key event from a host whose clock runs the given time ahead
    // of this one, in a wait until the deadline on this clock: the clock
    // moves to where the wait ended, and a key's arrival is given on it.
    std::optional<KeyEvent> nextKeyEvent(Host& host, TimePoint deadline, Duration hostAhead = {});

private:
    TimePoint start_;
    TimeOfDay startOfDay_;
    std::int64_t elapsedMs_ = 0;
};

}  // namespace torvo
