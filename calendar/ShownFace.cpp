// The calendar's record of what its face showed, and the places a repaint changed.
#include "calendar/detail/ShownFace.h"

namespace qm::calendar::detail {

bool FaceFrame::SameAs(const FaceFrame& o) const {
  return gridLeft == o.gridLeft && gridTop == o.gridTop && cellWidth == o.cellWidth && cellHeight == o.cellHeight &&
         headerHeight == o.headerHeight && width == o.width && height == o.height &&
         twipsPerPixelX == o.twipsPerPixelX && twipsPerPixelY == o.twipsPerPixelY && headerBack == o.headerBack &&
         headerFore == o.headerFore && headerBold == o.headerBold && font && o.font && font->SameAs(*o.font);
}

void ShownFace::Begin(const FaceFrame& frame) {
  whole_ = !known_ || !frame.SameAs(frame_);
  changed_.clear();
  if (whole_) {
    // The font object is shared and changes in place: the frame keeps a copy of it as it was.
    frame_ = frame;
    frame_.font = frame.font ? frame.font->Clone() : nullptr;
  }
  known_ = true;
}

void ShownFace::Part(size_t index, PartFace face) {
  PartFace& shown = parts_[index];
  if (!whole_ && shown != face) {
    Add(shown.pixels);
    Add(face.pixels);
  }
  shown = std::move(face);
}

void ShownFace::FocusMark(const std::optional<platform::RECT>& before, const std::optional<platform::RECT>& after) {
  if (whole_ || before == after) return;
  if (before) Add(*before);
  if (after) Add(*after);
}

void ShownFace::Add(const platform::RECT& rect) {
  if (rect.left >= rect.right || rect.top >= rect.bottom) return;
  for (const platform::RECT& r : changed_)
    if (r == rect) return;
  changed_.push_back(rect);
}

}  // namespace qm::calendar::detail
