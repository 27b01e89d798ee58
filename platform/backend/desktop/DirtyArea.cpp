// Joining invalidated rectangles of a native window into the few it paints and copies.
#include "platform/backend/desktop/DirtyArea.h"

#include <algorithm>

namespace qm::platform {

namespace {

// More rectangles than this cost more in paints and copies than the area around them saves.
constexpr size_t MostRects = 8;

bool IsEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

bool OverlapOrTouch(const RECT& a, const RECT& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

RECT Around(const RECT& a, const RECT& b) {
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

}  // namespace

void DirtyArea::Add(const RECT& rect) {
  if (all_ || IsEmpty(rect)) return;
  RECT joined = rect;
  // A join can reach further rectangles, so the search starts over after each one.
  for (bool again = true; again;) {
    again = false;
    for (auto it = rects_.begin(); it != rects_.end(); ++it) {
      if (!OverlapOrTouch(*it, joined)) continue;
      joined = Around(*it, joined);
      rects_.erase(it);
      again = true;
      break;
    }
  }
  rects_.push_back(joined);
  if (rects_.size() > MostRects) {
    RECT all = rects_.front();
    for (const RECT& r : rects_) all = Around(all, r);
    rects_.assign(1, all);
  }
}

std::vector<RECT> DirtyArea::Within(int32_t width, int32_t height) const {
  const RECT whole{0, 0, std::max(0, width), std::max(0, height)};
  if (all_) return IsEmpty(whole) ? std::vector<RECT>{} : std::vector<RECT>{whole};
  std::vector<RECT> within;
  for (const RECT& r : rects_) {
    RECT c{std::max(r.left, whole.left), std::max(r.top, whole.top), std::min(r.right, whole.right),
           std::min(r.bottom, whole.bottom)};
    if (!IsEmpty(c)) within.push_back(c);
  }
  return within;
}

}  // namespace qm::platform
