#include "hosts/common/vga/cursor_blink.hpp"

namespace torvo {

void CursorBlink::follow(const Screen& screen, CursorShape shape, TimePoint now) {
    const int column = screen.shownCursorColumn();
    if (shape != CursorShape::Hidden && (shape != shape_ || screen.cursorRow() != row_ || column != column_)) {
        since_ = now;
    }
    shape_ = shape;
    row_ = screen.cursorRow();
    column_ = column;
}

CursorShape CursorBlink::shownShape(TimePoint now) const {
    if (shape_ == CursorShape::Hidden) return CursorShape::Hidden;
    // A moment before the restart (a clock read before the frame came)
    // counts as its first half.
    if (now < since_) return shape_;
    return (now - since_) / kHalfPeriod % 2 == 0 ? shape_ : CursorShape::Hidden;
}

TimePoint CursorBlink::nextToggle(TimePoint now) const {
    if (shape_ == CursorShape::Hidden) return kNoDeadline;
    if (now < since_) return since_ + kHalfPeriod;
    return since_ + ((now - since_) / kHalfPeriod + 1) * kHalfPeriod;
}

}  // namespace torvo
