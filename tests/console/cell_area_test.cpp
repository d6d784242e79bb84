#include "console/cell_area.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace torvo {
namespace {

TEST(CellArea, NothingShownYetIsTheWholeScreen) {
    const Screen screen;
    EXPECT_EQ(changedArea(nullptr, screen), (CellArea {1, 1, Screen::kRows, Screen::kColumns}));
}

// Each case changes a frame and names the area that holds the changes.
TEST(CellArea, TheChangedAreaHoldsEveryChangeAndNoMore) {
    struct Case {
        const char* name;
        void (*change)(Screen&);
        std::optional<CellArea> area;
    };
    // clang-format off
    const Case table[] = {
        {"nothing", [](Screen&) {}, std::nullopt},
        {"the same character again", [](Screen& s) { s.moveCursor(1, 1); s.writeCharacters("T"); }, std::nullopt},
        {"one character", [](Screen& s) { s.moveCursor(5, 10); s.writeCharacters("x"); }, CellArea {5, 10, 5, 10}},
        {"a word at the end of a row", [](Screen& s) { s.moveCursor(3, 77); s.writeCharacters("abcd"); },
         CellArea {3, 77, 3, 80}},
        {"a colour alone",
         [](Screen& s) { s.setForeground(color::kYellow); s.moveCursor(7, 4); s.writeCharacters(" "); },
         CellArea {7, 4, 7, 4}},
        {"the two ends of the last row",
         [](Screen& s) { s.moveCursor(25, 1); s.writeCharacters("a"); s.moveCursor(25, 80); s.writeCharacters("b"); },
         CellArea {25, 1, 25, 80}},
        {"rows apart, the lower one further left",
         [](Screen& s) { s.moveCursor(8, 6); s.writeCharacters("zz"); s.moveCursor(12, 3); s.writeCharacters("y"); },
         CellArea {8, 3, 12, 7}},
        {"a change in the first cell with one far below",
         [](Screen& s) { s.moveCursor(1, 1); s.writeCharacters("U"); s.moveCursor(20, 40); s.writeCharacters("v"); },
         CellArea {1, 1, 20, 40}},
    };
    // clang-format on
    for (const Case& row : table) {
        // The T gives the first cell known content, so that writing T again is no change while
        // writing U is one. The copy starts out equal to it, and only the case's own function
        // makes them differ.
        Screen before;
        before.moveCursor(1, 1);
        before.writeCharacters("T");
        Screen after = before;
        row.change(after);
        EXPECT_EQ(changedArea(&before, after), row.area) << row.name;
    }
}

TEST(CellArea, GrowsToHoldEveryAddedCellInAnyOrder) {
    ChangedArea changed;
    EXPECT_EQ(changed.area(), std::nullopt);
    changed.add(12, 40);
    EXPECT_EQ(changed.area(), (CellArea {12, 40, 12, 40}));
    // Above and to the right, then below and to the left: a host that adds
    // its cells in another order than row by row gets the same rectangle.
    changed.add(3, 70);
    changed.add(20, 2);
    changed.add(10, 10);
    EXPECT_EQ(changed.area(), (CellArea {3, 2, 20, 70}));
}

}  // namespace
}  // namespace torvo
