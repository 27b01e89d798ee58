// The frame: an etched rectangle under its caption; children are placed in twips of the frame.
#include "platform/controls/Frame.h"

#include "platform/core/Screen.h"
#include "platform/core/Window.h"
#include "platform/draw/DeviceContext.h"
#include "platform/draw/TextRenderer.h"

namespace qm::platform {

namespace {
// Paints a caption set into the top edge of an etched border, and passes messages other than
// WM_PAINT to Control. Paint works from back to front: background, border lines, a gap cleared for
// the caption, then the text, so a changed order would let the lines cross the letters.
constexpr const char* ClassName = "Frame";
}

Frame::Frame(HWND parent, const std::u16string& caption) : CaptionedControl(parent, ClassName, caption) {}

AccessibleNode Frame::Describe() const { return AccessibleNode{AccessRole::Panel, ToUtf8(Caption()), {}, 0, {}, -1}; }

void Frame::Paint(HDC hdc) {
  DeviceContext* dc = GetDC(hdc);
  if (!dc) return;
  RECT r;
  GetClientRect(hWnd(), &r);
  int32_t dpi = GetScreen().dpi;
  std::string utf8 = ToUtf8(Caption());
  TextMetrics m = MeasureText(CaptionFont(), dpi, utf8);
  FillPixels(*dc, 0, 0, r.right, r.bottom, ResolveColor(SystemColor::ButtonFace));
  // The top edge runs through the middle of the caption: a text height of 16 puts it at row 8.
  int32_t top = m.height / 2;
  const uint32_t shadow = ResolveColor(SystemColor::ButtonShadow), light = ResolveColor(SystemColor::Highlight3D);
  // Etched: a shadow line with a highlight line one pixel right and below it.
  FillPixels(*dc, 0, top, r.right - 1, top + 1, shadow);
  FillPixels(*dc, 1, top + 1, r.right, top + 2, light);
  FillPixels(*dc, 0, top, 1, r.bottom - 1, shadow);
  FillPixels(*dc, 1, top + 1, 2, r.bottom, light);
  // For a client area 100 wide and 60 high, the shadow takes row 58 and column 98, the highlight
  // row 59 and column 99, so the border ends exactly at the client edge.
  FillPixels(*dc, 0, r.bottom - 2, r.right - 1, r.bottom - 1, shadow);
  FillPixels(*dc, 0, r.bottom - 1, r.right, r.bottom, light);
  FillPixels(*dc, r.right - 2, top, r.right - 1, r.bottom - 1, shadow);
  FillPixels(*dc, r.right - 1, top, r.right, r.bottom, light);
  if (!Caption().empty()) {
    // Clears the border 2 pixels to either side of the text: a width of 40 covers 8 to 48, and the
    // gap 6 to 50.
    FillPixels(*dc, 6, 0, 10 + m.width, m.height, ResolveColor(SystemColor::ButtonFace));
    const CairoPtr cr = CreateCairo(*dc);
    DrawText(cr.get(), CaptionFont(), dpi, utf8, 8, 0, ResolveColor(SystemColor::ButtonText));
  }
}

LRESULT Frame::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT) {
    Paint(static_cast<HDC>(wParam));
    return 0;
  }
  return Control::WndProc(msg, wParam, lParam);
}

}  // namespace qm::platform
