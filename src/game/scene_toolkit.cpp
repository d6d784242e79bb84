/*
 * Builds the screens' common parts from cursor moves, colour changes and printed lines. The colour
 * and cursor live in the console and carry over from call to call, so each helper sets the colour
 * it needs and leaves its last one behind.
 */
#include "game/scene_toolkit.hpp"

#include <algorithm>
#include <string>

#include "console/colors.hpp"
#include "console/cp437.hpp"

namespace torvo {

void headerBar(Console& console) {
    static const std::string bar(80, "█"_cp[0]);
    console.setColor(color::kLightBlue);
    console.printLine(bar);
}

void keyLine(Console& console, std::string_view key, int textColor, std::string_view text) {
    // Taken before the key is printed, because printLine ends the line and the text must go back
    // to the same row.
    const int row = console.screen().cursorRow();
    console.setColor(color::kYellow);
    std::string keyText(key);
    keyText.push_back(' ');
    console.printLine(keyText);
    // With a two-letter key such as "sa" the blank falls on column 3 and the text overwrites it.
    console.moveCursor(row, 3);
    console.setColor(textColor);
    console.printLine(text);
}

void keyLettersLine(Console& console, int row, int textColor, std::string_view text, std::string_view keyLetters,
                    int keyColumn) {
    console.moveCursor(row, 1);
    console.setColor(textColor);
    console.printLine(text);
    console.moveCursor(row, keyColumn);
    console.setColor(color::kYellow);
    console.printLine(keyLetters);
}

void openScreen(Console& console, std::string_view key, int titleColor, std::string_view title) {
    console.clearScreen();
    headerBar(console);
    keyLine(console, key, titleColor, title);
    console.moveCursor(4, 1);
    console.setColor(color::kLightGrey);
}

std::string readChoiceAfterWayOut(Console& console, std::string_view wayOut, int column) {
    console.printLine("");
    console.moveCursor(console.screen().cursorRow(), column);
    console.setColor(color::kRed);
    console.printLine(wayOut);
    console.printLine("");
    console.moveCursor(console.screen().cursorRow(), column);
    console.setColor(color::kLightGrey);
    return console.readLine("");
}

bool matchesKey(std::string_view answer, std::string_view key) {
    const auto small = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // Comparing both ranges to their ends makes lengths count: "s" or "sa " does not match "sa",
    // and an empty answer matches only an empty key.
    return std::equal(answer.begin(), answer.end(), key.begin(), key.end(),
                      [&small](char a, char k) { return small(a) == small(k); });
}

}  // namespace torvo
