#include "console/line_editor.hpp"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "support/screen_expect.hpp"

namespace torvo {
namespace {

using Outcome = LineEditor::Outcome;

// A step of a case: typed characters, or one extended key.
using Step = std::variant<std::string, ExtendedKey>;

struct Case {
    const char* name;
    std::vector<Step> steps;
    std::string text;
    std::size_t position;
    bool insertOn = false;
};

Outcome apply(LineEditor& editor, const std::vector<Step>& steps) {
    Outcome last = Outcome::Editing;
    for (const Step& step : steps) {
        if (const auto* characters = std::get_if<std::string>(&step)) {
            for (char character : *characters) last = editor.press(Key::of(static_cast<std::uint8_t>(character)));
        } else {
            last = editor.press(Key::of(std::get<ExtendedKey>(step)));
        }
    }
    return last;
}

const std::string kBackspace(1, static_cast<char>(Key::kBackspace));
const std::string kTab(1, static_cast<char>(Key::kTab));
const std::string kEscape(1, static_cast<char>(Key::kEscape));

TEST(LineEditor, Keys) {
    using enum ExtendedKey;
    // clang-format off
    const Case cases[] = {
        {"typing appends", {"abc"}, "abc", 3},
        {"a character replaces with insert off", {"abc", Left, Left, "X"}, "aXc", 2},
        {"insert moves the rest right", {"abc", Left, Left, Insert, "X"}, "aXbc", 2, true},
        {"Ins twice is off again", {"abc", Home, Insert, Insert, "X"}, "Xbc", 1},
        {"Left turns insert off", {"abc", Insert, Left, "X"}, "abX", 3},
        {"Home and End turn insert off", {"abc", Insert, Home, End}, "abc", 3},
        {"Backspace deletes before the position", {"abc", kBackspace}, "ab", 2},
        {"Backspace at the start deletes the first character", {"abc", Home, kBackspace}, "bc", 0},
        {"Backspace on an empty line", {kBackspace}, "", 0},
        {"Del deletes at the position", {"abc", Home, Delete}, "bc", 0},
        {"Del at the end does nothing", {"abc", Delete}, "abc", 3},
        {"Right inside moves", {"abc", Home, Right}, "abc", 1},
        {"Right at the end adds a blank", {"ab", Right}, "ab ", 3},
        {"Left at the start stays", {"ab", Home, Left}, "ab", 0},
        {"Ctrl+Left to the start of the word", {"foo bar", CtrlLeft}, "foo bar", 4},
        {"Ctrl+Left twice", {"foo bar", CtrlLeft, CtrlLeft}, "foo bar", 0},
        {"Ctrl+Left over blanks and punctuation", {"foo, bar  ", CtrlLeft}, "foo, bar  ", 5},
        {"Ctrl+Right to the next word", {"foo bar", Home, CtrlRight}, "foo bar", 4},
        {"Ctrl+Right past the last word", {"foo bar", Home, CtrlRight, CtrlRight}, "foo bar", 7},
        {"letters outside A-Z are not word characters", {"a\x84" "b", Home, CtrlRight}, "a\x84" "b", 2},
        {"Ctrl+End deletes to the end", {"abcdef", Home, Right, Right, CtrlEnd}, "ab", 2},
        {"Ctrl+End turns insert off", {"abc", Insert, CtrlEnd}, "abc", 3},
        {"Esc deletes everything", {"abc", Insert, kEscape}, "", 0},
        {"Tab to the next multiple of 8", {"ab", kTab}, "ab      ", 8},
        {"Tab from a multiple of 8 moves 8", {kTab}, "        ", 8},
        {"Tab replaces with insert off", {"abcdefghij", Home, kTab}, "        ij", 8},
        {"Tab inserts with insert on", {"ab", Home, Insert, kTab}, "        ab", 8, true},
        {"control characters are ignored", {"a\x01\x02" "b"}, "ab", 2},
        {"function keys change nothing", {"ab", F1, PageUp}, "ab", 2},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen screen;
        LineEditor editor(screen);
        apply(editor, c.steps);
        EXPECT_EQ(editor.text(), c.text);
        EXPECT_EQ(editor.position(), c.position);
        EXPECT_EQ(editor.insertOn(), c.insertOn);
    }
}

// Ctrl with a letter arrives as its control code. Those the key table
// names act (Ctrl+C Break, Ctrl+H Backspace, Ctrl+I Tab, Ctrl+M Enter,
// Ctrl+[ Esc); every other one leaves the line as it is, without a beep.
TEST(LineEditor, OtherControlCodesChangeNothing) {
    for (int code = 1; code < 32; ++code) {
        if (code == Key::kCtrlC || code == Key::kBackspace || code == Key::kTab || code == Key::kEnter ||
            code == Key::kEscape) {
            continue;
        }
        SCOPED_TRACE(code);
        Screen screen;
        LineEditor editor(screen);
        apply(editor, {"abc", ExtendedKey::Left, ExtendedKey::Insert});
        EXPECT_EQ(editor.press(Key::of(static_cast<std::uint8_t>(code))), Outcome::Editing);
        EXPECT_EQ(editor.text(), "abc");
        EXPECT_EQ(editor.position(), 2u);
        EXPECT_TRUE(editor.insertOn());
    }
}

TEST(LineEditor, EnterAndBreakEndTheLine) {
    Screen screen;
    LineEditor editor(screen);
    EXPECT_EQ(editor.press(Key::of(Key::kEnter)), Outcome::Finished);
    EXPECT_EQ(editor.press(Key::of(Key::kCtrlC)), Outcome::Break);
    EXPECT_EQ(editor.press(Key::of(ExtendedKey::Break)), Outcome::Break);
}

TEST(LineEditor, BeepingKeys) {
    Screen screen;
    LineEditor editor(screen);
    EXPECT_EQ(editor.press(Key::of(ExtendedKey::Up)), Outcome::Refused);
    EXPECT_EQ(editor.press(Key::of(ExtendedKey::Down)), Outcome::Refused);
    EXPECT_EQ(editor.press(Key::of(ExtendedKey::Alt)), Outcome::Refused);
}

TEST(LineEditor, FullLineRefusesOnlyWhatWouldLengthenIt) {
    Screen screen;
    LineEditor editor(screen);
    apply(editor, {std::string(255, 'a')});
    ASSERT_EQ(editor.text().size(), 255u);
    EXPECT_EQ(editor.press(Key::of('x')), Outcome::Refused);
    EXPECT_EQ(editor.press(Key::of(ExtendedKey::Right)), Outcome::Refused);
    EXPECT_EQ(editor.press(Key::of(Key::kTab)), Outcome::Refused);
    EXPECT_EQ(editor.text(), std::string(255, 'a'));

    // Over an existing character with insert off, a character still replaces.
    editor.press(Key::of(ExtendedKey::Home));
    EXPECT_EQ(editor.press(Key::of('y')), Outcome::Editing);
    EXPECT_EQ(editor.text(), "y" + std::string(254, 'a'));
    // With insert on it would lengthen the line.
    editor.press(Key::of(ExtendedKey::Insert));
    EXPECT_EQ(editor.press(Key::of('z')), Outcome::Refused);
    // Backspace still deletes.
    EXPECT_EQ(editor.press(Key::of(Key::kBackspace)), Outcome::Editing);
    EXPECT_EQ(editor.text().size(), 254u);
}

TEST(LineEditor, EchoBlanksWhatAShorterTextLeftBehind) {
    Screen screen;
    screen.moveCursor(5, 10);
    LineEditor editor(screen);
    apply(editor, {"abcdef"});
    editor.show(screen);
    apply(editor, {kBackspace, kBackspace, kBackspace});
    editor.show(screen);
    EXPECT_TRUE(testing::textAt(screen, 5, 10, "abc   "));
    EXPECT_EQ(screen.cursorRow(), 5);
    EXPECT_EQ(screen.cursorColumn(), 13);
}

TEST(LineEditor, LongTextOnTheBottomRowScrollsAndTheStartMovesUp) {
    Screen screen;
    screen.moveCursor(24, 75);
    LineEditor editor(screen);
    apply(editor, {"0123456789"});
    editor.show(screen);
    EXPECT_TRUE(testing::textAt(screen, 23, 75, "012345"));
    EXPECT_TRUE(testing::textAt(screen, 24, 1, "6789"));
    EXPECT_EQ(screen.cursorRow(), 24);
    EXPECT_EQ(screen.cursorColumn(), 5);
    // Home goes back to where the text now starts.
    editor.press(Key::of(ExtendedKey::Home));
    editor.show(screen);
    EXPECT_EQ(screen.cursorRow(), 23);
    EXPECT_EQ(screen.cursorColumn(), 75);
}

TEST(LineEditor, FinishGoesBelowTheEditingPosition) {
    Screen screen;
    screen.moveCursor(10, 70);
    LineEditor editor(screen);
    apply(editor, {"0123456789abcdef"});
    editor.show(screen);
    editor.press(Key::of(ExtendedKey::Home));
    editor.show(screen);
    editor.finish(screen);
    // The editing position stood on row 10, so the cursor goes to row 11.
    EXPECT_EQ(screen.cursorRow(), 11);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

// Types the letters one by one and shows the line after each, as the
// console does while a line is edited.
void typeShowing(LineEditor& editor, Screen& screen, const std::string& letters) {
    for (char letter : letters) {
        editor.press(Key::of(static_cast<std::uint8_t>(letter)));
        editor.show(screen);
    }
}

std::string letters(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text.push_back(static_cast<char>('a' + i % 26));
    return text;
}

// A text that ends in column 80 leaves the editing position on the
// line-full position of that row, shown on column 80: nothing moves to the
// next row, and nothing scrolls, until a further character comes. Enter
// then makes one line end.
TEST(LineEditor, TextEndingInColumn80KeepsTheCursorOnItsRow) {
    struct EndCase {
        const char* name;
        int row;
        int column;
        std::size_t typed;
        int cursorRow;
        int cursorColumn;  // 81: the line-full position
        int scrollsTyping;
        int rowAfterEnter;
        int scrollsAfterEnter;
    };
    // clang-format off
    const EndCase cases[] = {
        {"56 letters from column 25 fill the row", 11, 25, 56, 11, 81, 0, 12, 0},
        {"the 57th takes the line end", 11, 25, 57, 12, 2, 0, 13, 0},
        {"a full row 24 does not scroll yet", 24, 30, 51, 24, 81, 0, 24, 1},
        {"the next character scrolls row 24", 24, 30, 52, 24, 2, 1, 24, 2},
        {"a full row 25 stays", 25, 30, 51, 25, 81, 0, 24, 1},
        {"two full rows from column 1", 5, 1, 160, 6, 81, 0, 7, 0},
    };
    // clang-format on
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        Screen screen;
        screen.moveCursor(c.row, c.column);
        LineEditor editor(screen);
        editor.show(screen);
        typeShowing(editor, screen, letters(c.typed));
        EXPECT_EQ(screen.cursorRow(), c.cursorRow);
        EXPECT_EQ(screen.cursorColumn(), c.cursorColumn);
        EXPECT_EQ(screen.scrollCount(), static_cast<std::uint64_t>(c.scrollsTyping));
        editor.finish(screen);
        EXPECT_EQ(screen.cursorRow(), c.rowAfterEnter);
        EXPECT_EQ(screen.cursorColumn(), 1);
        EXPECT_EQ(screen.scrollCount(), static_cast<std::uint64_t>(c.scrollsAfterEnter));
    }
}

// The same holds for a prompt that fills its row: the typing waits on the
// line-full position, and the first character takes the line end.
TEST(LineEditor, PromptEndingInColumn80WaitsOnTheLineFullPosition) {
    Screen screen;
    screen.moveCursor(24, 71);
    screen.writeCharacters("0123456789");
    LineEditor editor(screen);
    editor.show(screen);
    EXPECT_EQ(screen.cursorRow(), 24);
    EXPECT_EQ(screen.cursorColumn(), Screen::kLineFullColumn);
    EXPECT_EQ(screen.scrollCount(), 0u);
    typeShowing(editor, screen, "ab");
    EXPECT_TRUE(testing::textAt(screen, 23, 71, "0123456789"));
    EXPECT_TRUE(testing::textAt(screen, 24, 1, "ab"));
    EXPECT_EQ(screen.scrollCount(), 1u);
    // Back at the start, the editing position is on the first character.
    editor.press(Key::of(ExtendedKey::Home));
    editor.show(screen);
    EXPECT_EQ(screen.cursorRow(), 24);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

// Row 25 never scrolls: a line typed there goes on at the bottom of rows
// 1-24, and each echo writes every character once, where it stands.
TEST(LineEditor, LineWrappedFromRow25GoesOnAtRow24) {
    Screen screen;
    screen.moveCursor(25, 75);
    LineEditor editor(screen);
    editor.show(screen);
    typeShowing(editor, screen, "0123456789");
    EXPECT_TRUE(testing::textAt(screen, 25, 75, "012345"));
    EXPECT_TRUE(testing::textAt(screen, 24, 1, "6789"));
    EXPECT_TRUE(testing::blankFrom(screen, 24, 5));
    EXPECT_TRUE(testing::blankFrom(screen, 23)) << testing::dump(screen);
    EXPECT_EQ(screen.scrollCount(), 1u);
    EXPECT_EQ(screen.cursorRow(), 24);
    EXPECT_EQ(screen.cursorColumn(), 5);

    // A third row scrolls the second up and leaves the first on row 25.
    typeShowing(editor, screen, letters(80));
    EXPECT_TRUE(testing::textAt(screen, 25, 75, "012345"));
    EXPECT_TRUE(testing::textAt(screen, 23, 1, "6789" + letters(76)));
    EXPECT_TRUE(testing::textAt(screen, 24, 1, letters(80).substr(76)));
    EXPECT_TRUE(testing::blankFrom(screen, 22)) << testing::dump(screen);

    // Deleting back to one row leaves blanks where the rest stood.
    for (int i = 0; i < 84; ++i) editor.press(Key::of(Key::kBackspace));
    editor.show(screen);
    EXPECT_TRUE(testing::textAt(screen, 25, 75, "012345"));
    EXPECT_TRUE(testing::blankFrom(screen, 23));
    EXPECT_TRUE(testing::blankFrom(screen, 24));
    EXPECT_EQ(screen.cursorRow(), 25);
    EXPECT_EQ(screen.cursorColumn(), 81);
    editor.press(Key::of(ExtendedKey::Home));
    editor.show(screen);
    editor.finish(screen);
    EXPECT_EQ(screen.cursorRow(), 24);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

}  // namespace
}  // namespace torvo
