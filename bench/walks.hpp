#pragma once

// The scripted walks through the game that the figures replay, and their
// replay in process on the scripted host: every frame the game presents,
// grouped by the key that caused it, on the virtual clock.

#include <chrono>
#include <string>
#include <vector>

#include "support/scripted_host.hpp"

namespace torvo::bench {

using testing::ScriptedHost;

struct Walk {
    std::string name;
    // One key each, as the terminal sends it; every key here is one byte.
    std::vector<std::string> keys;
};

// Title, name, main menu, then the home screen and the places behind it
// that answer at once: shop, bank hall, items, help, kitchen note, a cheat
// phrase, the quit question; Ctrl+C at the home screen ends it.
Walk menuWalk();
// The online bank from the home computer, with its connect, checking and
// disconnect pauses and their tones, then the quit and the farewell.
Walk bankWalk();
// Forty cheat phrases and the computer store: the victory, then the
// farewell.
Walk victoryWalk();
// Random but plausible games: menu keys, the notes' names and PINs,
// amounts and stray keys, from a fixed seed.
std::vector<Walk> randomWalks(int count, unsigned seed);

// A frame to wait for: the screen and cursor, and how long after the key
// (or the start) the game presents it on the virtual clock.
struct ExpectedFrame {
    Duration offset {};
    Screen screen;
    CursorShape cursor = CursorShape::Hidden;
};

struct Replay {
    // Every frame the game presented, as the terminal host would get them.
    std::vector<ScriptedHost::Frame> frames;
    // steps[0]: what the start shows; steps[k + 1]: what key k brings.
    // Frames the terminal would not see (a frame equal to the one before,
    // one replaced at the same moment) are left out, so each is a frame
    // that a terminal can be watched for.
    std::vector<std::vector<ExpectedFrame>> steps;
    // How long after each step's key (or the start) its tones sound: a key
    // typed sooner would make the game wait for the tone's end before the
    // next one starts, as it must, and shift every pause after it.
    std::vector<Duration> tonesUntil;
    bool exited = false;
    int exitStatus = 0;
    // From the last key to the end of the program.
    Duration exitAfterLastKey {};
};

// Plays the walk from the title screen with each key long after the one
// before, so that every wait and pause runs out before the next key comes.
Replay replay(const Walk& walk);

}  // namespace torvo::bench
