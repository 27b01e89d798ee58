// The ColorButton's public interface, stored property, life cycle and the handlers of its notifications.
#include "colorbutton/ColorButton.h"

#include "platform/container/ControlRegistry.h"
#include "platform/core/Messages.h"
#include "platform/core/Window.h"

namespace qm::colorbutton {

using platform::Variant;

std::shared_ptr<ColorButton> ColorButton::Create() { return std::shared_ptr<ColorButton>(new ColorButton()); }

ColorButton::ColorButton() { BuildDispatch(); }

ColorButton::~ColorButton() = default;

void ColorButton::BuildDispatch() {
  dispatch_.Add({"SelectedColor", SelectedColorDispId, platform::InvokeKind::PropertyGet, 0,
                 [this](std::vector<Variant>&) { return Variant(selectedColor_); }});
  dispatch_.Add(
      {"SelectedColor", SelectedColorDispId, platform::InvokeKind::PropertyPut, 0, [this](std::vector<Variant>& args) {
         SetSelectedColor(static_cast<OLE_COLOR>(args.back().ToInt32()));
         return Variant();
       }});
}

void ColorButton::SetSelectedColor(OLE_COLOR New_SelectedColor) {
  selectedColor_ = New_SelectedColor;
  if (!HasSite() || !Alive()) return;
  // The container's handler of the notification may remove the control.
  const platform::Liveness::Witness alive = life_.Watch();
  Site().NotifyPropertyChanged(SelectedColorKey);
  if (alive) DrawButton(false);
}

void ColorButton::Initialize() {
  CreatePopup();
  InitPalette();
  platform::SetAccessibleProvider(hWnd(), &buttonAccessible_);
  platform::SetAccessibleProvider(popup_->hWnd(), &paletteAccessible_);
}

void ColorButton::InitProperties() { selectedColor_ = DefaultSelectedColor; }

void ColorButton::ReadProperties(platform::PropertyStore& store) {
  Variant stored = store.ReadStoredProperty(SelectedColorKey, Variant(DefaultSelectedColor));
  selectedColor_ = static_cast<OLE_COLOR>(stored.ToInt32());
}

void ColorButton::WriteProperties(platform::PropertyStore& store) {
  store.WriteStoredProperty(SelectedColorKey, Variant(selectedColor_), Variant(DefaultSelectedColor));
}

void ColorButton::Resize() {
  // The face is laid out on the control's size: a picture kept from another size would be out of place.
  DrawButton(false);
}

void ColorButton::Terminate() {
  if (!life_.Alive()) return;
  // The site's window may outlive the control: it no longer reads through this object.
  if (platform::GetAccessibleProvider(hWnd()) == &buttonAccessible_) platform::SetAccessibleProvider(hWnd(), nullptr);
  if (PopupOpen()) {
    // The control goes while its pop-up is open: the pointer and the sibling's "Cancel" are given back.
    if (platform::GetCapture() == popup_->hWnd()) platform::ReleaseCapture();
    popup_->SetVisible(false);
    RestoreSiblingCancel();
  }
  life_.End();
  popup_.reset();
}

void ColorButton::Paint() { DrawButton(false); }

void ColorButton::MouseDown(int16_t, int16_t, float, float) { DrawButton(true); }

void ColorButton::MouseUp(int16_t, int16_t, float, float) { DrawButton(false); }

void ColorButton::Click() {
  if (PopupOpen()) ClosePopup();
  else OpenPopup();
}

bool ColorButton::WantsKey(int16_t keyCode) { return WantsPaletteKey(keyCode); }

void ColorButton::KeyDown(int16_t& keyCode, int16_t shift) {
  if (keyCode == platform::VK_ESCAPE && PopupOpen()) {
    ClosePopup();
    return;
  }
  if (PaletteKeyDown(keyCode, shift)) return;
  if (keyCode == platform::VK_SPACE && shift == 0) Click();
}

void ColorButton::GotFocus() { DrawButton(false); }

void ColorButton::LostFocus() {
  const platform::Liveness::Witness alive = life_.Watch();
  if (PopupOpen()) ClosePopup();
  if (alive) DrawButton(false);
}

void ColorButton::RaiseClick() {
  std::vector<Variant> none;
  Site().FireEvent(ClickEventId, none);
}

void RegisterColorButtonClass() {
  platform::RegisterControlClass(ColorButtonClassName, [] { return ColorButton::Create(); });
}

}  // namespace qm::colorbutton
