/*
 * Grows a bounding rectangle one cell at a time; the full-screen comparison feeds each differing
 * cell through the same add.
 */
#include "console/cell_area.hpp"

#include <algorithm>

namespace torvo {

void ChangedArea::add(int row, int column) {
    if (!area_) {
        // The first cell must set all four edges: growing from a zeroed area would pin top and
        // left at 0, outside the 1-based screen.
        area_ = CellArea {row, column, row, column};
        return;
    }
    area_->top = std::min(area_->top, row);
    area_->left = std::min(area_->left, column);
    area_->bottom = std::max(area_->bottom, row);
    area_->right = std::max(area_->right, column);
}

std::optional<CellArea> changedArea(const Screen* shown, const Screen& next) {
    if (shown == nullptr) return CellArea {1, 1, Screen::kRows, Screen::kColumns};
    ChangedArea changed;
    for (int row = 1; row <= Screen::kRows; ++row) {
        for (int column = 1; column <= Screen::kColumns; ++column) {
            if (shown->cell(row, column) != next.cell(row, column)) changed.add(row, column);
        }
    }
    return changed.area();
}

}  // namespace torvo
