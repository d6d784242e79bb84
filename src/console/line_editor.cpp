#include "console/line_editor.hpp"

#include <algorithm>

namespace torvo {

namespace {

bool isWordCharacter(char character) {
    const auto byte = static_cast<unsigned char>(character);
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9');
}

}  // namespace

LineEditor::LineEditor(Screen& screen) {
    // A prompt that ended in column 80 leaves the cursor at the line-full
    // position, where the next character first ends the line (and on the
    // bottom rows scrolls): the typing starts where that character would go.
    if (screen.cursorColumn() == Screen::kLineFullColumn) screen.lineEnd();
    startRow_ = screen.cursorRow();
    startColumn_ = screen.cursorColumn();
}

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
    case ExtendedKey::Alt:
        return Outcome::Refused;
    default:
        return Outcome::Editing;
    }
}

void LineEditor::show(Screen& screen) {
    const std::uint64_t scrollsBefore = screen.scrollCount();
    screen.moveCursor(startRow_, startColumn_);
    screen.writeCharacters(text_);
    if (shownLength_ > text_.size()) screen.writeCharacters(std::string(shownLength_ - text_.size(), ' '));
    startRow_ -= static_cast<int>(screen.scrollCount() - scrollsBefore);
    shownLength_ = std::max(shownLength_, text_.size());
    placeCursor(screen, position_);
}

void LineEditor::placeCursor(Screen& screen, std::size_t position) {
    const int offset = startColumn_ - 1 + static_cast<int>(position);
    int row = startRow_ + offset / Screen::kColumns;
    const int column = offset % Screen::kColumns + 1;
    // An editing position just past a text that fills the bottom row needs
    // a row of its own: the screen scrolls to make one.
    while (row > Screen::kScrollBottom && row > startRow_) {
        screen.moveCursor(Screen::kScrollBottom, 1);
        screen.lineEnd();
        --startRow_;
        --row;
    }
    screen.moveCursor(std::min(row, Screen::kRows), column);
}

void LineEditor::finish(Screen& screen) {
    placeCursor(screen, position_);
    screen.lineEnd();
}

void LineEditor::showBreak(Screen& screen) {
    position_ = text_.size();
    placeCursor(screen, position_);
    screen.writeCharacters("*Break*");
}

}  // namespace torvo
