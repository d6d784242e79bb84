#pragma once

// The line being typed at a prompt: its text (at most 255 characters), the
// editing position and the insert switch, with the editing keys, and the
// echo of the text onto the screen from where the typing started.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/key.hpp"
#include "console/screen.hpp"

namespace torvo {

class LineEditor {
public:
    static constexpr std::size_t kMaxLength = 255;

    enum class Outcome : std::uint8_t {
        Editing,   // the key was taken (or changed nothing)
        Refused,   // the key changed nothing and sounds a beep
        Finished,  // Enter
        Break,     // Ctrl+C or Ctrl+Break
    };

    // The line starts at the screen's cursor.
    explicit LineEditor(Screen& screen);

    Outcome press(Key key);

    const std::string& text() const { return text_; }
    std::size_t position() const { return position_; }
    bool insertOn() const { return insert_; }

    // Writes the current text onto the screen from its start, blanks out
    // what a longer earlier text left behind, and puts the screen's cursor
    // on the editing position. A text that reaches past row 24 scrolls the
    // screen, and the rows above move up with it; row 25 never moves, so a
    // line started there goes on at the bottom of rows 1-24.
    void show(Screen& screen);
    // Enter: the cursor goes to the start of the row below the editing
    // position.
    void finish(Screen& screen);
    // Ctrl+C: "*Break*" at the end of the text.
    void showBreak(Screen& screen);

private:
    Outcome typeCharacter(std::uint8_t character);
    // The row of the line that holds the character at an index, made by a
    // line end below the last row when it does not stand yet.
    int rowOf(Screen& screen, std::size_t index);
    static int columnOf(int startColumn, std::size_t index);
    void placeCursor(Screen& screen);

    std::string text_;
    std::size_t position_ = 0;
    bool insert_ = false;

    // Where the line starts; column 81 after a prompt that filled its row,
    // so that the first character goes to the next row.
    int startColumn_ = 1;
    // The screen row of each of the line's rows, the first one the start's.
    std::vector<int> rows_;
    std::size_t shownLength_ = 0;
};

}  // namespace torvo
