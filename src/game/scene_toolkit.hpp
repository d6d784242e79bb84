#pragma once

// The drawing pieces that many screens share: the header bar, menu lines,
// the opening of a screen of play, and the way out of a menu with the
// reading of its choice.

#include <string>
#include <string_view>

#include "console/console.hpp"

namespace torvo {

// The light blue bar of 80 full blocks on row 1. It fills its row, so the
// cursor stands at row 2, column 1 afterwards, and the colour stays light
// blue for what follows.
void headerBar(Console& console);

// A line of a menu, or the title row of a screen: the key and a blank in
// yellow at column 1 of the cursor's row, then the text from column 3 in
// its own colour, each with a line end.
void keyLine(Console& console, std::string_view key, int textColor, std::string_view text);

// A line whose key letters stand in yellow inside its text: the text in
// its own colour from column 1 of the row, with blanks where the key
// letters go, and then the key letters written over those blanks from
// keyColumn on.
void keyLettersLine(Console& console, int row, int textColor, std::string_view text, std::string_view keyLetters,
                    int keyColumn = 1);

// The start of most screens of play: a clear screen, the bar, the key and
// the name of the choice that led here as the title on row 2, and the
// cursor at row 4, column 1, in light grey for the text that follows.
void openScreen(Console& console, std::string_view key, int titleColor, std::string_view title);

// The end of a menu and its answer: an empty line, the way out ("0 Pois"
// and its like) in red, an empty line, and the choice read with the prompt
// "" in light grey. The empty lines only end lines, so their colour shows
// nowhere. A menu that stands from another column (the cash machine's)
// has its way out and its answer there too.
std::string readChoiceAfterWayOut(Console& console, std::string_view wayOut, int column = 1);

// Whether an answer is a letter key in any mix of capitals and small
// letters: "sa" takes "sa", "SA", "Sa" and "sA". Only the letters A-Z have
// a second spelling; every other character must match as it stands.
bool matchesKey(std::string_view answer, std::string_view key);

}  // namespace torvo
