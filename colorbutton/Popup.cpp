// The palette pop-up's window: its set-up, placement at the screen's edges, opening, closing, the pick on
// release, "Other..." on a press, and the sibling's "Cancel" switched off while it is open.
#include "colorbutton/ColorButton.h"

#include "platform/automation/Dispatch.h"
#include "platform/core/Error.h"
#include "platform/core/Numbers.h"
#include "platform/core/Scoped.h"
#include "platform/core/Screen.h"
#include "platform/core/Window.h"

namespace qm::colorbutton {

using platform::Variant;

namespace {
constexpr const char* CancelProperty = "Cancel";
}

void ColorButton::CreatePopup() {
  // Both surfaces keep their picture (AutoRedraw): the site's surface does, and so does the picture box's.
  popup_ = std::make_unique<platform::PictureBox>(hWnd(), 0);
  popup_->SetName("picPopup");
  const platform::HWND window = popup_->hWnd();
  platform::SetWindowLongA(window, platform::GWL_EXSTYLE, platform::WS_EX_TOOLWINDOW);
  platform::SetParent(window, 0);
  platform::DrawingSurface& surface = popup_->Surface();
  surface.SetScaleMode(platform::ScaleMode::Pixels);
  surface.SetForeColor(platform::SystemColor::WindowText);
  // A picture box's own back colour is the button face; the gaps between the swatches show it.
  surface.SetBackColor(platform::SystemColor::ButtonFace);
  popup_->onMouseMove = [this](int16_t, int16_t, float x, float y) { PopupMouseMove(x, y); };
  popup_->onMouseDown = [this](int16_t, int16_t, float, float) { PopupMouseDown(); };
  popup_->onMouseUp = [this](int16_t button, int16_t, float x, float y) { PopupMouseUp(button, x, y); };
}

void ColorButton::PlacePopup() {
  platform::RECT b;
  platform::GetWindowRect(hWnd(), &b);
  const platform::ScreenMetrics& screen = platform::GetScreen();
  const double tx = screen.TwipsPerPixelX(), ty = screen.TwipsPerPixelY();
  const double popupWidth = popup_->Width(), popupHeight = popup_->Height();  // twips
  const double screenWidth = screen.WidthTwips(), screenHeight = screen.HeightTwips();
  // Sizes in pixels are the single-precision quotients of their twips, as reading them in pixels gives.
  const double h = Single(popupHeight / ty), w = Single(popupWidth / tx);
  const double sh = Single(screenHeight / ty), sw = Single(screenWidth / tx);

  // Below the button when it fits (also exactly), else above it; the top is not clamped.
  const double top = b.bottom + h > sh ? (b.top - h) * ty : b.bottom * ty;
  double left = 0;
  if (w < b.right - b.left) {
    left = sw < b.right ? screenWidth - popupWidth : b.right * tx - popupWidth;
    if (left < 0) left = 0;
  } else {
    left = b.left < 0 ? 0 : b.left * tx;
    if (popupWidth + left > screenWidth) left = screenWidth - popupWidth;
  }
  popup_->SetTop(static_cast<float>(RoundHalfEvenValue(top)));
  popup_->SetLeft(static_cast<float>(RoundHalfEvenValue(left)));
}

void ColorButton::OpenPopup() {
  if (!Alive()) return;
  const platform::Liveness::Witness alive = life_.Watch();
  PlacePopup();
  keyHot_ = false;
  otherMarked_ = false;  // the pop-up is painted afresh
  popup_->SetVisible(true);
  platform::BringWindowToTop(popup_->hWnd());
  PaintPopup();
  platform::PumpMessages();
  if (!alive) return;
  DrawButton(false);
  platform::SetCapture(popup_->hWnd());
  SwitchOffSiblingCancel();
}

void ColorButton::ClosePopup() {
  if (!Alive()) return;
  const platform::Liveness::Witness alive = life_.Watch();
  if (platform::GetCapture() == popup_->hWnd()) platform::ReleaseCapture();
  popup_->SetVisible(false);
  platform::PumpMessages();
  if (!alive) return;
  DrawButton(false);
  RestoreSiblingCancel();
}

void ColorButton::SwitchOffSiblingCancel() {
  // Errors are ignored throughout: most siblings have no "Cancel" at all.
  int32_t count = 0;
  try {
    count = Site().SiblingCount();
  } catch (const Error&) {
    return;
  }
  for (int32_t i = 0; i < count; ++i) {
    std::shared_ptr<platform::IDispatch> sibling;
    bool isCancel = false;
    try {
      sibling = Site().Sibling(i);
      isCancel = sibling && platform::GetProperty(*sibling, CancelProperty).ToBool();
    } catch (const Error&) {
      continue;
    }
    if (!isCancel) continue;
    try {
      platform::PutProperty(*sibling, CancelProperty, Variant::Boolean(false));
      cancelControl_ = sibling;
    } catch (const Error&) {
      // Nothing was switched off, so there is nothing to give back on closing.
    }
    return;
  }
}

void ColorButton::RestoreSiblingCancel() {
  // Only what this opening switched off is given back, and only once: a later opening that finds no cancel
  // button leaves whatever the program has set since alone.
  std::shared_ptr<platform::IDispatch> sibling = cancelControl_.lock();
  cancelControl_.reset();
  if (sibling) platform::PutProperty(*sibling, CancelProperty, Variant::Boolean(true));
}

void ColorButton::PopupMouseUp(int16_t button, float x, float y) {
  if (!Alive()) return;
  const platform::Liveness::Witness alive = life_.Watch();
  platform::RECT client;
  platform::GetClientRect(popup_->hWnd(), &client);
  const bool inside = platform::PtInRect(&client, platform::POINT{RoundToInt32(x), RoundToInt32(y)});
  // Closed in every case: a failing handler must not leave the pop-up holding the pointer either.
  const auto close = OnScopeExit([this, alive] {
    if (alive) ClosePopup();
  });
  if (button == 1 && hotIndex_ >= 1 && hotIndex_ <= SwatchCount && inside) {
    selectedColor_ = Palette(hotIndex_).Color;
    RaiseClick();
  }
}

void ColorButton::PopupMouseDown() {
  if (hotIndex_ == OtherIndex) ChooseOther();
}

void ColorButton::ChooseOther() {
  if (!Alive()) return;
  const platform::Liveness::Witness alive = life_.Watch();
  ClosePopup();
  OLE_COLOR colour = 0;
  if (!alive || !ChooseCustomColor(colour) || !alive) return;
  selectedColor_ = colour;
  DrawButton(false);
  RaiseClick();
}

}  // namespace qm::colorbutton
