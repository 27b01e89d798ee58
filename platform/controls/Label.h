// The label: text in a font and colour, on one line or wrapped, plain or marked up, transparent or filled.
#pragma once
#include <functional>
#include <string>

#include "platform/controls/Control.h"
#include "platform/controls/detail/ClickTracker.h"
#include "platform/draw/Color.h"
#include "platform/draw/Font.h"
#include "platform/draw/TextRenderer.h"

namespace qm::platform {

enum class Alignment { Left = 0, Right = 1, Center = 2 };

class Label : public Control {
 public:
  explicit Label(HWND parent, const std::u16string& caption = u"");
  // Readers hear a status line's changes as they happen (a status bar); a plain label is read when reached.
  void SetStatusLine(bool on) { statusLine_ = on; }

  const std::u16string& Caption() const { return caption_; }
  AccessibleNode Describe() const override;  // a label named by its caption's text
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
  // Long text breaks into lines between words to fit the width (within a word that is wider than the label), and
  // lines sit as the alignment says. Text that the label's height cannot hold ends its last line in an ellipsis.
  void SetWordWrap(bool wrap);
  // The caption is Pango markup (<b>, <i>, <u>, <span foreground="..." size="...">, &amp; and the like): what a
  // program passes on from its user to show formatted. A caption that does not parse as markup is shown as the
  // plain text it is, tags and all.
  void SetUseMarkup(bool markup);
  // The label reads right to left (a right-to-left user interface): paragraphs without letters of either
  // direction run right to left, and a wrapped caption's alignment counts Right as where each paragraph starts.
  void SetRightToLeft(bool rightToLeft);
  // The caption as the label lays it out at its present size: its width, lines, and whether text was left out.
  TextMetrics CaptionLayout() const;

  // Notifications, in twips of the label: button 1 left; click after a left press and release on it.
  std::function<void(int16_t button, int16_t shift, float x, float y)> onMouseMove;
  std::function<void()> onClick;

 protected:
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint(HDC hdc);
  // The caption's style and its left edge in a client area `width` x `height` pixels.
  TextStyle StyleFor(int32_t width, int32_t height, int32_t dpi, int32_t& x) const;
  std::u16string caption_;
  OLE_COLOR foreColor_ = SystemColor::ButtonText;
  OLE_COLOR backColor_ = SystemColor::ButtonFace;
  bool transparent_ = false;
  bool wordWrap_ = false;
  bool markup_ = false;
  bool rightToLeft_ = false;
  Alignment alignment_ = Alignment::Left;
  FontPtr font_;
  detail::ClickTracker clicks_;
  bool statusLine_ = false;
};

}  // namespace qm::platform
