// The pop-up's palette: its 20 colours and rectangles, its painting and the highlight that follows the pointer.
#include "colorbutton/ColorButton.h"

#include "platform/core/Accessible.h"
#include "platform/core/Numbers.h"
#include "platform/core/Screen.h"
#include "platform/core/Window.h"
#include "platform/draw/Gdi.h"

namespace qm::colorbutton {

namespace {

using platform::LineMode;

// The swatches row by row, four to a row, as 0x00BBGGRR.
constexpr std::array<OLE_COLOR, SwatchCount> SwatchColors{
    0x00FFFFFF, 0x00000000, 0x00C0C0C0, 0x00808080,  // white, black, light and dark grey
    0x000000FF, 0x00000080, 0x0000FFFF, 0x00008080,  // red, dark red, yellow, olive
    0x0000FF00, 0x00008000, 0x00FFFF00, 0x00808000,  // green, dark green, cyan, teal
    0x00FF0000, 0x00800000, 0x00FF00FF, 0x00800080,  // blue, navy, magenta, purple
    0x00C0DCC0, 0x00F0CAA6, 0x00F0FBFF, 0x00A4A0A0,  // pale green, sky blue, cream, medium grey
};

constexpr std::array<const char*, SwatchCount> SwatchNames{"white",      "black",      "light grey", "dark grey",
                                                           "red",        "dark red",   "yellow",     "olive",
                                                           "green",      "dark green", "cyan",       "teal",
                                                           "blue",       "navy",       "magenta",    "purple",
                                                           "pale green", "sky blue",   "cream",      "medium grey"};

constexpr int32_t Pitch = 22;  // pixels from one cell to the next, across and down
constexpr RECT OtherFrame{4, 116, 68, 137};
constexpr RECT OtherText{8, 120, 64, 134};
constexpr const char* OtherCaption = "Other...";

}  // namespace

std::string ColorName(OLE_COLOR color) {
  const uint32_t shown = platform::ResolveColor(color);
  for (size_t i = 0; i < SwatchColors.size(); ++i)
    if (SwatchColors[i] == shown) return SwatchNames[i];
  return "RGB " + std::to_string(platform::RedOf(shown)) + ", " + std::to_string(platform::GreenOf(shown)) + ", " +
         std::to_string(platform::BlueOf(shown));
}

void ColorButton::ChooseEntry(int16_t index) {
  if (index < 1 || index > OtherIndex) return;
  const RECT& f = Palette(index).Frame;
  const float x = static_cast<float>(f.left + f.right) / 2, y = static_cast<float>(f.top + f.bottom) / 2;
  PopupMouseMove(x, y);
  if (index == OtherIndex) ChooseOther();
  else PopupMouseUp(1, x, y);
}

void ColorButton::InitPalette() {
  for (int16_t j = 1; j <= SwatchCount; ++j) {
    const int32_t r = (j - 1) / 4, c = (j - 1) % 4;
    PaletteEntry& e = palette_[static_cast<size_t>(j)];
    e.Color = SwatchColors[static_cast<size_t>(j - 1)];
    e.Frame = RECT{4 + Pitch * c, 4 + Pitch * r, 24 + Pitch * c, 24 + Pitch * r};
    e.Swatch = RECT{6 + Pitch * c, 6 + Pitch * r, 22 + Pitch * c, 22 + Pitch * r};
  }
  palette_[OtherIndex] = PaletteEntry{0, OtherFrame, OtherText};
  const platform::ScreenMetrics& screen = platform::GetScreen();
  popup_->SetWidth(PopupWidthPixels * screen.TwipsPerPixelX());
  popup_->SetHeight(PopupHeightPixels * screen.TwipsPerPixelY());
}

void ColorButton::FillSwatch(int16_t index) {
  const RECT& s = Palette(index).Swatch;
  popup_->Surface().Line(static_cast<float>(s.left), static_cast<float>(s.top), static_cast<float>(s.right - 1),
                         static_cast<float>(s.bottom - 1), Palette(index).Color, LineMode::FilledBox);
}

void ColorButton::PaintPopup() {
  platform::HDC hdc = popup_->Surface().hDC();
  RECT client;
  platform::GetClientRect(popup_->hWnd(), &client);
  platform::DrawEdge(hdc, &client, platform::EDGE_RAISED, platform::BF_RECT);
  for (int16_t j = 1; j <= SwatchCount; ++j) {
    RECT frame = Palette(j).Frame;
    platform::DrawEdge(hdc, &frame, platform::EDGE_SUNKEN, platform::BF_RECT);
    FillSwatch(j);
  }
  RECT otherFrame = Palette(OtherIndex).Frame;
  platform::DrawEdge(hdc, &otherFrame, platform::EDGE_RAISED, platform::BF_RECT);
  RECT otherText = Palette(OtherIndex).Swatch;
  platform::DrawTextA(hdc, OtherCaption, 8, &otherText, platform::DT_CENTER);
  platform::InvalidateRect(popup_->hWnd());
}

void ColorButton::RestoreEntry(int16_t index) {
  RECT frame = Palette(index).Frame;
  platform::DrawEdge(popup_->Surface().hDC(), &frame, platform::EDGE_SUNKEN, platform::BF_RECT);
  FillSwatch(index);
}

void ColorButton::HighlightEntry(int16_t index) {
  const RECT& f = Palette(index).Frame;
  platform::DrawingSurface& s = popup_->Surface();
  // Black, white and black rings from the cell's edge inwards; the innermost covers the swatch's outer ring.
  constexpr std::array<OLE_COLOR, 3> rings{0x00000000, 0x00FFFFFF, 0x00000000};
  for (int32_t i = 0; i < 3; ++i) {
    s.Line(static_cast<float>(f.left + i), static_cast<float>(f.top + i), static_cast<float>(f.right - 1 - i),
           static_cast<float>(f.bottom - 1 - i), rings[static_cast<size_t>(i)], LineMode::Box);
  }
}

void ColorButton::PopupMouseMove(float x, float y) {
  const platform::POINT point{RoundToInt32(x), RoundToInt32(y)};
  int16_t found = 0;
  for (int16_t j = 1; j <= OtherIndex && found == 0; ++j)
    if (platform::PtInRect(&Palette(j).Frame, point)) found = j;
  // Over a gap, the margin or outside the pop-up the last entry stays highlighted.
  if (found == 0 || found == hotIndex_) return;
  UnmarkOther();
  if (hotIndex_ >= 1 && hotIndex_ <= SwatchCount) RestoreEntry(hotIndex_);
  if (found <= SwatchCount) HighlightEntry(found);
  hotIndex_ = found;
  // The pointer's entry is no choice of the keys: Space closes and Return waits, as before any key.
  keyHot_ = false;
  platform::InvalidateRect(popup_->hWnd());
  platform::NotifyAccessibleChange(popup_->hWnd());
}

}  // namespace qm::colorbutton
