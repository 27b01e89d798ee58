// What of a native window must be painted anew before its next present: nothing, a few rectangles, or all of it.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Types.h"

namespace qm::platform {

class DirtyArea {
 public:
  // A rectangle of the window's own pixels (its outer top-left at 0, 0); an empty one adds nothing.
  void Add(const RECT& rect);
  void AddAll() { all_ = true; }
  bool Empty() const { return !all_ && rects_.empty(); }
  bool All() const { return all_; }
  // The rectangles to paint within a window of width x height pixels, none overlapping another: rectangles
  // that overlap or touch are joined into the one around them, and beyond a few the area is the one around all.
  std::vector<RECT> Within(int32_t width, int32_t height) const;

 private:
  bool all_ = false;
  std::vector<RECT> rects_;
};

}  // namespace qm::platform
