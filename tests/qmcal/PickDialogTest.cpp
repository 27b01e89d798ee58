// The picker's dialog on the headless screen: its language, outcomes, quick navigation, text and granted size.
#include <gtest/gtest.h>

#include "apps/qmcal/PickDialog.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Input.h"
#include "platform/core/Window.h"
#include "platform/draw/TextRenderer.h"

namespace qm::qmcal {
namespace {

using platform::HWND;
using platform::POINT;

// Screen coordinates, as the input calls below take them; halves round down to whole pixels.
POINT CentreOf(HWND hwnd) {
  platform::RECT r;
  platform::GetWindowRect(hwnd, &r);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

class PickDialogTest : public ::testing::Test {
 protected:
  // Today is pinned to 15 March 2001, away from the 31 January 2001 of Options(), so a date taken
  // from today by mistake would show up in the results.
  void SetUp() override { backend_.SetToday({15, 3, 2001}); }
  static PickOptions Options() {
    PickOptions options;
    // The 31st gives the month steps a day that has to be cut: one month on there is only 28
    // February.
    options.date = {31, 1, 2001};
    return options;
  }
  // Shows the dialog, lets `drive` act on it, and gives back the outcome.
  PickDialog::Outcome Run(PickDialog& dialog, const std::function<void()>& drive) {
    // Run is modal and returns only with the outcome, so the driver has to be in place first. Each
    // `drive` must bring the end about itself: by Escape, a button click or letting the time run
    // out.
    backend_.SetModalDriver([&](HWND) { drive(); });
    return dialog.Run();
  }
  // A fixture member, so it exists before a test body creates its first dialog and outlives them
  // all.
  platform::HeadlessBackend backend_;
};

TEST_F(PickDialogTest, TheLocalesLanguageAndFirstWeekdayStandInAndTheDialogSpeaksTheCalendarsLanguage) {
  PickOptions options = Options();
  // Only the locale's values are given here; options.language and options.firstDay stay untouched,
  // which is what lets the locale stand in.
  options.localeLanguage = 3;
  options.localeFirstDay = 2;
  PickDialog german(options);
  EXPECT_EQ(german.Form().Calendar().Language(), 3);
  EXPECT_EQ(german.Form().Calendar().FirstDayOfWeek(), 2);
  EXPECT_EQ(german.CancelButton().Caption(), u"Abbrechen");
  EXPECT_EQ(german.OkButton().Caption(), u"OK");
  EXPECT_EQ(platform::GetWindowTextA(german.Form().GetForm().hWnd()), "Datum wählen");

  // Options win over the locale, and the labels and title given win over the language's.
  options.language = 2;
  // The same options still carry the locale's 3 and 2, so reading back 2 and 7 shows which side
  // wins.
  options.firstDay = 7;
  options.title = "When?";
  options.cancelLabel = "Non";
  PickDialog french(options);
  EXPECT_EQ(french.Form().Calendar().Language(), 2);
  EXPECT_EQ(french.Form().Calendar().FirstDayOfWeek(), 7);
  // No label was given for this button, so it still follows language 2, while the cancel button
  // shows the given "Non".
  EXPECT_EQ(french.OkButton().Caption(), u"Valider");
  EXPECT_EQ(french.CancelButton().Caption(), u"Non");
  EXPECT_EQ(platform::GetWindowTextA(french.Form().GetForm().hWnd()), "When?");
}

TEST_F(PickDialogTest, PageKeysHomeEndAndTheWheelMoveTheSelectionThroughItsProperties) {
  PickDialog dialog(Options());
  calendar::qmCalendar& calendar = dialog.Form().Calendar();
  int events = 0;
  // Counts whatever event the control raises during the keys and the wheel turns alike; the total
  // is checked once the dialog has closed.
  dialog.Form().Host().onEvent = [&](platform::ControlSite&, int32_t, std::vector<platform::Variant>&) { ++events; };
  struct Step {
    // A shift of 1 turns the page keys from month steps into year steps.
    int16_t key, shift;
    Date expected;
  };
  // From 31 January 2001: the day is cut to each month's length and stays cut, as a month step of the
  // properties leaves it.
  const Step steps[] = {
      {platform::VK_NEXT, 0, {28, 2, 2001}},  {platform::VK_PRIOR, 0, {28, 1, 2001}},
      {platform::VK_END, 0, {31, 1, 2001}},   {platform::VK_PRIOR, 0, {31, 12, 2000}},
      {platform::VK_NEXT, 1, {31, 12, 2001}}, {platform::VK_PRIOR, 1, {31, 12, 2000}},
      {platform::VK_HOME, 0, {1, 12, 2000}},  {platform::VK_NEXT, 1, {1, 12, 2001}},
  };
  const POINT onCalendar = CentreOf(dialog.Form().SurfaceWindow());
  const POINT onButton = CentreOf(dialog.OkButton().hWnd());
  Run(dialog, [&] {
    platform::SetFocus(dialog.Form().SurfaceWindow());
    for (const Step& step : steps) {
      backend_.KeyDown(step.key, step.shift);
      // The steps chain: each starts from the date the one before left. The 28th reached in
      // February is still the 28th back in January, and only End brings the 31st again, which then
      // carries over to 31 December 2000.
      EXPECT_EQ((Date{calendar.SelectedDateDay(), calendar.SelectedDateMonth(), calendar.SelectedDateYear()}),
                step.expected)
          << "key " << step.key << " shift " << step.shift;
    }
    // A notch towards the user is the next month, two away from the user two months back; half notches
    // add up; a turn over a button moves nothing.
    platform::InputMouseWheel(onCalendar, -platform::WHEEL_DELTA);
    // The last key step left 1 December 2001, so one month on also crosses into the next year.
    EXPECT_EQ(calendar.SelectedDateMonth(), 1);
    EXPECT_EQ(calendar.SelectedDateYear(), 2002);
    platform::InputMouseWheel(onCalendar, 2 * platform::WHEEL_DELTA);
    // Two notches in a single turn count as two months: January 2002 back to November 2001.
    EXPECT_EQ(calendar.SelectedDateMonth(), 11);
    platform::InputMouseWheel(onCalendar, -platform::WHEEL_DELTA / 2);
    // Half a notch is kept but moves nothing yet; the equal half that follows completes the notch
    // and gives December.
    EXPECT_EQ(calendar.SelectedDateMonth(), 11);
    platform::InputMouseWheel(onCalendar, -platform::WHEEL_DELTA / 2);
    EXPECT_EQ(calendar.SelectedDateMonth(), 12);
    platform::InputMouseWheel(onButton, -platform::WHEEL_DELTA);
    // The keyboard focus was put on the calendar, yet the month stays: for the wheel the pointer's
    // place counts.
    EXPECT_EQ(calendar.SelectedDateMonth(), 12);
    // Closes the dialog, without which Run would not come back to the test.
    backend_.KeyDown(platform::VK_ESCAPE);
  });
  EXPECT_EQ(events, 0) << "the selected-date properties raise no event";
  // The years end where the calendar's do.
  PickOptions last = Options();
  // From December 9999 a month on and a year on would both land in year 10000, so this one date
  // tries the limit for both keys.
  last.date = {15, 12, 9999};
  PickDialog end(last);
  Run(end, [&] {
    backend_.KeyDown(platform::VK_NEXT);
    backend_.KeyDown(platform::VK_NEXT, 1);
    backend_.KeyDown(platform::VK_ESCAPE);
  });
  EXPECT_EQ(end.Form().Calendar().SelectedDateYear(), 9999);
  EXPECT_EQ(end.Form().Calendar().SelectedDateMonth(), 12);
}

TEST_F(PickDialogTest, TheTimeRunningOutGivesTheDateShownAndAnExtraButtonItsLabel) {
  PickOptions options = Options();
  // Two seconds, matched by the 2000 milliseconds the backend's clock is advanced below; no real
  // time is waited for.
  options.timeoutSeconds = 2;
  options.extraButtons = {"Later", "Never"};
  PickDialog timed(options);
  EXPECT_EQ(Run(timed,
                [&] {
                  // Moves the selection first, so that the result can be told from the starting
                  // date: 31 January becomes 28 February. Nothing closes the dialog here but the
                  // timeout.
                  backend_.KeyDown(platform::VK_NEXT);
                  backend_.Advance(2000);
                }),
            PickDialog::Outcome::TimedOut);
  EXPECT_EQ(timed.Picked(), (Date{28, 2, 2001}));

  // These options still hold the timeout, but the clock is not advanced in this run, so the click
  // decides the outcome.
  PickDialog extra(options);
  ASSERT_EQ(extra.ExtraButtons().size(), 2u);
  EXPECT_EQ(Run(extra, [&] { backend_.Click(CentreOf(extra.ExtraButtons()[1]->hWnd())); }),
            PickDialog::Outcome::ExtraButton);
  // The outcome is the same for either extra button; only the label tells that the second one was
  // pressed.
  EXPECT_EQ(extra.PressedLabel(), "Never");
}

// Every line of the text lies inside the dialog, each no wider than its label, above the calendar.
void ExpectWhollyShown(PickDialog& dialog) {
  platform::RECT form, calendar;
  platform::GetWindowRect(dialog.Form().GetForm().hWnd(), &form);
  platform::GetWindowRect(dialog.Form().ControlWindow(), &calendar);
  // Without lines this loop checks nothing, so a test that depends on the text should assert the
  // number of lines first, as the long-text test does.
  for (const auto& line : dialog.TextLines()) {
    platform::RECT r;
    platform::GetWindowRect(line->hWnd(), &r);
    EXPECT_GE(r.left, form.left);
    EXPECT_LE(r.right, form.right);
    EXPECT_LE(r.bottom, calendar.top);
    // Measured with the label's own font, because a caption wider than its label would be cut off
    // even though the label lies inside the dialog.
    EXPECT_LE(platform::MeasureText(*line->GetFont(), 96, platform::ToUtf8(line->Caption())).width, r.right - r.left)
        << platform::ToUtf8(line->Caption());
  }
}

TEST_F(PickDialogTest, ALongTextWidensTheDialogAsFarAsTheScreenAllowsAndWrapsTheRest) {
  PickOptions options = Options();
  // The same options without text give the natural width to compare against.
  PickDialog plain(options);
  platform::RECT plainRect;
  platform::GetWindowRect(plain.Form().GetForm().hWnd(), &plainRect);

  options.text = "<b>Pick</b> the day.\nThis second paragraph runs on and on, far wider than the calendar and wider "
                 "than three quarters of the screen, so that the dialog widens as far as it may and then wraps "
                 "the words onto further lines, every one of them shown whole.";
  PickDialog wide(options);
  platform::RECT wideRect;
  platform::GetWindowRect(wide.Form().GetForm().hWnd(), &wideRect);
  EXPECT_GT(wideRect.right - wideRect.left, plainRect.right - plainRect.left);
  EXPECT_LE(wideRect.right - wideRect.left, platform::GetScreen().widthPixels);
  // One line for the short first paragraph and at least two for the second, which cannot fit on
  // one. This also guards the index below.
  ASSERT_GE(wide.TextLines().size(), 3u);
  EXPECT_EQ(wide.TextLines()[0]->Caption(), u"Pick the day.");
  ExpectWhollyShown(wide);
}

TEST_F(PickDialogTest, ARequestedSizeGrowsTheDialogAndTheCalendarKeepsItsShapeInside) {
  PickOptions options = Options();
  options.width = 600;
  options.height = 500;
  options.text = "Above";
  PickDialog dialog(options);
  platform::RECT form, calendar, ok;
  platform::GetWindowRect(dialog.Form().GetForm().hWnd(), &form);
  platform::GetWindowRect(dialog.Form().ControlWindow(), &calendar);
  platform::GetWindowRect(dialog.OkButton().hWnd(), &ok);
  // The requested size is that of the whole window, frame included, since it is compared with the
  // window rectangle.
  EXPECT_EQ(form.right - form.left, 600);
  EXPECT_EQ(form.bottom - form.top, 500);
  EXPECT_GT(dialog.Form().Site().Height(), DefaultCalendarHeight) << "the calendar grew with the dialog";
  EXPECT_GE(calendar.left, form.left);
  EXPECT_LE(calendar.right, form.right);
  // Together with the text check below this fixes the order from top to bottom: text, calendar,
  // buttons, with no overlap.
  EXPECT_LE(calendar.bottom, ok.top);
  EXPECT_LE(ok.bottom, form.bottom);
  ExpectWhollyShown(dialog);
  // A size below the natural one leaves the natural one.
  options.width = options.height = 10;
  // Ten by ten could not hold the contents; the calendar falling back to its default height shows
  // the request was ignored and not squeezed in.
  PickDialog small(options);
  EXPECT_EQ(small.Form().Site().Height(), DefaultCalendarHeight);
}

}  // namespace
}  // namespace qm::qmcal
