// The page's text mirror follows the screen: what the game writes is said
// once, rows that scroll move and are not said again, the line being typed
// into changes unsaid, and bars and logos are never said.

#include "hosts/web/text_mirror.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace torvo {
namespace {

// Each change as one line: "scrolled 2", "said 10 text", "quiet 11 text".
struct Recorded {
    void scrolled(int rows) { lines.push_back("scrolled " + std::to_string(rows)); }
    void rowChanged(int row, std::string_view text, bool said) {
        lines.push_back((said ? "said " : "quiet ") + std::to_string(row) + " " + std::string(text));
    }
    std::vector<std::string> lines;
};

std::vector<std::string> follow(TextMirror& mirror, const Screen& screen, bool editingLine) {
    Recorded changes;
    mirror.follow(screen, editingLine, changes);
    return changes.lines;
}

void writeAt(Screen& screen, int row, int column, std::string_view text) {
    screen.moveCursor(row, column);
    screen.writeCharacters(text);
}

TEST(TextMirror, WhatTheGameWritesIsSaidOnceAndPicturesNever) {
    TextMirror mirror;
    Screen screen;
    writeAt(screen, 1, 1, std::string(80, '\xDB'));
    writeAt(screen, 3, 5, "\xB1\xB1  \xDF");
    writeAt(screen, 10, 25, "Kysymys?   ");
    EXPECT_EQ(follow(mirror, screen, false),
              (std::vector<std::string> {"quiet 1 " + std::string(80, '\xDB'), "quiet 3     \xB1\xB1  \xDF",
                                         "said 10                         Kysymys?"}));
    EXPECT_EQ(follow(mirror, screen, false), std::vector<std::string> {}) << "the same screen again";
    writeAt(screen, 10, 25, "Vastaus!");
    screen.clear();
    writeAt(screen, 2, 1, "Uusi");
    EXPECT_EQ(follow(mirror, screen, false),
              (std::vector<std::string> {"quiet 1 ", "said 2 Uusi", "quiet 3 ", "quiet 10 "}));
}

TEST(TextMirror, TheLineBeingTypedIntoChangesUnsaid) {
    TextMirror mirror;
    Screen screen;
    writeAt(screen, 10, 1, "Nimi?");
    screen.moveCursor(11, 1);
    EXPECT_EQ(follow(mirror, screen, true), std::vector<std::string> {"said 10 Nimi?"});
    screen.writeCharacters("Vil");
    EXPECT_EQ(follow(mirror, screen, true), std::vector<std::string> {"quiet 11 Vil"});
    // A line that runs on past column 80 types into the next row too.
    screen.writeCharacters(std::string(78, 'x'));
    EXPECT_EQ(follow(mirror, screen, true),
              (std::vector<std::string> {"quiet 11 Vil" + std::string(77, 'x'), "quiet 12 x"}));
    // What the game writes elsewhere meanwhile is said.
    writeAt(screen, 5, 1, "Huomio");
    screen.moveCursor(12, 2);
    EXPECT_EQ(follow(mirror, screen, true), std::vector<std::string> {"said 5 Huomio"});
    // The line ended, the answer written below it is the game's.
    writeAt(screen, 14, 1, "Hei Vil");
    EXPECT_EQ(follow(mirror, screen, false), std::vector<std::string> {"said 14 Hei Vil"});
}

TEST(TextMirror, ScrolledRowsMoveAndOnlyTheRowsThatCameInAreSaid) {
    TextMirror mirror;
    Screen screen;
    for (int row = 1; row <= 24; ++row) writeAt(screen, row, 1, "rivi " + std::to_string(row));
    writeAt(screen, 25, 1, "alarivi");
    EXPECT_EQ(follow(mirror, screen, false).size(), 25u);
    screen.moveCursor(24, 1);
    screen.lineEnd();
    screen.writeCharacters("uusi");
    screen.lineEnd();
    screen.lineEnd();
    EXPECT_EQ(follow(mirror, screen, false), (std::vector<std::string> {"scrolled 3", "said 22 uusi"}));
    // More rows than scroll: every row is new, the last row stays.
    for (int i = 0; i < 30; ++i) screen.lineEnd();
    writeAt(screen, 24, 1, "viimeinen");
    EXPECT_EQ(follow(mirror, screen, false), (std::vector<std::string> {"scrolled 24", "said 24 viimeinen"}));
}

}  // namespace
}  // namespace torvo
