// A form shown in a toolkit's widget: its natural layout, its fit to the widget's size, the focus chain.
#include "platform/backend/embedded/EmbeddedForm.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/backend/desktop/WindowRules.h"
#include "platform/container/FormHost.h"
#include "platform/controls/Form.h"
#include "platform/core/Messages.h"
#include "platform/core/Screen.h"
#include "platform/core/Window.h"

namespace qm::platform {

EmbeddedForm::EmbeddedForm(FormHost& host) : host_(host), hwnd_(host.HostWindow()) {
  for (const auto& site : host_.Controls()) {
    places_.push_back(Place{site->Left(), site->Top(), site->Width(), site->Height()});
    naturalWidth_ = std::max(naturalWidth_, double{site->Left()} + site->Width());
    naturalHeight_ = std::max(naturalHeight_, double{site->Top()} + site->Height());
  }
  natural_ = BoundsInPixels();
  // The least size is what the controls' own rules keep when scaled to nothing; then back to the natural one.
  Scale(0, 0, 0);
  minimum_ = BoundsInPixels();
  Scale(1, naturalWidth_, naturalHeight_);
}

PixelSize EmbeddedForm::BoundsInPixels() const {
  const ScreenMetrics& screen = GetScreen();
  double right = 0, bottom = 0;
  for (const auto& site : host_.Controls()) {
    right = std::max(right, double{site->Left()} + site->Width());
    bottom = std::max(bottom, double{site->Top()} + site->Height());
  }
  return PixelSize{static_cast<int32_t>(std::ceil(right / screen.TwipsPerPixelX())),
                   static_cast<int32_t>(std::ceil(bottom / screen.TwipsPerPixelY()))};
}

// Every control at its natural place and size times `factor` (the width first: a control whose width follows
// its height, as the calendar's does, ends with its own shape), then all of them moved by the one offset that
// centres them in width x height twips, in whole pixels.
void EmbeddedForm::Scale(double factor, double width, double height) {
  const auto& sites = host_.Controls();
  double left = std::numeric_limits<double>::max(), top = left, right = 0, bottom = 0;
  for (size_t i = 0; i < sites.size() && i < places_.size(); ++i) {
    const Place& p = places_[i];
    sites[i]->SetPosition(static_cast<float>(p.left * factor), static_cast<float>(p.top * factor));
    sites[i]->SetWidth(static_cast<float>(p.width * factor));
    sites[i]->SetHeight(static_cast<float>(p.height * factor));
    left = std::min(left, double{sites[i]->Left()});
    top = std::min(top, double{sites[i]->Top()});
    right = std::max(right, double{sites[i]->Left()} + sites[i]->Width());
    bottom = std::max(bottom, double{sites[i]->Top()} + sites[i]->Height());
  }
  if (sites.empty()) return;
  const ScreenMetrics& screen = GetScreen();
  const double tx = screen.TwipsPerPixelX(), ty = screen.TwipsPerPixelY();
  const double dx = std::max(0.0, std::floor((width - (right - left)) / 2 / tx)) * tx;
  const double dy = std::max(0.0, std::floor((height - (bottom - top)) / 2 / ty)) * ty;
  if (dx == 0 && dy == 0) return;
  for (size_t i = 0; i < sites.size() && i < places_.size(); ++i)
    sites[i]->SetPosition(static_cast<float>(sites[i]->Left() + dx), static_cast<float>(sites[i]->Top() + dy));
}

void EmbeddedForm::Fit(PixelSize size) {
  const ScreenMetrics& screen = GetScreen();
  const double width = size.width * double{screen.TwipsPerPixelX()};
  const double height = size.height * double{screen.TwipsPerPixelY()};
  double factor = 1;
  if (naturalWidth_ > 0 && naturalHeight_ > 0) factor = std::min(width / naturalWidth_, height / naturalHeight_);
  Scale(std::max(0.0, factor), width, height);
  RECT r;
  const HWND form = Hwnd();
  if (GetWindowRect(form, &r) && (r.Width() != size.width || r.Height() != size.height))
    MoveWindow(form, r.left, r.top, size.width, size.height);
}

std::vector<RECT> EmbeddedForm::ControlPlaces() const {
  std::vector<RECT> places;
  if (!IsWindow(hwnd_)) return places;
  RECT form;
  GetWindowRect(hwnd_, &form);
  for (HWND child : GetChildren(hwnd_)) {
    RECT r;
    if (IsWindowVisible(child) && GetWindowRect(child, &r))
      places.push_back(RECT{r.left - form.left, r.top - form.top, r.right - form.left, r.bottom - form.top});
  }
  return places;
}

bool EmbeddedForm::PopupHasFocus() const {
  const HWND top = GetTopLevel(GetFocus());
  return top && top != hwnd_ && IsWindowVisible(top) && IsPopupWindow(top);
}

bool EmbeddedForm::TabStaysInside(bool backwards) const {
  if (PopupHasFocus()) return true;
  const std::vector<HWND> stops = host_.GetForm().TabStops();
  if (stops.size() < 2) return false;
  const HWND edge = backwards ? stops.front() : stops.back();
  const HWND focus = GetFocus();
  return focus != edge && std::find(stops.begin(), stops.end(), focus) != stops.end();
}

void EmbeddedForm::FocusEntered(Entry entry) {
  const std::vector<HWND> stops = host_.GetForm().TabStops();
  const HWND focus = GetFocus();
  const bool inside = std::find(stops.begin(), stops.end(), focus) != stops.end();
  if (stops.empty()) return;
  if (entry == Entry::Forward) SetFocus(stops.front());
  else if (entry == Entry::Backward) SetFocus(stops.back());
  else if (!inside) SetFocus(stops.front());
}

bool EmbeddedForm::WantsKey(int16_t keyCode) const {
  if (PopupHasFocus()) return true;
  const HWND focus = GetFocus();
  if (!focus || GetTopLevel(focus) != hwnd_) return false;
  // The control with the focus or the one it belongs to (a calendar's picture, the calendar) uses the key.
  for (HWND h = focus; h && h != hwnd_; h = GetParent(h))
    if (SendMessageA(h, WM_GETDLGCODE, static_cast<WPARAM>(keyCode), 0) & DLGC_WANTALLKEYS) return true;
  return false;
}

void FollowToolkitWindow(HWND topLevel, POINT origin) {
  RECT r;
  if (!IsWindow(topLevel) || !GetWindowRect(topLevel, &r)) return;
  if (r.left != origin.x || r.top != origin.y) MoveWindow(topLevel, origin.x, origin.y, r.Width(), r.Height());
}

}  // namespace qm::platform
