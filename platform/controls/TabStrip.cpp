// The tab strip: tab geometry from the captions, painting in the 3-D scheme, selection by click and arrow keys.
#include "platform/controls/TabStrip.h"

#include <algorithm>

#include "platform/core/Error.h"
#include "platform/core/Screen.h"
#include "platform/core/Window.h"
#include "platform/draw/DeviceContext.h"
#include "platform/draw/Gdi.h"
#include "platform/draw/TextRenderer.h"

namespace qm::platform {

namespace {
// Lays out a row of tabs above a raised panel and keeps one of them selected. TabRect works out
// the geometry from the captions and the font each time it is asked, and both painting and hit
// testing use it, so what is drawn and what is clicked agree. Clicks, arrow keys and a reader's
// action go through SetSelectedIndex, which repaints and then raises onChange.
constexpr const char* ClassName = "TabStrip";
constexpr int32_t FirstTabLeft = 2;    // pixels from the strip's left to the first tab
constexpr int32_t CaptionPadding = 6;  // pixels each side of a caption
constexpr int32_t MinTabWidth = 42;
constexpr int32_t StandOut = 2;   // how far the selected tab grows on each side and upwards
constexpr int32_t PanelEdge = 2;  // the panel's raised edge
}  // namespace

TabStrip::TabStrip(HWND parent) : Control((EnsureClass(ClassName), parent), ClassName, 0), font_(Font::Create()) {
  SetTabIndex(0);
}

// The first tab becomes the selected one without onChange, so an owner that fills the strip gets
// no notification from it.
void TabStrip::AddTab(const std::u16string& caption) {
  tabs_.push_back(caption);
  if (selected_ < 0) selected_ = 0;
  InvalidateRect(hWnd());
}

// The strip is named by its selected tab; with none selected TabCaption gives an empty name.
AccessibleNode TabStrip::Describe() const {
  return AccessibleNode{AccessRole::PageTabList, ToUtf8(TabCaption(selected_)), {}, AccessFocusable, {}, -1};
}

AccessibleNode TabStrip::DescribePart(int32_t part) const {
  AccessibleNode node{AccessRole::PageTab, ToUtf8(TabCaption(part)), {}, AccessSelectable, {"click"}, -1};
  if (part == selected_) node.states |= AccessSelected | AccessFocused;
  return node;
}

// The range is checked here first, so a bad part from a reader returns false and never reaches the
// throw in SetSelectedIndex.
bool TabStrip::DoAction(int32_t part, int32_t action) {
  if (part < 0 || part >= TabCount() || action != 0 || !IsWindowEnabled(hWnd())) return false;
  SetSelectedIndex(part);
  return true;
}

std::u16string TabStrip::TabCaption(int32_t index) const {
  return index >= 0 && index < TabCount() ? tabs_[static_cast<size_t>(index)] : std::u16string();
}

// Selecting the current tab again does nothing, so a handler that sets the same index from within
// onChange does not loop. selected_ changes before the call, so the handler reads the new tab.
void TabStrip::SetSelectedIndex(int32_t index) {
  if (index < 0 || index >= TabCount()) throw Error(ErrorNumber::InvalidPropertyValue, "Invalid property value");
  if (index == selected_) return;
  selected_ = index;
  InvalidateRect(hWnd());
  if (onChange) onChange();
}

// A null font keeps the present one, since measuring and painting use *font_ without a test.
void TabStrip::SetFont(FontPtr font) {
  if (font) font_ = std::move(font);
  InvalidateRect(hWnd());
}

// "Ag" has both a tall letter and one that hangs below the line, so the row height does not depend
// on the captions. A text height of 13 gives 21.
int32_t TabStrip::TabRowHeight() const { return MeasureText(*font_, GetScreen().dpi, "Ag").height + 8; }

// Captions 20 and 50 wide give tabs of max(42, 32) = 42 and 62, so unselected they run from 2 to
// 44 and from 44 to 106. If the second is selected it grows to 42 to 108. The loop has no end test
// of its own: the check on index guarantees that it returns.
RECT TabStrip::TabRect(int32_t index) const {
  if (index < 0 || index >= TabCount()) return {};
  const int32_t dpi = GetScreen().dpi;
  int32_t left = FirstTabLeft;
  for (int32_t i = 0;; ++i) {
    int32_t width = std::max(MinTabWidth, MeasureText(*font_, dpi, ToUtf8(tabs_[static_cast<size_t>(i)])).width +
                                              2 * CaptionPadding);
    if (i == index) {
      RECT r{left, StandOut, left + width, TabRowHeight()};
      // One extra pixel at the bottom takes the selected tab over the first row of the panel's
      // edge.
      if (i == selected_) r = RECT{r.left - StandOut, 0, r.right + StandOut, r.bottom + 1};
      return r;
    }
    left += width;
  }
}

int32_t TabStrip::TabAt(POINT client) const {
  // The selected tab overlaps its neighbours, so it is asked first.
  RECT selected = TabRect(selected_);
  // With nothing selected TabRect gives an empty rectangle, which contains no point, so the search
  // goes on to the loop.
  if (PtInRect(&selected, client)) return selected_;
  for (int32_t i = 0; i < TabCount(); ++i) {
    RECT r = TabRect(i);
    if (PtInRect(&r, client)) return i;
  }
  return -1;
}

// Needs a valid index and a device context that exists; Paint has tested the context before it
// calls this. No line is drawn along the bottom, where the tab meets the panel.
void TabStrip::PaintTab(HDC hdc, int32_t index) {
  DeviceContext* dc = GetDC(hdc);
  const RECT r = TabRect(index);
  const uint32_t face = ResolveColor(SystemColor::ButtonFace), light = ResolveColor(SystemColor::Highlight3D);
  const uint32_t shadow = ResolveColor(SystemColor::ButtonShadow), dark = 0x000000;
  FillPixels(*dc, r.left, r.top, r.right, r.bottom, face);
  FillPixels(*dc, r.left, r.top + 2, r.left + 1, r.bottom, light);         // left side
  FillPixels(*dc, r.left + 1, r.top + 1, r.left + 2, r.top + 2, light);    // rounded corner
  FillPixels(*dc, r.left + 2, r.top, r.right - 2, r.top + 1, light);       // top
  FillPixels(*dc, r.right - 2, r.top + 1, r.right - 1, r.bottom, shadow);  // right side, inner
  FillPixels(*dc, r.right - 1, r.top + 2, r.right, r.bottom, dark);        // right side, outer
  const int32_t dpi = GetScreen().dpi;
  const std::string caption = ToUtf8(tabs_[static_cast<size_t>(index)]);
  const TextMetrics m = MeasureText(*font_, dpi, caption);
  const int32_t x = (r.left + r.right - m.width) / 2;
  // Measured from the row height and not from r.bottom, which differs for the selected tab. With a
  // row of 21 and text of 13, an unselected caption lies at (2 + 21 - 13) / 2 = 5 and the selected
  // one at 4, so it rises with its tab.
  const int32_t y = (r.top + TabRowHeight() - m.height) / 2;
  const CairoPtr cr = CreateCairo(*dc);
  DrawText(cr.get(), *font_, dpi, caption, x, y, ResolveColor(SystemColor::ButtonText));
  if (index == selected_ && GetFocus() == hWnd()) {
    RECT focus{x - 2, y - 1, x + m.width + 2, y + m.height + 1};
    DrawFocusRect(hdc, &focus);
  }
}

// The order matters: background, panel, unselected tabs, then the selected tab over the neighbours
// it overlaps, and last the gap in the panel's edge.
void TabStrip::Paint(HDC hdc) {
  DeviceContext* dc = GetDC(hdc);
  if (!dc) return;
  RECT client;
  GetClientRect(hWnd(), &client);
  const uint32_t face = ResolveColor(SystemColor::ButtonFace);
  // Cairo must finish its pending drawing before pixels are changed directly, and is told of the
  // change by the mark_dirty at the end.
  cairo_surface_flush(dc->image);
  FillPixels(*dc, 0, 0, client.right, client.bottom, face);
  RECT panel{0, TabRowHeight(), client.right, client.bottom};
  DrawEdge(hdc, &panel, EDGE_RAISED, BF_RECT);
  cairo_surface_flush(dc->image);
  for (int32_t i = 0; i < TabCount(); ++i)
    if (i != selected_) PaintTab(hdc, i);
  if (selected_ >= 0) {
    PaintTab(hdc, selected_);
    // The selected tab opens into the panel: the panel's top edge is taken away under it.
    RECT r = TabRect(selected_);
    // For a selected tab from 42 to 108 this clears 43 to 106, which leaves its light left line
    // and both lines on its right standing.
    FillPixels(*dc, r.left + 1, panel.top, r.right - 2, panel.top + PanelEdge, face);
  }
  cairo_surface_mark_dirty(dc->image);
}

LRESULT TabStrip::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: Paint(static_cast<HDC>(wParam)); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      int32_t index = TabAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      // A press beside the tabs leaves the focus where it was.
      if (index < 0) return 0;
      ::qm::platform::SetFocus(hWnd());
      SetSelectedIndex(index);
      return 0;
    }
    case WM_KEYDOWN:
      // The tests keep the index in range, so the keys stop at the first and last tab and
      // SetSelectedIndex cannot throw from here.
      if (wParam == VK_LEFT && selected_ > 0) SetSelectedIndex(selected_ - 1);
      if (wParam == VK_RIGHT && selected_ + 1 < TabCount()) SetSelectedIndex(selected_ + 1);
      return 0;
    case WM_SETFOCUS:
    // The focus rectangle on the selected tab depends on the focus, so it is painted anew.
    case WM_KILLFOCUS: InvalidateRect(hWnd()); return 0;
    default: return Control::WndProc(msg, wParam, lParam);
  }
}

}  // namespace qm::platform
