/*
 * Waits on the host by the host's own clock, then turns the outcome back into the game's time.
 */
#include "replay/game_clock.hpp"

namespace torvo {

std::optional<KeyEvent> GameClock::nextKeyEvent(Host& host, TimePoint deadline, Duration hostAhead) {
    auto event = host.nextKeyEvent(deadline == kNoDeadline ? deadline : deadline + hostAhead);
    if (!event) {
        reach(deadline);
        return event;
    }
    if (event->kind == KeyEvent::Kind::InputClosed) return event;
    // Comes before momentOf, which caps an arrival at the elapsed time and would otherwise cut it
    // short.
    take(host.now() - hostAhead, deadline);
    if (event->kind == KeyEvent::Kind::Press && event->arrival != KeyEvent::kOnDelivery) {
        event->arrival = at(momentOf(event->arrival - hostAhead));
    } else {
        event->arrival = KeyEvent::kOnDelivery;
    }
    return event;
}

}  // namespace torvo
