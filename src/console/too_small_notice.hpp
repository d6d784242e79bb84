#pragma once

// What a screen too small for the game shows in its place, on the hosts
// whose screen the player sizes (a terminal, a console window): when it is
// due, and its text broken into lines that fit.

#include <string>
#include <vector>

namespace torvo {

// The game's 80×25 fits a screen of this many rows and columns. A size
// that is not known (0) is taken as fitting rather than locking the player
// out.
bool screenFitsGame(int rows, int columns);

// The notice as lines of UTF-8 text, its words wrapped to the columns
// (80 where they are not known) and no more lines than the rows (all where
// they are not known).
std::vector<std::string> tooSmallNoticeLines(int rows, int columns);

}  // namespace torvo
