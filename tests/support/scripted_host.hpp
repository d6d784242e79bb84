#pragma once

// A host for tests: keys come from a script, frames, tones and beeps are
// recorded, and the clock is virtual. It moves only when the program waits,
// and then at once to the moment the wait ends, so a five-second pause
// costs nothing.

#include <deque>
#include <functional>
#include <string_view>
#include <vector>

#include "console/host.hpp"

namespace torvo::testing {

// Thrown when the program waits for a key and the script has none left:
// the test then looks at the screen as the program left it.
struct ScriptExhausted {};

class ScriptedHost : public Host {
public:
    struct Frame {
        Duration time {};  // since the start of the test
        Screen screen;
        CursorShape cursor = CursorShape::Hidden;
    };
    struct Tone {
        Duration start {};
        int frequencyHz = 0;
        Duration length {};
    };

    ScriptedHost();

    // Each byte is a character key (code page 437, "\r" is Enter); they
    // arrive at the script's current moment.
    void type(std::string_view characters);
    void press(Key key);
    // A key that arrives at the script's moment but that the host hands
    // over only some time later, carrying its arrival, as a terminal host
    // names a lone Esc once its delay has run out.
    void pressNamedLate(Key key, Duration delay);
    void pressModifier();
    void closeInput();
    // Moves the script's moment on: keys scripted after this arrive that
    // much later than those before.
    void advanceScript(Duration delay);
    // Keys scripted from now on arrive at this moment since the start.
    void scriptAt(Duration sinceStart);

    // The program is stopped (Ctrl+Z, SIGSTOP) during its next wait with a
    // deadline: the wait ends that long after the deadline, with the first
    // key scripted by then, if any.
    void stopDuringNextWait(Duration length) { stopLength_ = length; }

    // Sets the local time of day at the current virtual moment; it runs on
    // with the virtual clock.
    void setClock(int hours, int minutes, int seconds, int hundredths);

    Duration elapsed() const { return now_ - start_; }
    const std::vector<Frame>& frames() const { return frames_; }
    const std::vector<Tone>& tones() const { return tones_; }
    int beeps() const { return beeps_; }
    bool scriptEmpty() const { return script_.empty(); }

    // Called with every frame presented, for checks while the program waits.
    std::function<void(const Screen&)> onPresent;
    // Called when the program waits for a key with no deadline and the
    // script has none left: it may script more, as a player who answers
    // what the screen asks. Without more, the script is exhausted.
    std::function<void()> onScriptEmpty;

    // Host
    void present(const Screen& screen, CursorShape cursor) override;
    std::optional<KeyEvent> nextKeyEvent(TimePoint deadline) override;
    TimePoint now() const override { return now_; }
    TimeOfDay timeOfDay() const override;
    void startTone(int frequencyHz, Duration length) override;
    void beep() override { ++beeps_; }

private:
    struct Scripted {
        TimePoint delivery;
        KeyEvent event;
    };

    TimePoint start_;
    TimePoint now_;
    TimePoint scriptMoment_;
    std::deque<Scripted> script_;
    std::vector<Frame> frames_;
    std::vector<Tone> tones_;
    int beeps_ = 0;
    Duration stopLength_ {};
    Duration clockAtStart_;  // time of day, as a duration since midnight
};

}  // namespace torvo::testing
