#include "hosts/replay/continuation.hpp"

#include <algorithm>

#include "game.hpp"
#include "hosts/replay/replaying_host.hpp"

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

}  // namespace

std::size_t eventsToPlayOn(const KeyLog& log) {
    PlayerStandIn standIn;
    ReplayingHost replaying(standIn, log, ReplayPace::AtOnce);
    playGame(replaying, log.header.language);
    if (standIn.waitedForPlayer()) return log.events.size();
    return replaying.eventsAtLastWaitForPlayer();
}

}  // namespace torvo
