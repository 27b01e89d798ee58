// The date picker's dialog: building and laying it out, confirming by the calendar or OK, cancelling, timing out.
#include "apps/qmcal/PickDialog.h"

#include "platform/core/Messages.h"
#include "platform/core/Screen.h"
#include "platform/core/Window.h"
#include "platform/draw/TextRenderer.h"

namespace qm::qmcal {

namespace {
// The dialog's measures in twips.
constexpr float Margin = 120;
constexpr float TextHeight = 285;
// Parts the text from the calendar and one button from the other; above the buttons half a margin
// is added to it.
constexpr float Gap = 90;
constexpr float ButtonWidth = 1125;
constexpr float ButtonHeight = 375;
}  // namespace

// The calendar is placed and configured before Layout, which measures it. The handlers are
// connected last, so an event raised while the date and settings are applied cannot finish the
// dialog.
PickDialog::PickDialog(const PickOptions& options) {
  platform::Form& form = form_.GetForm();
  form.SetCaption(platform::ToUtf16(options.title));
  platform::SetWindowTextA(form.hWnd(), options.title);
  // Lets the form's onKeyDown see a key before the focused button does, which the handling of
  // Return below depends on.
  form.SetKeyPreview(true);
  float top = Margin;
  if (!options.text.empty()) {
    text_ = std::make_unique<platform::Label>(form.hWnd(), platform::ToUtf16(options.text));
    text_->SetVisible(true);
    // With a text the calendar starts at 120 + 285 + 90 = 495 twips, without one at 120.
    top += TextHeight + Gap;
  }
  PlaceCalendar(options, top);
  Configure(options);
  ok_ = std::make_unique<platform::PushButton>(form.hWnd(), u"OK");
  cancel_ = std::make_unique<platform::PushButton>(form.hWnd(), u"Cancel");
  // Escape presses Cancel; Return belongs to the calendar, which confirms its date with it.
  cancel_->SetCancel(true);
  form_.Calendar().picCalendar().SetTabIndex(0);
  ok_->SetTabIndex(1);
  cancel_->SetTabIndex(2);
  ok_->SetVisible(true);
  cancel_->SetVisible(true);
  Layout(top);

  ok_->onClick = [this] {
    // OK takes the date selected at the moment of the press, while the DateSelected event below
    // brings its date in its arguments.
    const calendar::CalendarState& s = form_.Calendar().State();
    Finish(Outcome::Picked, Date{s.SelectedDateDay, s.SelectedDateMonth, s.SelectedDateYear});
  };
  cancel_->onClick = [this] { Finish(Outcome::Cancelled); };
  // Return on a button presses it, as Space does.
  form.onKeyDown = [this](int16_t& key, int16_t) {
    platform::HWND focus = platform::GetFocus();
    if (key != platform::VK_RETURN || (focus != ok_->hWnd() && focus != cancel_->hWnd())) return;
    // Zero marks the key as used up, so the focused button does not get it as well.
    key = 0;
    (focus == ok_->hWnd() ? ok_ : cancel_)->Press();
  };
  form_.Host().onEvent = [this](platform::ControlSite&, int32_t id, std::vector<platform::Variant>& args) {
    if (id != static_cast<int32_t>(calendar::CalendarEvent::DateSelected) || args.size() < 3) return;
    Finish(Outcome::Picked, Date{args[0].ToInt16(), args[1].ToInt16(), args[2].ToInt16()});
  };
  if (options.timeoutSeconds) {
    timer_ = std::make_unique<platform::Timer>();
    timer_->onTimer = [this] { Finish(Outcome::TimedOut); };
    // Seconds become the timer's milliseconds: 30 gives 30000.
    timer_->SetInterval(*options.timeoutSeconds * 1000);
    timer_->SetEnabled(true);
  }
}

PickDialog::~PickDialog() = default;

void PickDialog::PlaceCalendar(const PickOptions& options, float top) {
  if (options.formFile.empty()) {
    form_.PlaceNew(Margin, top, DefaultCalendarHeight, DefaultCalendarWidth);
    return;
  }
  // The stored form gives the calendar and its settings; the dialog keeps its own layout around it.
  form_.Load(options.formFile);
  // The sites to remove are gathered first, because removing them inside the loop would change the
  // list it walks.
  std::vector<platform::ControlSite*> others;
  for (const auto& site : form_.Host().Controls())
    if (site.get() != &form_.Site()) others.push_back(site.get());
  for (platform::ControlSite* site : others) form_.Host().Remove(*site);
  form_.Site().SetPosition(Margin, top);
}

// Runs after a stored form is loaded, so the command line wins. Language and first weekday change
// only when given, but the date is set each time.
void PickDialog::Configure(const PickOptions& options) {
  form_.SetSelectedDate(options.date);
  if (options.language) form_.SetLanguage(*options.language);
  if (options.firstDay) form_.SetFirstDayOfWeek(*options.firstDay);
  for (const MarkSpec& mark : options.marks) form_.Mark(mark);
  // Single-click confirmation is on if either the option or the stored form asks for it; the other
  // two ways are turned on regardless.
  const bool single = options.singleClick || form_.Confirmations().single;
  form_.SetConfirmations({single, true, true});
}

// Works from the calendar's actual size. For a calendar 3000 wide and 2500 high at top 120, the
// buttons start at 2770, OK at left 780 and Cancel at 1995, and the form becomes 3240 by 3265.
void PickDialog::Layout(float calendarTop) {
  const float width = form_.Site().Width(), height = form_.Site().Height();
  if (text_) text_->Move(Margin, Margin, width, TextHeight);
  const float buttonsTop = calendarTop + height + Gap + Margin / 2;
  const float right = Margin + width;
  cancel_->Move(right - ButtonWidth, buttonsTop, ButtonWidth, ButtonHeight);
  ok_->Move(right - 2 * ButtonWidth - Gap, buttonsTop, ButtonWidth, ButtonHeight);
  const float formWidth = width + 2 * Margin, formHeight = buttonsTop + ButtonHeight + Margin;
  const platform::ScreenMetrics& screen = platform::GetScreen();
  // Centred across the screen, with a third of the free height above the form and two thirds
  // below.
  form_.GetForm().Move((screen.WidthTwips() - formWidth) / 2, (screen.HeightTwips() - formHeight) / 3, formWidth,
                       formHeight);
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
  // Stands if the window is closed without passing through Finish, so that counts as cancelling.
  outcome_ = Outcome::Cancelled;
  platform::ShowModal(form_.GetForm());
  return outcome_;
}

}  // namespace qm::qmcal
