// The frame: an etched border with a caption at its top left, holding other controls.
#pragma once
#include <string>

#include "platform/controls/detail/CaptionedControl.h"
#include "platform/draw/Font.h"

namespace qm::platform {

class Frame : public detail::CaptionedControl {
 public:
  explicit Frame(HWND parent, const std::u16string& caption = u"");
  AccessibleNode Describe() const override;  // a panel named by its caption

 protected:
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint(HDC hdc);
};

}  // namespace qm::platform
