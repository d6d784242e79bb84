#include "console/line_editor.hpp"

#include <algorithm>

namespace torvo {

namespace {

bool isWordCharacter(char character) {
    const auto byte = static_cast<unsigned char>(character);
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9');
}

}  // namespace

// A prompt that ended in column 80 leaves the cursor at the line-full
// position. It stays there until the first character is typed, which takes
// the line end (and on the bottom rows the scroll) as any character written
// there does.
LineEditor::LineEditor(Screen& screen) : startColumn_(screen.cursorColumn()), rows_ {screen.cursorRow()} {}

LineEditor::Outcome LineEditor::typeCharacter(std::uint8_t character) {
    const bool lengthens = insert_ || position_ == text_.size();
    if (lengthens && text_.size() >= kMaxLength) return Outcome::Refused;
    if (insert_) {
        text_.insert(position_, 1, static_cast<char>(character));
    } else if (position_ == text_.size()) {
        text_.push_back(static_cast<char>(character));
    } else {
        text_[position_] = static_cast<char>(character);
    }
    ++position_;
    return Outcome::Editing;
}

LineEditor::Outcome LineEditor::press(Key key) {
    if (key.isCharacter()) {
        switch (key.character) {
        case Key::kEnter: return Outcome::Finished;
        case Key::kCtrlC: return Outcome::Break;
        case Key::kBackspace:
            // Odd but intended: at the very start Backspace still deletes,
            // and takes the first character.
            if (position_ > 0) {
                --position_;
                text_.erase(position_, 1);
            } else if (!text_.empty()) {
                text_.erase(0, 1);
            }
            return Outcome::Editing;
        case Key::kTab: {
            Outcome outcome = Outcome::Editing;
            for (std::size_t blanks = 8 - position_ % 8; blanks > 0; --blanks) {
                if (typeCharacter(' ') == Outcome::Refused) outcome = Outcome::Refused;
            }
            return outcome;
        }
        case Key::kEscape:
            text_.clear();
            position_ = 0;
            insert_ = false;
            return Outcome::Editing;
        default:
            if (key.character < 32) return Outcome::Editing;
            return typeCharacter(key.character);
        }
    }

    switch (key.extended) {
    case ExtendedKey::Break: return Outcome::Break;
    case ExtendedKey::Insert: insert_ = !insert_; return Outcome::Editing;
    case ExtendedKey::Delete:
        if (position_ < text_.size()) text_.erase(position_, 1);
        return Outcome::Editing;
    case ExtendedKey::Left:
        insert_ = false;
        if (position_ > 0) --position_;
        return Outcome::Editing;
    case ExtendedKey::Right:
        insert_ = false;
        if (position_ < text_.size()) {
            ++position_;
            return Outcome::Editing;
        }
        // Right at the end of the text adds a blank.
        return typeCharacter(' ');
    case ExtendedKey::CtrlLeft:
        insert_ = false;
        while (position_ > 0 && !isWordCharacter(text_[position_ - 1])) --position_;
        while (position_ > 0 && isWordCharacter(text_[position_ - 1])) --position_;
        return Outcome::Editing;
    case ExtendedKey::CtrlRight:
        insert_ = false;
        while (position_ < text_.size() && isWordCharacter(text_[position_])) ++position_;
        while (position_ < text_.size() && !isWordCharacter(text_[position_])) ++position_;
        return Outcome::Editing;
    case ExtendedKey::Home:
        insert_ = false;
        position_ = 0;
        return Outcome::Editing;
    case ExtendedKey::End:
        insert_ = false;
        position_ = text_.size();
        return Outcome::Editing;
    case ExtendedKey::CtrlEnd:
        insert_ = false;
        text_.erase(position_);
        return Outcome::Editing;
    case ExtendedKey::Up:
    case ExtendedKey::Down:
    case ExtendedKey::Alt: return Outcome::Refused;
    default: return Outcome::Editing;
    }
}

int LineEditor::columnOf(int startColumn, std::size_t index) {
    return static_cast<int>((static_cast<std::size_t>(startColumn - 1) + index) % Screen::kColumns) + 1;
}

int LineEditor::rowOf(Screen& screen, std::size_t index) {
    const std::size_t line = (static_cast<std::size_t>(startColumn_ - 1) + index) / Screen::kColumns;
    while (rows_.size() <= line) {
        // The line end that writing past column 80 makes: the next row, or
        // on the bottom rows a scroll of rows 1-24 that moves the rows of
        // the line standing there up with it. Row 25 stays where it is.
        const std::uint64_t scrollsBefore = screen.scrollCount();
        screen.moveCursor(rows_.back(), 1);
        screen.lineEnd();
        if (screen.scrollCount() != scrollsBefore) {
            for (int& row : rows_) {
                if (row <= Screen::kScrollBottom) --row;
            }
        }
        rows_.push_back(screen.cursorRow());
    }
    return rows_[line];
}

void LineEditor::show(Screen& screen) {
    const std::size_t length = std::max(shownLength_, text_.size());
    for (std::size_t index = 0; index < length; ++index) {
        screen.moveCursor(rowOf(screen, index), columnOf(startColumn_, index));
        screen.writeCharacter(index < text_.size() ? static_cast<std::uint8_t>(text_[index]) : ' ');
    }
    shownLength_ = length;
    placeCursor(screen);
}

// The editing position on a character shows the cursor on it. At the end
// of the text it stands just past the last character, which after column 80
// is the line-full position of that character's row: the next character
// takes the line end, and Enter makes just one.
void LineEditor::placeCursor(Screen& screen) {
    if (position_ < text_.size()) {
        screen.moveCursor(rowOf(screen, position_), columnOf(startColumn_, position_));
        return;
    }
    int row = rows_.front();
    int column = startColumn_;
    if (position_ > 0) {
        row = rowOf(screen, position_ - 1);
        column = columnOf(startColumn_, position_ - 1) + 1;
    }
    if (column == Screen::kLineFullColumn) {
        screen.moveToLineFull(row);
    } else {
        screen.moveCursor(row, column);
    }
}

void LineEditor::finish(Screen& screen) {
    placeCursor(screen);
    screen.lineEnd();
}

void LineEditor::showBreak(Screen& screen) {
    position_ = text_.size();
    placeCursor(screen);
    screen.writeCharacters("*Break*");
}

}  // namespace torvo
