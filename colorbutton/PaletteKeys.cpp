// The open palette by keyboard: arrows, Home and End move a drawn hot entry (the first arrow shows the selected
// colour's entry), Return or Space chooses it.
#include "colorbutton/ColorButton.h"

#include <algorithm>

#include "platform/core/Accessible.h"
#include "platform/core/Messages.h"
#include "platform/core/Window.h"
#include "platform/draw/Gdi.h"

namespace qm::colorbutton {

namespace {

constexpr int16_t Columns = 4;

// The entry an arrow, Home or End leads to from `from` (1..21); 0 for a key that moves nothing. Left and Right
// walk the entries in reading order, Up and Down by a row; "Other..." lies below the first column.
int16_t EntryAfterKey(int16_t from, int16_t keyCode) {
  switch (keyCode) {
    case platform::VK_HOME: return 1;
    case platform::VK_END: return OtherIndex;
    case platform::VK_LEFT: return from > 1 ? static_cast<int16_t>(from - 1) : from;
    case platform::VK_RIGHT: return from < OtherIndex ? static_cast<int16_t>(from + 1) : from;
    case platform::VK_UP:
      if (from == OtherIndex) return static_cast<int16_t>(SwatchCount - Columns + 1);
      return from > Columns ? static_cast<int16_t>(from - Columns) : from;
    case platform::VK_DOWN: return from + Columns <= SwatchCount ? static_cast<int16_t>(from + Columns) : OtherIndex;
    default: return 0;
  }
}

bool IsMoveKey(int16_t keyCode) { return EntryAfterKey(1, keyCode) != 0; }

}  // namespace

int16_t ColorButton::EntryOfSelectedColor() const {
  const uint32_t shown = platform::ResolveColor(selectedColor_);
  for (int16_t j = 1; j <= SwatchCount; ++j)
    if (Palette(j).Color == shown) return j;
  return 1;
}

bool ColorButton::WantsPaletteKey(int16_t keyCode) const {
  return PopupOpen() && (keyCode == platform::VK_ESCAPE || keyCode == platform::VK_RETURN || IsMoveKey(keyCode));
}

// True when the open palette took the key.
bool ColorButton::PaletteKeyDown(int16_t keyCode, int16_t shift) {
  if (!PopupOpen() || shift != 0) return false;
  if (const int16_t to = EntryAfterKey(std::max<int16_t>(hotIndex_, 1), keyCode)) {
    // The first arrow shows where the palette stands, the selected colour's entry; Home and End go at once.
    const bool jumps = keyCode == platform::VK_HOME || keyCode == platform::VK_END;
    MarkKeyHot(keyHot_ || jumps ? to : EntryOfSelectedColor());
    return true;
  }
  // Without an entry drawn for the keys, Space closes the palette as it opened it and Return does nothing.
  if (keyCode == platform::VK_RETURN && !keyHot_) return true;
  if ((keyCode != platform::VK_RETURN && keyCode != platform::VK_SPACE) || !keyHot_) return false;
  ChooseHot();
  return true;
}

// The hot entry drawn for the keyboard: a swatch with the pointer's rings, "Other..." with a focus rectangle.
void ColorButton::MarkKeyHot(int16_t index) {
  if (keyHot_ && index == hotIndex_) return;
  UnmarkOther();
  if (hotIndex_ >= 1 && hotIndex_ <= SwatchCount) RestoreEntry(hotIndex_);
  hotIndex_ = index;
  keyHot_ = true;
  if (index <= SwatchCount) {
    HighlightEntry(index);
  } else {
    ToggleOtherMark();
  }
  platform::InvalidateRect(popup_->hWnd());
  platform::NotifyAccessibleChange(popup_->hWnd());
}

void ColorButton::ToggleOtherMark() {
  RECT mark = Palette(OtherIndex).Frame;
  mark = RECT{mark.left + 3, mark.top + 3, mark.right - 3, mark.bottom - 3};
  platform::DrawFocusRect(popup_->Surface().hDC(), &mark);
  otherMarked_ = !otherMarked_;
}

void ColorButton::UnmarkOther() {
  if (otherMarked_) ToggleOtherMark();
}

void ColorButton::ChooseHot() {
  if (hotIndex_ == OtherIndex) {
    ChooseOther();
    return;
  }
  if (hotIndex_ < 1 || hotIndex_ > SwatchCount) return;
  const platform::Liveness::Witness alive = life_.Watch();
  selectedColor_ = Palette(hotIndex_).Color;
  RaiseClick();
  if (alive) ClosePopup();
}

}  // namespace qm::colorbutton
