// frmAbout: layout, texts, hover colours, the link and the ways the box closes.
#include "about/frmAbout.h"

#include "about/About.h"
#include "about/AboutPicture.h"
#include "platform/controls/OpenAddress.h"
#include "platform/core/Messages.h"
#include "platform/core/Screen.h"
#include "platform/core/Window.h"
#include "platform/draw/DeviceContext.h"
#include "platform/draw/Font.h"
#include "platform/draw/Gdi.h"
#include "platform/draw/TextRenderer.h"

namespace qm::about {

using platform::Font;
using platform::Label;

namespace {
constexpr float FormWidth = 5070;  // twips
constexpr float FormHeight = 3735;
}  // namespace

frmAbout::frmAbout() : picture_(CreateAboutPicture()) {
  const platform::ScreenMetrics& screen = platform::GetScreen();
  Move((screen.WidthTwips() - FormWidth) / 2, (screen.HeightTwips() - FormHeight) / 2, FormWidth, FormHeight);
  SetBackColor(0xFFFFFF);
  PlaceLabels();
  WireHandlers();
}

frmAbout::~frmAbout() {
  // The picture goes before the form's window, which may still paint while it is destroyed.
  onPaintBackground = nullptr;
  picture_.reset();
}

void frmAbout::PlaceLabels() {
  lblTitle.Move(3000, 240, 1845, 600);
  lblTitle.SetForeColor(0x000000);
  lblVersion.Move(3000, 585, 1725, 225);
  lblDescription[0].Move(120, 1080, 4845, 225);
  lblDescription[1].Move(120, 1320, 4845, 225);
  // A line too long for the face it resolves to loses whole words at its end, never half a word.
  for (Label& line : lblDescription) line.SetWordWrap(true);

  lblDescription2.Move(2400, 1560, 2565, 345);
  platform::FontPtr linkFont = Font::Create("MS Sans Serif", 8.25);
  linkFont->SetUnderline(true);
  lblDescription2.SetFont(linkFont);
  lblDescription2.SetForeColor(0x000000);

  lblContinue.Move(2040, 3120, 1575, 495);
  platform::FontPtr continueFont = Font::Create("Comic Sans MS", 15.75);
  continueFont->SetItalic(true);
  lblContinue.SetFont(continueFont);
  lblContinue.SetForeColor(platform::SystemColor::WindowText);
  lblContinue.SetCaption(u"Continue");

  for (Label* label :
       {&lblTitle, &lblVersion, &lblDescription[0], &lblDescription[1], &lblDescription2, &lblContinue}) {
    label->SetTransparent(true);
    label->SetVisible(true);
  }
}

void frmAbout::WireHandlers() {
  onLoad = [this] { LoadTexts(); };
  onKeyPress = [this](int16_t& keyAscii) { KeyPressed(keyAscii); };
  onMouseMove = [this](int16_t, int16_t, float, float) { HoverForm(); };
  onPaintBackground = [this](platform::HDC hdc) { PaintPicture(hdc); };
  // A click on the form itself does nothing: onClick stays empty.
  lblContinue.onMouseMove = [this](int16_t, int16_t, float, float) { HoverContinue(); };
  lblDescription2.onMouseMove = [this](int16_t, int16_t, float, float) { HoverLink(); };
  lblContinue.onClick = [this] { platform::UnloadForm(*this); };
  for (Label& line : lblDescription) line.onClick = [this] { platform::UnloadForm(*this); };
  lblDescription2.onClick = [this] { OpenLink(); };
}

void frmAbout::LoadTexts() {
  lblVersion.SetCaption(std::u16string(u"Version ") + AboutVersion);
  lblTitle.SetCaption(u"qmCalendar");
  lblDescription[0].SetCaption(u"This qmCalendar component is developed by Quillmark");
  lblDescription[1].SetCaption(u"and complies to COM standards. For more information about the");
  linkAddress_ = AboutLinkAddress();
  lblDescription2.SetCaption(platform::ToUtf16(linkAddress_));
}

void frmAbout::KeyPressed(int16_t& keyAscii) {
  // Return's character code is its key code.
  if (keyAscii == platform::VK_RETURN) platform::UnloadForm(*this);
}

void frmAbout::HoverForm() {
  lblContinue.SetForeColor(HoverBlack);
  lblDescription2.SetForeColor(HoverBlack);
}

void frmAbout::HoverContinue() { lblContinue.SetForeColor(HoverBlue); }

void frmAbout::HoverLink() {
  lblDescription2.SetForeColor(HoverBlue);
  lblDescription2.GetFont()->SetUnderline(true);
}

void frmAbout::OpenLink() {
  // The opener's result is of no interest: the box stays open whether or not a browser came up.
  platform::OpenAddress(linkAddress_);
}

void frmAbout::PaintPicture(platform::HDC hdc) {
  platform::DeviceContext* dc = platform::GetDC(hdc);
  if (!dc) return;
  const platform::CairoPtr cr = platform::CreateCairo(*dc);
  cairo_set_source_surface(cr.get(), picture_.get(), 0, 0);
  cairo_paint(cr.get());
  // A fixed dialog frame: the form has no caption, so its rim is all that sets it off from what lies behind.
  platform::RECT rim;
  platform::GetClientRect(hWnd(), &rim);
  platform::DrawEdge(hdc, &rim, platform::EDGE_RAISED, platform::BF_RECT);
}

}  // namespace qm::about
