// The calendar's hidden month/year combo box until the run time has one: a hidden child window with a place and a font.
#pragma once
#include <string>
#include <vector>

#include "platform/controls/Control.h"
#include "platform/draw/Font.h"

namespace qm::calendar::detail {

// Holds what the calendar keeps on its combo box while the drop-down list does not exist yet: the left edge, top
// and width over the header's title (in the control's coordinate mode, as every child's place), the font, and the
// entries. It is never shown.
class MonthYearComboStandIn : public platform::Control {
 public:
  // A hidden child of `parent`.
  explicit MonthYearComboStandIn(platform::HWND parent);

  // The font object of the list; its size in points.
  const platform::FontPtr& GetFont() const { return font_; }
  void SetFont(platform::FontPtr font);
  double FontSize() const { return font_->Size(); }
  void SetFontSize(double points) { font_->SetSize(points); }

  // The entries, top first.
  void Clear() { items_.clear(); }
  void AddItem(const std::u16string& text) { items_.push_back(text); }
  const std::vector<std::u16string>& Items() const { return items_; }

 private:
  platform::FontPtr font_;
  std::vector<std::u16string> items_;
};

}  // namespace qm::calendar::detail
