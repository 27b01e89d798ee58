// The ColorButton control: a button showing a colour, with a 20-colour palette pop-up and a custom colour dialog.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "colorbutton/detail/ColorAccessible.h"
#include "platform/automation/Dispatch.h"
#include "platform/container/UserControl.h"
#include "platform/controls/PictureBox.h"
#include "platform/core/Liveness.h"
#include "platform/core/Types.h"
#include "platform/draw/Color.h"

namespace qm::colorbutton {

using platform::OLE_COLOR;
using platform::RECT;

// The class name under which form files store the control.
constexpr const char* ColorButtonClassName = "ColorButton";
// Miscellaneous status bits: those of the calendar plus acts-like-button, so a form may make it its default
// or cancel button.
constexpr int32_t ColorButtonMiscStatus = 0x21191;
// The one event, raised after the user chose a colour; it has no arguments.
constexpr int32_t ClickEventId = 1;
constexpr const char* ClickDescription =
    "Occurs when the user presses and then releases a mouse button over an object.";
// Dispatch id of SelectedColor.
constexpr platform::DISPID SelectedColorDispId = 1;
// The stored property's key and its default (white).
constexpr const char* SelectedColorKey = "SelectedColor";
constexpr OLE_COLOR DefaultSelectedColor = 0x00FFFFFF;

// One entry of the pop-up: a swatch (1 to 20) or the "Other..." button (21); rectangles in pop-up pixels.
struct PaletteEntry {
  OLE_COLOR Color = 0;  // the swatch colour; 0 for "Other..."
  RECT Frame;           // the cell that is hit-tested and edged
  RECT Swatch;          // the colour area inside the edge; for "Other..." the area of its text
};

constexpr int16_t SwatchCount = 20;
constexpr int16_t OtherIndex = 21;  // HotIndex of the "Other..." button
constexpr int32_t PopupWidthPixels = 94;
constexpr int32_t PopupHeightPixels = 141;

// How a colour is read out: the name of the palette colour it shows ("red", "sky blue"), otherwise its RGB value
// ("RGB 18, 52, 86"); system colours as the colour they show.
std::string ColorName(OLE_COLOR color);

class ColorButton : public platform::UserControl {
 public:
  static std::shared_ptr<ColorButton> Create();
  ~ColorButton() override;

  std::string ClassName() const override { return ColorButtonClassName; }
  platform::IDispatch& Dispatch() override { return dispatch_; }

  // The colour shown and chosen: 0x00BBGGRR or a system colour, stored unchanged. Every set notifies
  // "SelectedColor" and repaints the face, also when the value is unchanged.
  OLE_COLOR SelectedColor() const { return selectedColor_; }
  void SetSelectedColor(OLE_COLOR New_SelectedColor);

  // Life cycle and notifications of the container.
  void Initialize() override;
  void InitProperties() override;
  void ReadProperties(platform::PropertyStore& store) override;
  void WriteProperties(platform::PropertyStore& store) override;
  void Resize() override;
  void Terminate() override;
  void Paint() override;
  void MouseDown(int16_t button, int16_t shift, float x, float y) override;
  void MouseUp(int16_t button, int16_t shift, float x, float y) override;
  void Click() override;
  // Space opens and closes the palette; while it is open, arrows, Home and End move a drawn hot entry (the first
  // shows the selected colour's), Return or Space then chooses it, Escape closes (PaletteKeys.cpp).
  void KeyDown(int16_t& keyCode, int16_t shift) override;
  // Escape and Return belong to the open palette, not to the form's cancel and default buttons.
  bool WantsKey(int16_t keyCode) override;
  void GotFocus() override;
  void LostFocus() override;

  // Paints the whole face: swatch, separator and arrow (one pixel right and down when Pressed), the 3-D
  // edge, and the focus rectangle while the control has the focus in a finished program.
  void DrawButton(bool Pressed);

  // The pop-up: its picture box (a tool window on the desktop, coordinates in pixels), its entries 1 to 21,
  // and the entry the pointer entered last (0 none, 1 to 20 a swatch, 21 "Other...").
  platform::PictureBox& picPopup() const { return *popup_; }
  bool PopupOpen() const { return popup_ && popup_->Visible(); }
  const PaletteEntry& Palette(int16_t index) const { return palette_[static_cast<size_t>(index)]; }
  int16_t HotIndex() const { return hotIndex_; }

  // Fills the palette's colours and rectangles and sizes the pop-up (94 x 141 pixels, set in twips).
  void InitPalette();
  // Places the pop-up below the button (above it when there is no room), shows it, captures the mouse and
  // switches off the first sibling whose "Cancel" is true.
  void OpenPopup();
  // Releases the capture, hides the pop-up, repaints the face and gives back the sibling's "Cancel".
  void ClosePopup();
  // The modal colour dialog, starting from SelectedColor with 16 white custom colours; true with the
  // chosen colour in `colour` after OK, false (colour untouched) after a cancel.
  bool ChooseCustomColor(OLE_COLOR& colour);
  // Picks palette entry 1..21 of the open pop-up as the pointer's release over it does ("Other..." opens the
  // colour dialog, as a press on it does).
  void ChooseEntry(int16_t index);
  // Whether the hot entry is drawn for the keyboard in this opening of the pop-up.
  bool KeyHot() const { return keyHot_; }

 protected:
  ColorButton();

 private:
  void BuildDispatch();
  void CreatePopup();
  void PlacePopup();
  void SwitchOffSiblingCancel();
  void RestoreSiblingCancel();
  void PaintPopup();
  void FillSwatch(int16_t index);
  void RestoreEntry(int16_t index);
  void HighlightEntry(int16_t index);
  void PopupMouseMove(float x, float y);
  void PopupMouseUp(int16_t button, float x, float y);
  void PopupMouseDown();
  void ChooseOther();
  void RaiseClick();
  // The palette's keys (PaletteKeys.cpp).
  int16_t EntryOfSelectedColor() const;
  bool WantsPaletteKey(int16_t keyCode) const;
  bool PaletteKeyDown(int16_t keyCode, int16_t shift);
  void MarkKeyHot(int16_t index);
  void ToggleOtherMark();
  void UnmarkOther();
  void ChooseHot();
  // Until Terminate; after a call that may end the control, ask a witness of `life_` instead.
  bool Alive() const { return life_.Alive(); }

  OLE_COLOR selectedColor_ = DefaultSelectedColor;
  std::array<PaletteEntry, OtherIndex + 1> palette_{};  // entries 1 to 21; 0 unused
  int16_t hotIndex_ = 0;
  bool keyHot_ = false;       // the hot entry is drawn, moved by keys in this opening
  bool otherMarked_ = false;  // the focus rectangle on "Other..." is drawn
  // The sibling whose "Cancel" this opening of the pop-up switched off; forgotten once given back.
  std::weak_ptr<platform::IDispatch> cancelControl_;
  // What assistive technologies read; declared before the pop-up, so that they outlive its window.
  detail::ButtonAccessible buttonAccessible_{*this};
  detail::PaletteAccessible paletteAccessible_{*this};
  std::unique_ptr<platform::PictureBox> popup_;
  platform::DispatchTable dispatch_;
  platform::Liveness life_;  // ended by Terminate
};

// Registers "ColorButton" with the control registry so that form files can create it.
void RegisterColorButtonClass();

}  // namespace qm::colorbutton
