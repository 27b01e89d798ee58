// The colour dialog's layout and behaviour, and ChooseColorA, which shows it modally for a record.
#include "platform/controls/ColorDialog.h"

#include <algorithm>
#include <vector>

#include "platform/core/Screen.h"
#include "platform/core/Window.h"
#include "platform/draw/Color.h"
#include "platform/draw/Gdi.h"

namespace qm::platform {

namespace {

// Layout in pixels: the left part holds the grids and the buttons, the right part defines colours.
constexpr int32_t Margin = 8;
// Exactly eight swatch columns of CellWidth: 8 * 24 = 192.
constexpr int32_t LeftWidth = 192;
constexpr int32_t RightLeft = 216;
constexpr int32_t RightWidth = 144;
constexpr int32_t CellWidth = 24, CellHeight = 20;
// 8 + 192 + 8 = 208 pixels closed, against 216 + 144 + 8 = 368 opened. The right part starts
// beyond the closed width, so it lies outside the collapsed dialog.
constexpr int32_t CollapsedWidth = Margin + LeftWidth + Margin;
constexpr int32_t FullWidth = RightLeft + RightWidth + Margin;
constexpr int32_t DialogHeight = 280;
constexpr int32_t ButtonHeight = 24;
constexpr uint32_t White = 0xFFFFFF;

// Fills the table row by row, eight entries each, in the order the grid shows them: rows 0 to 4
// are shades of the hues, row 5 runs from black to white.
std::array<uint32_t, BasicColorCount> MakeBasicColors() {
  // Eight hues at full strength (red, orange, yellow, green, cyan, blue, violet, magenta) as red, green, blue.
  constexpr uint8_t hues[8][3] = {{255, 0, 0},   {255, 128, 0}, {255, 255, 0}, {0, 255, 0},
                                  {0, 255, 255}, {0, 0, 255},   {128, 0, 255}, {255, 0, 255}};
  std::array<uint32_t, BasicColorCount> colors{};
  for (int c = 0; c < 8; ++c) {
    auto shade = [&](int row) {
      uint8_t v[3];
      for (int k = 0; k < 3; ++k) {
        // For orange's green part, h = 128: row 0 gives 128 + 127 / 2 = 191, row 1 gives 128, and
        // row 4 gives 128 * 1 / 4 = 32.
        const int h = hues[c][k];
        // Row 0 is the hue halfway to white; rows 1 to 4 are it at 4/4, 3/4, 2/4 and 1/4 of its strength.
        v[k] = static_cast<uint8_t>(row == 0 ? h + (255 - h) / 2 : h * (5 - row) / 4);
      }
      return RGB(v[0], v[1], v[2]);
    };
    for (int row = 0; row < 5; ++row) colors[static_cast<size_t>(row * 8 + c)] = shade(row);
    // Adding 3 before dividing by 7 rounds to the nearest step: c = 2 gives 513 / 7 = 73, where
    // 510 / 7 would be cut to 72. The ends are exactly 0 and 255.
    const auto grey = static_cast<uint8_t>((255 * c + 3) / 7);
    colors[static_cast<size_t>(40 + c)] = RGB(grey, grey, grey);
  }
  return colors;
}

std::unique_ptr<Label> MakeLabel(HWND parent, const std::u16string& text, int32_t x, int32_t y, int32_t w) {
  auto label = std::make_unique<Label>(parent, text);
  label->Move(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), 14.0f);
  label->SetVisible(true);
  return label;
}

std::unique_ptr<PushButton> MakeButton(HWND parent, const std::u16string& text, int32_t x, int32_t y, int32_t w,
                                       int32_t tabIndex) {
  auto button = std::make_unique<PushButton>(parent, text);
  button->Move(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(ButtonHeight));
  button->SetTabIndex(tabIndex);
  button->SetVisible(true);
  return button;
}

}  // namespace

const std::array<uint32_t, BasicColorCount>& ColorDialog::BasicColors() {
  // Built on the first call and shared by all dialogs afterwards.
  static const std::array<uint32_t, BasicColorCount> colors = MakeBasicColors();
  return colors;
}

ColorDialog::ColorDialog(uint32_t initial, const std::array<uint32_t, CustomColorCount>& customColors, bool fullOpen)
    : color_(ResolveColor(initial)), custom_(customColors), fullOpen_(fullOpen) {
  for (uint32_t& c : custom_) c = ResolveColor(c);
  SetCaption(u"Colour");
  // Set before the parts are built, because they place their controls with pixel numbers. The
  // dialog's own size and position are still given in twips.
  SetWindowScaleMode(hWnd(), ScaleMode::Pixels);
  onPaintBackground = [this](HDC hdc) {
    RECT client;
    GetClientRect(hWnd(), &client);
    DrawEdge(hdc, &client, EDGE_RAISED, BF_RECT);
  };
  BuildLeftPart();
  BuildRightPart();
  // All three parts must exist before the next steps: OpenFull uses the right part and the define
  // button, and SetColor writes to the fields, the preview and the basic grid.
  BuildButtons();
  if (fullOpen_) OpenFull();
  Resize();
  // Comes after Resize because it centres by the window's current size. Without an owner it
  // centres on the screen.
  PlaceOver(0);
  SetColor(color_);
}

ColorDialog::~ColorDialog() = default;

void ColorDialog::BuildLeftPart() {
  const HWND self = hWnd();
  basicLabel_ = MakeLabel(self, u"Basic colours:", Margin, Margin, LeftWidth);
  basic_ = std::make_unique<SwatchGrid>(self, 8, 6, CellWidth, CellHeight);
  basic_->Move(Margin, 24, 8 * CellWidth, 6 * CellHeight);
  for (int32_t i = 0; i < BasicColorCount; ++i) basic_->SetColorAt(i, BasicColors()[static_cast<size_t>(i)]);
  basic_->SetTabIndex(1);
  basic_->SetVisible(true);
  basic_->onPick = [this](int32_t i) { SetColor(BasicColors()[static_cast<size_t>(i)]); };

  customLabel_ = MakeLabel(self, u"Custom colours:", Margin, 152, LeftWidth);
  customGrid_ = std::make_unique<SwatchGrid>(self, 8, 2, CellWidth, CellHeight);
  customGrid_->Move(Margin, 168, 8 * CellWidth, 2 * CellHeight);
  for (int32_t i = 0; i < CustomColorCount; ++i) customGrid_->SetColorAt(i, custom_[static_cast<size_t>(i)]);
  // A slot is selected from the start, so the first added colour goes into slot 0.
  customGrid_->SetSelected(0);
  customGrid_->SetTabIndex(2);
  customGrid_->SetVisible(true);
  customGrid_->onPick = [this](int32_t i) { SetColor(custom_[static_cast<size_t>(i)]); };
  SetAccessibleLabel(basic_->hWnd(), basicLabel_->hWnd());
  SetAccessibleLabel(customGrid_->hWnd(), customLabel_->hWnd());
}

void ColorDialog::BuildRightPart() {
  const HWND self = hWnd();
  colorLabel_ = MakeLabel(self, u"Colour", RightLeft, Margin, RightWidth);
  preview_ = std::make_unique<PictureBox>(self, 2);
  preview_->Move(RightLeft, 24, RightWidth, 60);
  redLabel_ = MakeLabel(self, u"Red:", RightLeft, 100, 44);
  greenLabel_ = MakeLabel(self, u"Green:", RightLeft, 128, 44);
  blueLabel_ = MakeLabel(self, u"Blue:", RightLeft, 156, 44);
  int32_t tab = 3, y = 96;
  // Goes over the addresses of the members, so each field is created straight into its own
  // pointer. The tops are 96, 124 and 152, each 4 pixels above its label's, and the tab indexes 3,
  // 4 and 5.
  for (auto* field : {&red_, &green_, &blue_}) {
    *field = std::make_unique<NumericField>(self, 0, 255);
    (*field)->Move(RightLeft + 56, static_cast<float>(y), RightWidth - 56, 22);
    (*field)->SetTabIndex(tab++);
    y += 28;
  }
  // The number is the component's bit position in the colour: red is the lowest byte, then green,
  // then blue.
  red_->onChange = [this](int32_t v) { SetComponent(0, v); };
  green_->onChange = [this](int32_t v) { SetComponent(8, v); };
  blue_->onChange = [this](int32_t v) { SetComponent(16, v); };
  SetAccessibleLabel(red_->hWnd(), redLabel_->hWnd());
  SetAccessibleLabel(green_->hWnd(), greenLabel_->hWnd());
  SetAccessibleLabel(blue_->hWnd(), blueLabel_->hWnd());
  add_ = MakeButton(self, u"Add to Custom Colours", RightLeft, 216, RightWidth, 6);
  add_->onClick = [this] { AddCustomColor(); };
  // The label and button helpers show what they make, so the part is hidden again here until
  // OpenFull.
  for (Control* c : RightPart()) c->SetVisible(false);
}

std::vector<Control*> ColorDialog::RightPart() const {
  return {colorLabel_.get(), preview_.get(), redLabel_.get(), greenLabel_.get(), blueLabel_.get(),
          red_.get(),        green_.get(),   blue_.get(),     add_.get()};
}

void ColorDialog::BuildButtons() {
  const HWND self = hWnd();
  define_ = MakeButton(self, u"Define Custom Colours >>", Margin, 216, LeftWidth, 7);
  define_->onClick = [this] { OpenFull(); };
  // Two buttons and the margin between them fill the left part: (192 - 8) / 2 = 92 each, with
  // Cancel from 108 to 200.
  const int32_t half = (LeftWidth - Margin) / 2;
  ok_ = MakeButton(self, u"OK", Margin, 248, half, 8);
  ok_->SetDefault(true);
  ok_->onClick = [this] { Accept(); };
  cancel_ = MakeButton(self, u"Cancel", Margin + half + Margin, 248, half, 9);
  cancel_->SetCancel(true);
  // Closes without setting accepted_, which is how ChooseColorA tells Cancel from OK.
  cancel_->onClick = [this] { UnloadForm(*this); };
}

void ColorDialog::OpenFull() {
  fullOpen_ = true;
  for (Control* c : RightPart()) c->SetVisible(true);
  define_->SetEnabled(false);
  // The focus leaves the button that is now disabled for the first red, green, blue value.
  if (define_->HasFocus()) red_->SetFocus();
  Resize();
}

void ColorDialog::Resize() {
  const ScreenMetrics& s = GetScreen();
  SetWidth((fullOpen_ ? FullWidth : CollapsedWidth) * s.TwipsPerPixelX());
  SetHeight(DialogHeight * s.TwipsPerPixelY());
}

void ColorDialog::PlaceOver(HWND owner) {
  const ScreenMetrics& s = GetScreen();
  RECT area{0, 0, s.widthPixels, s.heightPixels};
  // The owner may be a child window, so its top-level window is used. With no valid owner the area
  // stays the whole screen.
  if (owner && IsWindow(owner)) GetWindowRect(GetTopLevel(owner), &area);
  RECT self;
  GetWindowRect(hWnd(), &self);
  // Keeps the dialog on the screen: 208 wide over a window at 900 with width 100, it would start
  // at 846, but a screen of 1024 limits it to 816. The inner max keeps the upper bound from
  // falling below 0, which clamp requires; a dialog wider than the screen starts at 0.
  const int32_t x = std::clamp(area.left + (area.Width() - self.Width()) / 2, 0,
                               std::max(0, s.widthPixels - self.Width()));
  const int32_t y = std::clamp(area.top + (area.Height() - self.Height()) / 2, 0,
                               std::max(0, s.heightPixels - self.Height()));
  SetLeft(static_cast<float>(x) * s.TwipsPerPixelX());
  SetTop(static_cast<float>(y) * s.TwipsPerPixelY());
}

// Sets the colour as a whole and rewrites all three fields, unlike SetComponent, which changes one
// byte. The mask drops everything above the blue byte.
void ColorDialog::SetColor(uint32_t bgr) {
  color_ = bgr & 0xFFFFFF;
  red_->SetValue(RedOf(color_));
  green_->SetValue(GreenOf(color_));
  blue_->SetValue(BlueOf(color_));
  ShowColor();
}

// Clears the byte at shift and puts the value there: 0x112233 with shift 8 and value 255 becomes
// 0x11FF33.
void ColorDialog::SetComponent(int shift, int32_t value) {
  // The field being typed in keeps its text; only the colour, the preview and the grid follow it.
  color_ = (color_ & ~(0xFFu << shift)) | (static_cast<uint32_t>(value & 0xFF) << shift);
  ShowColor();
}

void ColorDialog::ShowColor() {
  preview_->Surface().SetBackColor(color_);
  InvalidateRect(preview_->hWnd());
  const auto& basic = BasicColors();
  auto match = std::find(basic.begin(), basic.end(), color_);
  // Only an exact match is selected; -1 leaves no basic colour selected. The custom grid is not
  // touched, as its selection marks the slot the next added colour takes.
  basic_->SetSelected(match == basic.end() ? -1 : static_cast<int32_t>(match - basic.begin()));
}

void ColorDialog::AddCustomColor() {
  // With nothing selected the index is negative, and slot 0 is used.
  const int32_t slot = std::max(0, customGrid_->Selected());
  custom_[static_cast<size_t>(slot)] = color_;
  customGrid_->SetColorAt(slot, color_);
  // Moves on so that repeated adds fill successive slots; after the last one it wraps to slot 0
  // and overwrites from there.
  customGrid_->SetSelected((slot + 1) % CustomColorCount);
}

void ColorDialog::Accept() {
  // Set before unloading, since ChooseColorA reads it once the modal loop has ended.
  accepted_ = true;
  UnloadForm(*this);
}

int32_t ChooseColorA(CHOOSECOLOR* record) {
  // A missing record or one of another size is refused before any other field is read.
  if (!record || record->lStructSize != ChooseColorRecordSize) return 0;
  std::array<uint32_t, CustomColorCount> custom;
  // These stay white when the caller passes no custom colours.
  custom.fill(White);
  if (record->lpCustColors) std::copy_n(record->lpCustColors, CustomColorCount, custom.begin());
  // Without CC_RGBINIT the record's colour is ignored and the dialog starts at black.
  const uint32_t initial = (record->Flags & CC_RGBINIT) ? record->rgbResult : 0;
  ColorDialog dialog(initial, custom, (record->Flags & CC_FULLOPEN) != 0);
  dialog.PlaceOver(record->hwndOwner);
  ShowModal(dialog);
  // After Cancel the record and the caller's custom colours stay as they were, even if colours
  // were added in the dialog.
  if (!dialog.Accepted()) return 0;
  record->rgbResult = dialog.Color();
  // The caller's array is read and written in full, so it must hold CustomColorCount entries.
  if (record->lpCustColors) std::copy(dialog.CustomColors().begin(), dialog.CustomColors().end(), record->lpCustColors);
  return 1;
}

}  // namespace qm::platform
