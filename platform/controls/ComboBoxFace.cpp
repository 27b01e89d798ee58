// Painting the combo box's face: a sunken field with the current entry and a drop button at its right.
#include <algorithm>

#include "platform/controls/ComboBox.h"
#include "platform/controls/detail/ComboList.h"
#include "platform/controls/detail/ComboPaint.h"
#include "platform/core/Window.h"
#include "platform/draw/DeviceContext.h"
#include "platform/draw/Gdi.h"

namespace qm::platform {

namespace {
constexpr int32_t EdgeWidth = 2;
constexpr int32_t DropButtonWidth = 16;
}  // namespace

void ComboBox::PaintFace(HDC hdc) {
  DeviceContext* dc = GetDC(hdc);
  if (!dc) return;
  RECT outer;
  GetWindowRect(hWnd(), &outer);
  const int32_t w = outer.Width(), h = outer.Height();
  const RECT inner{EdgeWidth, EdgeWidth, w - EdgeWidth, h - EdgeWidth};
  const int32_t buttonWidth = std::clamp(std::min(DropButtonWidth, h - 2 * EdgeWidth), 0, std::max(0, inner.Width()));
  RECT button{inner.right - buttonWidth, inner.top, inner.right, inner.bottom};
  const RECT field{inner.left, inner.top, button.left, inner.bottom};

  detail::FillRect(*dc, inner, ResolveColor(SystemColor::Window));
  // The field shows the focus as a selected entry does, except while the list is open over it.
  const bool focused = GetFocus() == hWnd() && !list_->IsOpen();
  const RECT textCell{field.left + 1, field.top + 1, field.right - 1, field.bottom - 1};
  const OLE_COLOR textColor = !Enabled() ? detail::GreyTextColor
                              : focused  ? detail::SelectionTextColor
                                         : SystemColor::WindowText;
  detail::PaintTextCell(*dc, *font_, Text(), textCell,
                        ResolveColor(focused ? detail::SelectionBackColor : SystemColor::Window),
                        ResolveColor(textColor));

  detail::FillRect(*dc, button, ResolveColor(SystemColor::ButtonFace));
  DrawEdge(hdc, &button, list_->IsOpen() ? BDR_SUNKENOUTER : EDGE_RAISED, BF_RECT);
  detail::PaintDropArrow(*dc, button, ResolveColor(Enabled() ? SystemColor::ButtonText : detail::GreyTextColor));
  RECT edge{0, 0, w, h};
  DrawEdge(hdc, &edge, EDGE_SUNKEN, BF_RECT);
}

}  // namespace qm::platform
