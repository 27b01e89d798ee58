// The label: a line of text in a font and colour, with a transparent or filled background.
#pragma once
#include <functional>
#include <string>

#include "platform/controls/Control.h"
#include "platform/controls/detail/ClickTracker.h"
#include "platform/draw/Color.h"
#include "platform/draw/Font.h"

namespace qm::platform {

enum class Alignment { Left = 0, Right = 1, Center = 2 };

class Label : public Control {
 public:
  explicit Label(HWND parent, const std::u16string& caption = u"");

  const std::u16string& Caption() const { return caption_; }
  void SetCaption(const std::u16string& text);
  OLE_COLOR ForeColor() const { return foreColor_; }
  void SetForeColor(OLE_COLOR c);
  OLE_COLOR BackColor() const { return backColor_; }
  void SetBackColor(OLE_COLOR c);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool t);
  const FontPtr& GetFont() const { return font_; }
  void SetFont(FontPtr font);
  void SetAlignment(Alignment a);
  // Long text breaks into lines at spaces to fit the width.
  void SetWordWrap(bool wrap);

  // Notifications, in twips of the label: button 1 left; click after a left press and release on it.
  std::function<void(int16_t button, int16_t shift, float x, float y)> onMouseMove;
  std::function<void()> onClick;

 protected:
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint(HDC hdc);
  std::u16string caption_;
  OLE_COLOR foreColor_ = SystemColor::ButtonText;
  OLE_COLOR backColor_ = SystemColor::ButtonFace;
  bool transparent_ = false;
  bool wordWrap_ = false;
  Alignment alignment_ = Alignment::Left;
  FontPtr font_;
  detail::ClickTracker clicks_;
};

}  // namespace qm::platform
