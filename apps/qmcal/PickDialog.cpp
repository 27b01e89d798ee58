// The date picker's dialog: building and laying it out, confirming, cancelling, extra buttons, timing out, and
// the quick ways through months and years.
#include "apps/qmcal/PickDialog.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "apps/qmcal/DialogTexts.h"
#include "apps/qmcal/PickText.h"
#include "calendar/MonthMath.h"
#include "platform/core/Backend.h"
#include "platform/core/Input.h"
#include "platform/core/Messages.h"
#include "platform/core/Screen.h"
#include "platform/core/Window.h"
#include "platform/draw/TextRenderer.h"

namespace qm::qmcal {

namespace {
// The dialog's measures in twips.
constexpr float Margin = 120;
constexpr float Gap = 90;
constexpr float ButtonWidth = 1125;
constexpr float ButtonHeight = 375;
constexpr float ButtonPadding = 180;  // each side of a label longer than the button
// The share of the screen's width a long text may widen the dialog to, and of its height the text may take.
constexpr float TextScreenShare = 0.75f;
constexpr float TextScreenHeightShare = 0.5f;

// The icon names of the standard dialogs, as icon themes call them; a calendar's without one.
std::string IconName(const std::string& given) {
  if (given.empty()) return "x-office-calendar";
  if (given == "info") return "dialog-information";
  if (given == "warning") return "dialog-warning";
  if (given == "question") return "dialog-question";
  if (given == "error") return "dialog-error";
  return given;
}

int32_t Dpi() { return platform::GetScreen().dpi; }
}  // namespace

PickDialog::PickDialog(const PickOptions& options)
    : markup_(options.text.empty() ? std::string()
              : options.noMarkup   ? platform::EscapeMarkup(options.text)
                                   : TextMarkup(options.text)),
      rightToLeft_(options.localeRightToLeft),
      okBeforeCancel_(options.okBeforeCancel),
      noButtons_(options.noButtons) {
  platform::Form& form = form_.GetForm();
  form.SetKeyPreview(true);
  PlaceCalendar(options);
  Configure(options);
  // The dialog speaks the messages' language; the calendar's own where --language or a stored form chose it.
  const bool calendarsLanguage = options.language || !options.formFile.Empty() || !options.localeTexts;
  const DialogTexts texts = calendarsLanguage ? DialogTextsFor(form_.Calendar().Language()) : *options.localeTexts;
  const std::string title = options.title.value_or(texts.title);
  form.SetCaption(platform::ToUtf16(title));
  platform::SetWindowTextA(form.hWnd(), title);
  BuildButtons(options);
  ok_->SetCaption(platform::ToUtf16(options.okLabel.value_or(texts.ok)));
  cancel_->SetCaption(platform::ToUtf16(options.cancelLabel.value_or(texts.cancel)));
  Layout(options);

  // Return on a button presses it, as Space does; the page and end keys move through months and years.
  form.onKeyDown = [this](int16_t& key, int16_t shift) {
    if (form_.Calendar().NavigateByKey(key, shift)) {
      key = 0;
      return;
    }
    if (key != platform::VK_RETURN) return;
    const platform::HWND focus = platform::GetFocus();
    for (platform::PushButton* button : Buttons()) {
      if (button->hWnd() != focus) continue;
      key = 0;
      button->Press();
      return;
    }
  };
  form.onMouseWheel = [this](int16_t delta, int16_t, platform::POINT screen) {
    platform::RECT calendar;
    if (platform::GetWindowRect(form_.ControlWindow(), &calendar) && platform::PtInRect(&calendar, screen))
      form_.Calendar().NavigateByWheel(delta);
  };
  form_.Host().onEvent = [this](platform::ControlSite&, int32_t id, std::vector<platform::Variant>& args) {
    if (id != static_cast<int32_t>(calendar::CalendarEvent::DateSelected) || args.size() < 3) return;
    Finish(Outcome::Picked, Date{args[0].ToInt16(), args[1].ToInt16(), args[2].ToInt16()});
  };
  if (options.timeoutSeconds) {
    timer_ = std::make_unique<platform::Timer>();
    timer_->onTimer = [this] { Finish(Outcome::TimedOut, Shown()); };
    timer_->SetInterval(*options.timeoutSeconds * 1000);
    timer_->SetEnabled(true);
  }
  // The desktop treats the picker as the program's dialog: framed as one, grouped and pictured as qmcal,
  // and owned by the window of --attach.
  hints_ = platform::TopLevelHints{true,
                                   options.className.empty() ? "qmcal" : options.className,
                                   IconName(options.windowIcon),
                                   options.attach,
                                   options.modal,
                                   options.instanceName,
                                   options.undecorated,
                                   options.onTop};
}

PickDialog::~PickDialog() = default;

void PickDialog::PlaceCalendar(const PickOptions& options) {
  if (options.formFile.Empty()) {
    form_.PlaceNew(Margin, Margin, DefaultCalendarHeight, DefaultCalendarWidth);
    return;
  }
  // The stored form gives the calendar and its settings; the dialog keeps its own layout around it.
  form_.Load(std::move(*options.formFile.parsed), options.formFile.path);
  std::vector<platform::ControlSite*> others;
  for (const auto& site : form_.Host().Controls())
    if (site.get() != &form_.Site()) others.push_back(site.get());
  for (platform::ControlSite* site : others) form_.Host().Remove(*site);
}

void PickDialog::Configure(const PickOptions& options) {
  form_.SetSelectedDate(options.date);
  // The locale's language and first weekday stand in for options not given, but never over a stored form's.
  const bool fromLocale = options.formFile.Empty();
  if (options.language) form_.SetLanguage(*options.language);
  else if (fromLocale && options.localeLanguage) form_.SetLanguage(*options.localeLanguage);
  // A locale of another language gives its own names (after the language, which drops a table).
  // Names written right to left run the grid right to left with them.
  if (!options.language && fromLocale && options.localeNames) {
    form_.Calendar().SetNameTable(options.localeNames);
    form_.Calendar().SetMirrored(options.localeNames->RightToLeft);
  }
  if (options.firstDay) form_.SetFirstDayOfWeek(*options.firstDay);
  else if (fromLocale && options.localeFirstDay) form_.SetFirstDayOfWeek(*options.localeFirstDay);
  for (const MarkSpec& mark : options.marks) form_.Mark(mark);
  if (options.showWeeks) form_.Calendar().SetWeekNumbers(true);
  const bool single = options.singleClick || form_.Confirmations().single;
  form_.SetConfirmations({single, true, true});
}

void PickDialog::BuildButtons(const PickOptions& options) {
  platform::Form& form = form_.GetForm();
  for (const std::string& label : options.extraButtons) {
    extras_.push_back(std::make_unique<platform::PushButton>(form.hWnd(), platform::ToUtf16(label)));
    extras_.back()->onClick = [this, label] {
      pressedLabel_ = label;
      Finish(Outcome::ExtraButton);
    };
  }
  ok_ = std::make_unique<platform::PushButton>(form.hWnd());
  cancel_ = std::make_unique<platform::PushButton>(form.hWnd());
  // Escape presses Cancel; Return belongs to the calendar, which confirms its date with it.
  cancel_->SetCancel(true);
  // When Return confirms the date, OK does what Return does and shows the default button's mark.
  ok_->SetDefault(form_.Calendar().ReturnkeyEvent());
  form_.Calendar().picCalendar().SetTabIndex(0);
  int32_t tab = 1;
  // Tab goes through the buttons in the order they are read.
  for (auto& extra : extras_) extra->SetTabIndex(tab++);
  (okBeforeCancel_ ? ok_ : cancel_)->SetTabIndex(tab++);
  (okBeforeCancel_ ? cancel_ : ok_)->SetTabIndex(tab);
  for (auto& extra : extras_) extra->SetVisible(!noButtons_);
  ok_->SetVisible(!noButtons_);
  cancel_->SetVisible(!noButtons_);
  ok_->onClick = [this] { Finish(Outcome::Picked, Shown()); };
  cancel_->onClick = [this] { Finish(Outcome::Cancelled); };
}

std::vector<platform::PushButton*> PickDialog::Buttons() const {
  std::vector<platform::PushButton*> row;
  if (noButtons_) return row;
  for (const auto& extra : extras_) row.push_back(extra.get());
  row.push_back(okBeforeCancel_ ? ok_.get() : cancel_.get());
  row.push_back(okBeforeCancel_ ? cancel_.get() : ok_.get());
  return row;
}

float PickDialog::ButtonWidthFor(const platform::PushButton& button) const {
  const float text = static_cast<float>(
                         platform::MeasureText(*button.GetFont(), Dpi(), platform::ToUtf8(button.Caption())).width) *
                     platform::GetScreen().TwipsPerPixelX();
  return std::max(ButtonWidth, text + 2 * ButtonPadding);
}

void PickDialog::Layout(const PickOptions& options) {
  const platform::ScreenMetrics& screen = platform::GetScreen();
  const std::vector<platform::PushButton*> row = Buttons();
  float rowWidth = -Gap;
  for (platform::PushButton* button : row) rowWidth += ButtonWidthFor(*button) + Gap;
  // A size asked past the screen is the screen's: the dialog and its buttons stay on it.
  const float askedWidth = static_cast<float>(std::min(options.width, screen.widthPixels)) * screen.TwipsPerPixelX();
  const float askedHeight = static_cast<float>(std::min(options.height, screen.heightPixels)) * screen.TwipsPerPixelY();

  // The widest of the calendar, the buttons and the text on one line (as far as the screen allows) sets the
  // width; a requested width or height grants the calendar more room.
  float inner = std::max(form_.Site().Width(), rowWidth);
  if (!markup_.empty()) {
    const float widest = static_cast<float>(MeasureTextAt(-1).width) * screen.TwipsPerPixelX();
    inner = std::max(inner, std::min(widest, screen.WidthTwips() * TextScreenShare - 2 * Margin));
  }
  float formWidth = std::max(inner + 2 * Margin, askedWidth);
  // Below the calendar: the gap, the buttons' row and the margin; only the margin without buttons.
  const float chrome = Margin + (row.empty() ? 0 : Gap + Margin / 2 + ButtonHeight) + Margin;
  if (options.width > 0 || options.height > 0) {
    LayOutText(formWidth - 2 * Margin);
    const float text = TextBottom() - Margin;
    // The calendar keeps its own shape from the height it is granted, which never takes the dialog off the screen.
    float granted = screen.HeightTwips() - chrome - text;
    if (options.width > 0) granted = std::min(granted, (formWidth - 2 * Margin) * 6 / 7);
    if (options.height > 0) granted = std::min(granted, askedHeight - chrome - text);
    if (granted > form_.Site().Height()) form_.Site().SetHeight(granted);
    formWidth = std::max(formWidth, form_.Site().Width() + 2 * Margin);
  }
  LayOutText(formWidth - 2 * Margin);
  const float top = TextBottom();
  form_.Site().SetPosition((formWidth - form_.Site().Width()) / 2, top);
  const float formHeight = std::max(top + form_.Site().Height() + chrome - Margin, askedHeight);
  const float buttonsTop = formHeight - Margin - ButtonHeight;
  // The row ends at the right margin; mirrored, it starts at the left one, read from the right.
  float right = formWidth - Margin;
  for (auto it = row.rbegin(); it != row.rend(); ++it) {
    const float width = ButtonWidthFor(**it);
    (*it)->Move(rightToLeft_ ? formWidth - right : right - width, buttonsTop, width, ButtonHeight);
    right -= width + Gap;
  }
  const platform::POINT at = Placement(options, formWidth, formHeight);
  form_.GetForm().Move(static_cast<float>(at.x) * screen.TwipsPerPixelX(),
                       static_cast<float>(at.y) * screen.TwipsPerPixelY(), formWidth, formHeight);
}

platform::POINT PickDialog::Placement(const PickOptions& options, float width, float height) const {
  const platform::ScreenMetrics& screen = platform::GetScreen();
  const int32_t w = static_cast<int32_t>(width / screen.TwipsPerPixelX());
  const int32_t h = static_cast<int32_t>(height / screen.TwipsPerPixelY());
  const int32_t spareX = std::max(0, screen.widthPixels - w), spareY = std::max(0, screen.heightPixels - h);
  // A negative position counts from the right or bottom edge, as yad's does.
  auto along = [](std::optional<int32_t> given, int32_t spare, int32_t centred) {
    if (!given) return centred;
    return std::clamp(*given < 0 ? spare + *given + 1 : *given, 0, spare);
  };
  return platform::POINT{along(options.posX, spareX, spareX / 2),
                         along(options.posY, spareY, options.center ? spareY / 2 : spareY / 3)};
}

platform::TextMetrics PickDialog::MeasureTextAt(int32_t wrapWidth) const {
  platform::TextStyle style;
  style.markup = true;
  style.rightToLeft = rightToLeft_;
  style.align = rightToLeft_ ? platform::TextAlign::Right : platform::TextAlign::Left;
  style.wrapWidth = wrapWidth;
  const platform::FontPtr font = textLabel_ ? textLabel_->GetFont() : platform::Font::Create();
  return platform::MeasureText(*font, Dpi(), markup_, style);
}

float PickDialog::TextBottom() const { return textLabel_ ? textLabel_->Top() + textLabel_->Height() + Gap : Margin; }

void PickDialog::LayOutText(float width) {
  if (markup_.empty()) return;
  const platform::ScreenMetrics& screen = platform::GetScreen();
  if (!textLabel_) {
    textLabel_ = std::make_unique<platform::Label>(form_.GetForm().hWnd(), platform::ToUtf16(markup_));
    textLabel_->SetUseMarkup(true);
    textLabel_->SetWordWrap(true);
    textLabel_->SetRightToLeft(rightToLeft_);
    // Each paragraph starts on its own side (Pango's paragraph direction), the dialog's side for text without one.
    textLabel_->SetAlignment(rightToLeft_ ? platform::Alignment::Right : platform::Alignment::Left);
    textLabel_->SetTabIndex(-1);
    textLabel_->SetVisible(true);
  }
  const int32_t wrapWidth = std::max(1, static_cast<int32_t>(width / screen.TwipsPerPixelX()));
  const platform::TextMetrics text = MeasureTextAt(wrapWidth);
  // A pixel to spare each way, so that the label's size in whole pixels holds every line it was measured with; a
  // text taller than the share of the screen ends in an ellipsis where the label cuts it.
  const float labelWidth = static_cast<float>(std::min(text.width + 1, wrapWidth)) * screen.TwipsPerPixelX();
  const float labelHeight = std::min(static_cast<float>(text.height + 1) * screen.TwipsPerPixelY(),
                                     screen.HeightTwips() * TextScreenHeightShare);
  textLabel_->Move(rightToLeft_ ? Margin + width - labelWidth : Margin, Margin, labelWidth, labelHeight);
}

Date PickDialog::Shown() {
  const calendar::qmCalendar& c = form_.Calendar();
  return Date{c.SelectedDateDay(), c.SelectedDateMonth(), c.SelectedDateYear()};
}

void PickDialog::Finish(Outcome outcome, Date picked) {
  // The first outcome stands: a timer tick or a second confirmation while the dialog closes changes nothing.
  if (!form_.GetForm().Loaded()) return;
  // The outcome and date are stored before Unload, which ends the modal loop and lets Run return
  // them.
  outcome_ = outcome;
  picked_ = picked;
  if (timer_) timer_->SetEnabled(false);
  form_.GetForm().Unload();
}

PickDialog::Outcome PickDialog::Run() {
  outcome_ = Outcome::Cancelled;
  if (platform::Backend* backend = platform::GetBackend()) backend->SetTopLevelHints(form_.GetForm().hWnd(), hints_);
  platform::ShowModal(form_.GetForm());
  return outcome_;
}

}  // namespace qm::qmcal
