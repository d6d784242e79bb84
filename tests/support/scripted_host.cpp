/*
 * Replays scripted key events against a virtual clock and records what the program shows and
 * sounds. The scripting calls queue events at scriptMoment_, which moves apart from now_;
 * nextKeyEvent() takes them from the front and moves now_ on to the delivery or the deadline. The
 * queue must therefore stay in order of delivery.
 */
#include "support/scripted_host.hpp"

#include <algorithm>

namespace torvo::testing {

using namespace std::chrono_literals;

ScriptedHost::ScriptedHost() : start_(TimePoint {} + 1000h), now_(start_), scriptMoment_(start_), clockAtStart_(12h) {}

void ScriptedHost::type(std::string_view characters) {
    for (char character : characters) press(Key::of(static_cast<std::uint8_t>(character)));
}

void ScriptedHost::press(Key key) { script_.push_back({scriptMoment_, KeyEvent::press(key)}); }

void ScriptedHost::pressNamedLate(Key key, Duration delay) {
    // Kept in the order of delivery, behind whatever is scripted sooner.
    const Scripted late {scriptMoment_ + delay, KeyEvent::press(key, scriptMoment_)};
    // upper_bound places the key behind those with an equal delivery: with keys at 0 and 100 ms,
    // one delayed by 50 ms goes between them.
    const auto later = std::upper_bound(script_.begin(), script_.end(), late.delivery,
                                        [](TimePoint at, const Scripted& s) { return at < s.delivery; });
    script_.insert(later, late);
}

void ScriptedHost::pressModifier() { script_.push_back({scriptMoment_, KeyEvent::modifierOnly()}); }

void ScriptedHost::closeInput() { script_.push_back({scriptMoment_, KeyEvent::inputClosed()}); }

void ScriptedHost::advanceScript(Duration delay) { scriptMoment_ += delay; }

void ScriptedHost::scriptAt(Duration sinceStart) { scriptMoment_ = start_ + sinceStart; }

void ScriptedHost::setClock(int hours, int minutes, int seconds, int hundredths) {
    const Duration wanted = std::chrono::hours(hours) + std::chrono::minutes(minutes) + std::chrono::seconds(seconds) +
                            std::chrono::milliseconds(hundredths * 10);
    // Counts back to the start: 12:00:05 set after 5 s stores 12:00:00. The result may be
    // negative, until timeOfDay() adds the elapsed time again.
    clockAtStart_ = wanted - elapsed();
}

TimeOfDay ScriptedHost::timeOfDay() const {
    using namespace std::chrono;
    const auto sinceMidnight = duration_cast<milliseconds>(clockAtStart_ + elapsed()) % 24h;
    const auto total = sinceMidnight.count();
    return TimeOfDay {
        .hours = static_cast<int>(total / 3'600'000),
        .minutes = static_cast<int>(total / 60'000 % 60),
        .seconds = static_cast<int>(total / 1000 % 60),
        .hundredths = static_cast<int>(total / 10 % 100),
    };
}

void ScriptedHost::present(const Screen& screen, CursorShape cursor) {
    // Recorded first, so the hook already finds this frame in frames().
    frames_.push_back({elapsed(), screen, cursor});
    if (onPresent) onPresent(screen);
}

std::optional<KeyEvent> ScriptedHost::nextKeyEvent(TimePoint deadline) {
    if (script_.empty() && deadline == kNoDeadline && onScriptEmpty) onScriptEmpty();
    // With a deadline at 5 s, a stop of 10 s and a key at 8 s, the key is returned with the clock
    // at 15 s. The stop is then used up.
    if (stopLength_ > Duration::zero() && deadline != kNoDeadline) {
        now_ = std::max(now_, deadline) + stopLength_;
        stopLength_ = {};
        deadline = now_;
    }
    if (!script_.empty() && script_.front().delivery <= deadline) {
        // A key that was due earlier is returned at once; the clock never runs back.
        now_ = std::max(now_, script_.front().delivery);
        const KeyEvent event = script_.front().event;
        script_.pop_front();
        return event;
    }
    if (deadline == kNoDeadline) throw ScriptExhausted {};
    now_ = std::max(now_, deadline);
    return std::nullopt;
}

void ScriptedHost::startTone(int frequencyHz, Duration length) { tones_.push_back({elapsed(), frequencyHz, length}); }

}  // namespace torvo::testing
