// The drop-down list to assistive technologies: a named list of the combo box's entries.
#include <algorithm>

#include "platform/controls/ComboBox.h"
#include "platform/controls/detail/ComboList.h"
#include "platform/core/Window.h"
#include "platform/draw/TextRenderer.h"

namespace qm::platform::detail {

AccessibleNode ComboList::Describe() const {
  return AccessibleNode{AccessRole::List, ToUtf8(owner_.AccessibleName()), {}, 0, {}, -1};
}

int32_t ComboList::PartCount() const { return owner_.ListCount(); }

AccessibleNode ComboList::DescribePart(int32_t part) const {
  AccessibleNode node{AccessRole::ListItem, ToUtf8(owner_.List(part)), {}, AccessSelectable, {"click"}, -1};
  if (part == owner_.ListIndex()) node.states |= AccessSelected | AccessFocused;
  if (part < topIndex_ || part >= topIndex_ + VisibleRows()) node.states |= AccessHidden;
  return node;
}

RECT ComboList::PartRect(int32_t part) const {
  if (part < topIndex_ || part >= topIndex_ + VisibleRows()) return {};
  RECT area;
  GetClientRect(hwnd_, &area);
  if (HasScrollBar()) area.right = std::max(area.left, area.right - ScrollBarWidth);
  const int32_t top = (part - topIndex_) * owner_.ItemHeight();
  return RECT{area.left, top, area.right, top + owner_.ItemHeight()};
}

// Clicking an entry of the open list chooses it, as a release on it does.
bool ComboList::DoAction(int32_t part, int32_t action) {
  if (action != 0 || !open_ || part < 0 || part >= owner_.ListCount()) return false;
  owner_.ChooseEntry(part);
  return true;
}

}  // namespace qm::platform::detail
