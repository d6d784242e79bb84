#pragma once

// Which part of the screen changed from one frame to the next, as the hosts
// that redraw a rectangle at a time need it (the VGA picture, the Windows
// console): the smallest rectangle of cells that holds every changed cell.

#include <optional>

#include "console/screen.hpp"

namespace torvo {

// A rectangle of cells, rows top to bottom and columns left to right
// (1-based, inclusive).
struct CellArea {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;

    friend bool operator==(const CellArea&, const CellArea&) = default;
};

// The rectangle around the cells added to it, grown cell by cell by a host
// that decides for itself which of its cells changed.
class ChangedArea {
public:
    void add(int row, int column);
    // Nothing while no cell was added.
    const std::optional<CellArea>& area() const { return area_; }

private:
    std::optional<CellArea> area_;
};

// The smallest rectangle that holds every cell in which next differs from
// shown (the whole screen when nothing is shown yet), or nothing when they
// are alike.
std::optional<CellArea> changedArea(const Screen* shown, const Screen& next);

}  // namespace torvo
