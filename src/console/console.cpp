#include "console/console.hpp"

#include <utility>

#include "console/line_conversion.hpp"
#include "console/line_editor.hpp"
#include "console/number_format.hpp"

namespace torvo {

void Console::printNumber(float value) { printText(formatNumber(value)); }

void Console::printNumberLine(float value) { printLine(formatNumber(value)); }

int Console::pauseTicks(int seconds) {
    const int rest = seconds % 5;
    return seconds * 18 + seconds / 5 + (rest == 3 || rest == 4 ? 1 : 0);
}

void Console::take(const KeyEvent& event) {
    if (event.kind == KeyEvent::Kind::InputClosed) throw InputClosed {};
    if (event.kind == KeyEvent::Kind::Press) pending_.push_back(event.key);
}

bool Console::collectArrivedKeys() {
    bool any = false;
    const TimePoint now = host_.now();
    while (auto event = host_.nextKeyEvent(now)) {
        take(*event);
        any = true;
    }
    return any;
}

bool Console::waitForEvent(TimePoint deadline) {
    const auto event = host_.nextKeyEvent(deadline);
    if (!event) return false;
    take(*event);
    return true;
}

Key Console::nextKey(CursorShape cursor) {
    if (pending_.empty()) collectArrivedKeys();
    while (pending_.empty()) {
        host_.present(screen_, cursor);
        waitForEvent(kNoDeadline);
    }
    const Key key = pending_.front();
    pending_.pop_front();
    return key;
}

void Console::waitKey() {
    // Ctrl+Break is passed over; any other key ends the wait.
    while (nextKey(CursorShape::Hidden).extended == ExtendedKey::Break) {}
}

void Console::pause(int seconds) {
    // Keys that were typed before the pause began are pending already and
    // must not cut it short, so take them off the host first.
    collectArrivedKeys();
    host_.present(screen_, CursorShape::Hidden);
    const TimePoint start = host_.now();
    const TimePoint deadline = seconds > 0 ? start + pauseTicks(seconds) * kTick : kNoDeadline;
    for (;;) {
        const auto event = host_.nextKeyEvent(deadline);
        if (!event) return;
        take(*event);
        // A key that came before the pause began was pending then, however
        // late the host could tell what it was: it waits in the queue, and
        // the pause goes on.
        if (event->arrival == KeyEvent::kOnDelivery || event->arrival > start) return;
    }
}

void Console::waitUntil(TimePoint deadline) {
    if (host_.now() >= deadline) return;
    host_.present(screen_, CursorShape::Hidden);
    while (host_.now() < deadline) waitForEvent(deadline);
}

void Console::playTone(int frequencyHz, double durationTicks) {
    // A tone is heard with the screen it belongs to. Most tones wait for
    // the one before, and that wait shows the screen; the first of a
    // melody shows it here, before a sound device that is slow to open
    // could hold the picture back.
    if (host_.now() < toneEnd_) {
        waitUntil(toneEnd_);
    } else {
        host_.present(screen_, CursorShape::Hidden);
    }
    const auto length = std::chrono::duration_cast<Duration>(durationTicks * kTick);
    // The tone's end counts from the moment it was asked for: a sound device
    // that is slow to start must not stretch the melody.
    toneEnd_ = host_.now() + length;
    host_.startTone(frequencyHz, length);
}

float Console::clockSeconds() const {
    const TimeOfDay time = host_.timeOfDay();
    const double seconds = (time.hours * 60.0 + time.minutes) * 60.0 + time.seconds + time.hundredths / 100.0;
    return static_cast<float>(seconds);
}

int Console::drawFromClock(int range) {
    seedRandom(clockSeconds());
    return static_cast<int>(wholePart(nextRandom() * static_cast<float>(range))) + 1;
}

std::string Console::editLine(std::string_view prompt) {
    screen_.writeCharacters(prompt);
    LineEditor editor(screen_);
    editor.show(screen_);
    for (;;) {
        const CursorShape cursor = editor.insertOn() ? CursorShape::HalfBlock : CursorShape::Underline;
        switch (editor.press(nextKey(cursor))) {
        case LineEditor::Outcome::Editing: break;
        case LineEditor::Outcome::Refused: host_.beep(); break;
        case LineEditor::Outcome::Finished: editor.finish(screen_); return editor.text();
        case LineEditor::Outcome::Break:
            pending_.clear();
            editor.showBreak(screen_);
            throw BreakRequested {};
        }
        editor.show(screen_);
    }
}

void Console::redoFromStart() {
    screen_.lineEnd();
    printLine("Redo from start");
}

std::string Console::readLine(std::string_view prompt) {
    for (;;) {
        if (auto text = convertToText(editLine(prompt))) return *std::move(text);
        redoFromStart();
    }
}

float Console::readNumber(std::string_view prompt) {
    for (;;) {
        const NumberConversion number = convertToNumber(editLine(prompt));
        if (number.outcome == NumberConversion::Outcome::Accepted) return number.value;
        if (number.outcome == NumberConversion::Outcome::Overflow) {
            screen_.lineEnd();
            printText("Overflow");
        }
        redoFromStart();
    }
}

}  // namespace torvo
