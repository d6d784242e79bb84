#include "desktop/continuation.hpp"

#include <algorithm>

#include "game/game.hpp"
#include "replay/replaying_host.hpp"

namespace torvo {
namespace {

// Stands in for the player after the log's last key: a pause or a tone runs
// out at once, and the first wait for the player ends the run, as a closed
// terminal does. Nothing is shown or heard.
class PlayerStandIn : public Host {
public:
    bool waitedForPlayer() const { return waited_; }

    void present(const Screen&, CursorShape) override {}
    std::optional<KeyEvent> nextKeyEvent(TimePoint deadline) override {
        if (deadline == kNoDeadline) {
            waited_ = true;
            return KeyEvent::inputClosed();
        }
        now_ = std::max(now_, deadline);
        return std::nullopt;
    }
    TimePoint now() const override { return now_; }
    TimeOfDay timeOfDay() const override { return {}; }
    void startTone(int, Duration) override {}
    void beep() override {}

private:
    TimePoint now_ {};
    bool waited_ = false;
};

// Whether the game, given the log's first events, then waits for the
// player rather than ends.
bool waitsAfter(const KeyLog& log, std::size_t events) {
    KeyLog first {log.header, {log.events.begin(), log.events.begin() + static_cast<std::ptrdiff_t>(events)}};
    PlayerStandIn standIn;
    ReplayingHost replaying(standIn, first, ReplayPace::AtOnce);
    playGame(replaying, log.header.language);
    return standIn.waitedForPlayer();
}

}  // namespace

std::size_t eventsToPlayOn(const KeyLog& log) {
    const std::size_t all = log.events.size();
    if (waitsAfter(log, all)) return all;
    // Mostly the last key ended the game. Where keys came after it (typed
    // during the farewell's pause), the longest beginning of the log after
    // which the game waits is found by halving: with no keys at all it
    // waits at the title.
    if (all == 0 || waitsAfter(log, all - 1)) return all == 0 ? 0 : all - 1;
    std::size_t waits = 0;
    std::size_t ends = all - 1;
    while (ends - waits > 1) {
        const std::size_t middle = waits + (ends - waits) / 2;
        (waitsAfter(log, middle) ? waits : ends) = middle;
    }
    return waits;
}

}  // namespace torvo
