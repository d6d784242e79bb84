#pragma once

// A host around the live one that gives the game the keys of a log at their
// moments, then hands the game over to the live host where the log ends, on
// a clock that runs on from the log's last moment.
//
// Watching, the log plays at its recorded pace on the live host: its
// screens and tones as they came, the time the program was stopped left
// out (it goes on where it was, not in a burst of what it owed), the player's keys passed over but for
// Ctrl+C and Ctrl+Break, which end the program as the end of input does. At once, the clock jumps from event to
// event, pauses take no time, tones and beeps are silent, and nothing is
// presented until the log's last key has been taken.

#include <cstddef>
#include <vector>

#include "console/host.hpp"
#include "replay/game_clock.hpp"
#include "replay/key_log.hpp"

namespace torvo {

enum class ReplayPace : std::uint8_t { Recorded, AtOnce };

class ReplayingHost : public Host {
public:
    ReplayingHost(Host& live, const KeyLog& log, ReplayPace pace);

    // Whether keys of the log are still to come.
    bool replaying() const { return next_ < events_.size(); }

    void present(const Screen& screen, CursorShape cursor) override;
    std::optional<KeyEvent> nextKeyEvent(TimePoint deadline) override;
    TimePoint now() const override { return clock_.now(); }
    TimeOfDay timeOfDay() const override { return clock_.timeOfDay(); }
    void startTone(int frequencyHz, Duration length) override;
    void beep() override;

private:
    bool silent() const { return pace_ == ReplayPace::AtOnce && !handedOver_; }
    std::optional<KeyEvent> fromLog(TimePoint deadline);
    std::optional<KeyEvent> fromLive(TimePoint deadline);
    // Waits on the live host until its clock reaches the moment, the
    // player's keys passed over; the end of input if it came meanwhile, or
    // a Ctrl+C or Ctrl+Break that stops the watching.
    std::optional<KeyEvent> waitLive(TimePoint until);

    Host& live_;
    std::vector<LoggedEvent> events_;
    ReplayPace pace_;
    GameClock clock_;
    std::size_t next_ = 0;
    bool handedOver_ = false;
    // How far the watched log's moments have been put back on the live
    // clock, for the times the program was stopped (Ctrl+Z, SIGSTOP).
    Duration stopped_ {};
    // The live host's clock minus the game's.
    Duration liveAhead_ {};
};

}  // namespace torvo
