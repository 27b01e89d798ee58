// The tab strip: a row of captioned tabs above a raised panel, one tab selected; pages go on the panel.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/controls/Control.h"
#include "platform/draw/Font.h"

namespace qm::platform {

class TabStrip : public Control {
 public:
  explicit TabStrip(HWND parent);

  // Appends a tab; the first one added is selected.
  void AddTab(const std::u16string& caption);
  int32_t TabCount() const { return static_cast<int32_t>(tabs_.size()); }
  // The caption of tab 0..TabCount()-1; "" outside.
  std::u16string TabCaption(int32_t index) const;
  // The selected tab, -1 while there is none. Selecting another (0..TabCount()-1, else error 380)
  // raises onChange, whether the user or the code selected it.
  int32_t SelectedIndex() const { return selected_; }
  void SetSelectedIndex(int32_t index);

  const FontPtr& GetFont() const { return font_; }
  void SetFont(FontPtr font);

  // Height of the row of tabs in pixels (from the font).
  int32_t TabRowHeight() const;
  // A tab's place in the strip's pixels (the selected one stands out by 2 pixels); empty outside.
  RECT TabRect(int32_t index) const;

  std::function<void()> onChange;

  // A page tab list whose parts are its tabs, the selected one selected; a tab's action 0 selects it.
  AccessibleNode Describe() const override;
  int32_t PartCount() const override { return TabCount(); }
  AccessibleNode DescribePart(int32_t part) const override;
  RECT PartRect(int32_t part) const override { return TabRect(part); }
  bool DoAction(int32_t part, int32_t action) override;

 protected:
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  int32_t TabAt(POINT client) const;
  void Paint(HDC hdc);
  void PaintTab(HDC hdc, int32_t index);

  std::vector<std::u16string> tabs_;
  int32_t selected_ = -1;
  FontPtr font_;
};

}  // namespace qm::platform
