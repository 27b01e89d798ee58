// A window's calendars in the toolkit's look, or their own: the face's colours, the selection's and the font, each
// where the program chose none.
#include "control/window/ToolkitLook.h"

#include <cmath>

#include "control/window/WindowImpl.h"
#include "platform/draw/Font.h"

namespace qm::window {

namespace {

// `from` moved `part` (0..1) of the way to `to`, channel by channel.
uint32_t Mix(uint32_t from, uint32_t to, double part) {
  auto channel = [&](int shift) {
    const double a = (from >> shift) & 0xFF, b = (to >> shift) & 0xFF;
    return static_cast<uint32_t>(std::lround(a + (b - a) * part)) << shift;
  };
  return channel(0) | channel(8) | channel(16);
}

bool SameFace(const platform::Font& font, const ToolkitLook& look) {
  return font.Name() == look.fontFace && font.Bold() == look.bold && font.Italic() == look.italic &&
         !font.Underline() && !font.Strikethrough();
}

// What a calendar shows where the program chose nothing, kept when it first takes a toolkit's look and given back
// with its own.
void KeepOwn(Calendar::Impl& c) {
  if (c.own) return;
  c.own = Calendar::Impl::Own{c.control->SelectedForeColor(), c.control->SelectedBackColor(), c.control->Font()};
}

void TakeToolkit(Calendar::Impl& c, const ToolkitLook& look) {
  KeepOwn(c);
  calendar::qmCalendar& control = *c.control;
  control.SetLook(CalendarLookOf(look));
  if (!c.choseSelectedForeColor && control.SelectedForeColor() != look.selectionText)
    control.SetSelectedForeColor(look.selectionText);
  if (!c.choseSelectedBackColor && control.SelectedBackColor() != look.selection)
    control.SetSelectedBackColor(look.selection);
  if (!c.choseFont && !look.fontFace.empty() && !SameFace(*control.Font(), look)) {
    platform::FontPtr font = platform::Font::Create(look.fontFace, control.Font()->Size());
    font->SetBold(look.bold);
    font->SetItalic(look.italic);
    control.SetFont(font);
  }
}

void TakeOwn(Calendar::Impl& c) {
  calendar::qmCalendar& control = *c.control;
  control.SetLook(calendar::CalendarLook{});
  if (!c.own) return;
  if (!c.choseSelectedForeColor && control.SelectedForeColor() != c.own->foreColor)
    control.SetSelectedForeColor(c.own->foreColor);
  if (!c.choseSelectedBackColor && control.SelectedBackColor() != c.own->backColor)
    control.SetSelectedBackColor(c.own->backColor);
  if (!c.choseFont && !control.Font()->SameAs(*c.own->font)) control.SetFont(c.own->font->Clone());
}

}  // namespace

calendar::CalendarLook CalendarLookOf(const ToolkitLook& look) {
  calendar::CalendarLook face;
  face.FromHost = true;
  face.Face = look.window;
  face.Text = look.text;
  face.HeaderBack = Mix(look.window, look.text, 0.12);
  face.HeaderText = look.text;
  face.HeaderLight = Mix(face.HeaderBack, 0xFFFFFF, 0.4);
  face.HeaderShadow = Mix(face.HeaderBack, 0x000000, 0.4);
  face.OtherMonthText = look.disabledText;
  face.DisabledFill = Mix(look.window, look.text, 0.06);
  face.WeekNumberText = look.disabledText;
  return face;
}

void ApplyLook(Calendar::Impl& calendar, const ToolkitLook* look) {
  if (look) TakeToolkit(calendar, *look);
  else TakeOwn(calendar);
}

void SetToolkitLookReader(Window& window, std::function<ToolkitLook()> read) {
  window.Internals().readLook = std::move(read);
  window.SetLook(window.Look());
}

void ToolkitThemeChanged(Window& window) {
  if (window.Look() == Look::Toolkit) window.SetLook(Look::Toolkit);
}

}  // namespace qm::window
