#pragma once

// The game-facing text console: the screen operations, line input, keys,
// pauses, tones, the clock and the random generator. It owns the screen
// model and the queue of pending keys; everything that touches the machine
// goes through the host.

#include <deque>
#include <string>
#include <string_view>

#include "console/host.hpp"
#include "console/key.hpp"
#include "console/random.hpp"
#include "console/screen.hpp"

namespace torvo {

// Ctrl+C while a line is typed ends the program at once. The console throws
// this after writing "*Break*"; the program's entry catches it.
struct BreakRequested {};
// The keyboard has gone away (end of input): the program ends cleanly.
struct InputClosed {};

class Console {
public:
    // One tick of the 18.2 Hz system clock that pauses and tones count in.
    static constexpr Duration kTick = std::chrono::duration_cast<Duration>(std::chrono::duration<double>(1.0 / 18.2));

    explicit Console(Host& host) : host_(host) {}

    // Screen output.
    void clearScreen() { screen_.clear(); }
    void setColor(int foreground) { screen_.setForeground(foreground); }
    void moveCursor(int row, int column) { screen_.moveCursor(row, column); }
    void printText(std::string_view text) { screen_.writeText(text); }
    void printLine(std::string_view text) {
        screen_.writeText(text);
        screen_.lineEnd();
    }
    void printNumber(float value);
    void printNumberLine(float value);

    // Keyboard input and pauses.
    std::string readLine(std::string_view prompt);
    float readNumber(std::string_view prompt);
    void waitKey();
    void pause(int seconds);

    // Tones, clock and random numbers.
    void playTone(int frequencyHz, double durationTicks);
    float clockSeconds() const;
    void seedRandom(double seed) { random_.seed(seed); }
    float nextRandom() { return random_.next(); }
    // A whole number from 1 to range, seeded from the clock just before the
    // draw, as every chance event of the game draws it.
    int drawFromClock(int range);

    // Shows the screen as it stands: at the end of the program.
    void present() { host_.present(screen_, CursorShape::Hidden); }

    const Screen& screen() const { return screen_; }
    const Random& random() const { return random_; }

    // The ticks that pause(seconds) lasts: 18 a second, one more for every
    // full five seconds and one more when the rest is 3 or 4.
    static int pauseTicks(int seconds);

private:
    // Edits one line from the cursor and returns it when Enter ends it.
    std::string editLine(std::string_view prompt);
    Key nextKey(CursorShape cursor);
    // Queues a press; the end of input ends the program.
    void take(const KeyEvent& event);
    // Moves what the host already has onto the pending queue. Returns false
    // when it has nothing.
    bool collectArrivedKeys();
    // Waits for the first key event until the deadline. Presses are queued;
    // returns whether any event came.
    bool waitForEvent(TimePoint deadline);
    void waitUntil(TimePoint deadline);
    void redoFromStart();

    Host& host_;
    Screen screen_;
    Random random_;
    std::deque<Key> pending_;
    TimePoint toneEnd_ {};
};

}  // namespace torvo
