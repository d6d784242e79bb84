#include "replay/replaying_host.hpp"

namespace torvo {

ReplayingHost::ReplayingHost(Host& live, const KeyLog& log, ReplayPace pace)
    : live_(live), events_(log.events), pace_(pace), clock_(live.now(), log.header.start) {}

void ReplayingHost::present(const Screen& screen, CursorShape cursor) {
    // At once, the screen shows first once the log's last key is taken.
    if (pace_ == ReplayPace::AtOnce && replaying()) return;
    live_.present(screen, cursor);
}

void ReplayingHost::startTone(int frequencyHz, Duration length) {
    if (!silent()) live_.startTone(frequencyHz, length);
}

void ReplayingHost::beep() {
    if (!silent()) live_.beep();
}

std::optional<KeyEvent> ReplayingHost::nextKeyEvent(TimePoint deadline) {
    if (replaying()) return fromLog(deadline);
    if (!handedOver_) {
        // Watching, the live host catches up with the game's clock first,
        // which a wait that ran out has rounded up to its millisecond.
        if (pace_ == ReplayPace::Recorded) {
            if (auto closed = waitLive(clock_.now())) return closed;
        }
        // The game's clock runs on from where the log left it.
        liveAhead_ = live_.now() - clock_.now();
        handedOver_ = true;
    }
    return fromLive(deadline);
}

std::optional<KeyEvent> ReplayingHost::waitLive(TimePoint until) {
    // A wait that ends this much later than it was asked to was one the
    // program was stopped in, not one that was merely late.
    constexpr Duration kStoppedAfter = std::chrono::milliseconds(100);
    for (;;) {
        const TimePoint target = until + stopped_;
        const TimePoint now = live_.now();
        if (now >= target) {
            if (now - target > kStoppedAfter) stopped_ += now - target;
            return std::nullopt;
        }
        const auto live = live_.nextKeyEvent(target);
        if (!live) continue;
        if (live->kind == KeyEvent::Kind::InputClosed) return live;
        // Ctrl+C or Ctrl+Break stops the watching, and the program with it,
        // as they end a game from its line.
        const Key key = live->key;
        if (live->kind == KeyEvent::Kind::Press &&
            (key == Key::of(Key::kCtrlC) || key == Key::of(ExtendedKey::Break))) {
            return KeyEvent::inputClosed();
        }
    }
}

std::optional<KeyEvent> ReplayingHost::fromLog(TimePoint deadline) {
    const LoggedEvent& event = events_[next_];
    const bool due = event.momentMs <= clock_.latestMomentBy(deadline);
    if (pace_ == ReplayPace::Recorded) {
        // The live host's clock started with the game's; it waits there
        // until the key's moment or the deadline, whichever comes first.
        if (auto closed = waitLive(due ? clock_.at(event.momentMs) : deadline)) return closed;
    }
    if (!due) {
        clock_.reach(deadline);
        return std::nullopt;
    }
    clock_.takeAt(event.momentMs);
    ++next_;
    if (event.kind == KeyEvent::Kind::ModifierOnly) return KeyEvent::modifierOnly();
    if (event.arrivalMs) return KeyEvent::press(event.key, clock_.at(*event.arrivalMs));
    return KeyEvent::press(event.key);
}

std::optional<KeyEvent> ReplayingHost::fromLive(TimePoint deadline) {
    // The game goes on on the log's clock, so that a game continued and
    // recorded on keeps one clock from its first key to its last.
    return clock_.nextKeyEvent(live_, deadline, liveAhead_);
}

}  // namespace torvo
