#pragma once

// A stop is not an end. A player stops a game the way the game lets them
// (Break, the main menu's quit, the farewell after the victory), and a log
// whose game ended so is still a game to come back to: continued, it goes
// on from just before the key that ended it. One rule, whatever ended it:
// the game goes back to the longest beginning of its log after which it
// waits for the player. A log whose game still waits for the player at its
// end (a closed terminal or window, a killed process) goes on from its end.

#include <cstddef>

#include "replay/key_log.hpp"

namespace torvo {

// How many of the log's events a continued game plays again: all of them,
// or, where the game ended, the most after which it waits for the player.
std::size_t eventsToPlayOn(const KeyLog& log);

}  // namespace torvo
