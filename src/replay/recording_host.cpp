#include "replay/recording_host.hpp"

#include <string>

#include "replay/key_log.hpp"

namespace torvo {

RecordingHost::RecordingHost(Host& inner, LogWriter& writer, std::size_t eventsLogged)
    : inner_(inner), writer_(writer), clock_(inner.now(), inner.timeOfDay()), eventsToSkip_(eventsLogged) {}

RecordingHost::RecordingHost(Host& inner, LogWriter& writer, Language language) : RecordingHost(inner, writer, 0) {
    append(formatLogHeader(LogHeader {kGameRules, clock_.timeOfDay(), language}));
}

void RecordingHost::append(std::string_view line) {
    if (!writeFailed_ && !writer_.append(line)) writeFailed_ = true;
}

std::optional<KeyEvent> RecordingHost::nextKeyEvent(TimePoint deadline) {
    auto event = clock_.nextKeyEvent(inner_, deadline);
    // The end of input is not part of the game: a game whose terminal went
    // away can be continued from its log.
    if (!event || event->kind == KeyEvent::Kind::InputClosed) return event;

    LoggedEvent logged;
    logged.kind = event->kind;
    logged.key = event->key;
    logged.momentMs = clock_.elapsedMs();
    if (event->arrival != KeyEvent::kOnDelivery) logged.arrivalMs = clock_.momentOf(event->arrival);
    if (eventsToSkip_ > 0) {
        --eventsToSkip_;
    } else {
        append(formatLogEvent(logged));
    }
    return event;
}

}  // namespace torvo
