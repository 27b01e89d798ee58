// The picker's dialog on the headless screen: its language, outcomes, quick navigation, text, granted size, its
// mirrored layout for right-to-left locales, and its picture.
#include <gtest/gtest.h>

#include "apps/qmcal/PickDialog.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Input.h"
#include "platform/core/Window.h"
#include "platform/draw/Compositor.h"
#include "platform/draw/TextRenderer.h"
#include "tests/support/Golden.h"
#include "tests/support/ScreenPoints.h"

namespace qm::qmcal {
namespace {

using platform::HWND;
using platform::POINT;

using ::qm::test::CentreOf;

class PickDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { backend_.SetToday({15, 3, 2001}); }
  static PickOptions Options() {
    PickOptions options;
    options.date = {31, 1, 2001};
    return options;
  }
  // Shows the dialog, lets `drive` act on it, and gives back the outcome.
  PickDialog::Outcome Run(PickDialog& dialog, const std::function<void()>& drive) {
    backend_.SetModalDriver([&](HWND) { drive(); });
    return dialog.Run();
  }
  platform::HeadlessBackend backend_;
};

TEST_F(PickDialogTest, TheLocalesLanguageAndFirstWeekdayStandInAndTheDialogSpeaksTheCalendarsLanguage) {
  PickOptions options = Options();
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
  options.firstDay = 7;
  options.title = "When?";
  options.cancelLabel = "Non";
  PickDialog french(options);
  EXPECT_EQ(french.Form().Calendar().Language(), 2);
  EXPECT_EQ(french.Form().Calendar().FirstDayOfWeek(), 7);
  EXPECT_EQ(french.OkButton().Caption(), u"Valider");
  EXPECT_EQ(french.CancelButton().Caption(), u"Non");
  EXPECT_EQ(platform::GetWindowTextA(french.Form().GetForm().hWnd()), "When?");
}

TEST_F(PickDialogTest, PageKeysHomeEndAndTheWheelMoveTheSelectionAndAnnounceIt) {
  PickDialog dialog(Options());
  calendar::qmCalendar& calendar = dialog.Form().Calendar();
  int events = 0;
  dialog.Form().Host().onEvent = [&](platform::ControlSite&, int32_t id, std::vector<platform::Variant>&) {
    EXPECT_EQ(id, static_cast<int32_t>(calendar::CalendarEvent::DateChanged));
    ++events;
  };
  struct Step {
    int16_t key, shift;
    Date expected;
  };
  // From 31 January 2001: the day is cut to each month's length and stays cut.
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
      EXPECT_EQ((Date{calendar.SelectedDateDay(), calendar.SelectedDateMonth(), calendar.SelectedDateYear()}),
                step.expected)
          << "key " << step.key << " shift " << step.shift;
    }
    // A notch towards the user is the next month, two away from the user two months back; half notches
    // add up; a turn over a button moves nothing.
    platform::InputMouseWheel(onCalendar, -platform::WHEEL_DELTA);
    EXPECT_EQ(calendar.SelectedDateMonth(), 1);
    EXPECT_EQ(calendar.SelectedDateYear(), 2002);
    platform::InputMouseWheel(onCalendar, 2 * platform::WHEEL_DELTA);
    EXPECT_EQ(calendar.SelectedDateMonth(), 11);
    platform::InputMouseWheel(onCalendar, -platform::WHEEL_DELTA / 2);
    EXPECT_EQ(calendar.SelectedDateMonth(), 11);
    platform::InputMouseWheel(onCalendar, -platform::WHEEL_DELTA / 2);
    EXPECT_EQ(calendar.SelectedDateMonth(), 12);
    platform::InputMouseWheel(onButton, -platform::WHEEL_DELTA);
    EXPECT_EQ(calendar.SelectedDateMonth(), 12);
    backend_.KeyDown(platform::VK_ESCAPE);
  });
  EXPECT_EQ(events, 12) << "a DateChanged for each of the eight keys and four notches that moved the date";
  // The years end where the calendar's do.
  PickOptions last = Options();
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
  options.timeoutSeconds = 2;
  options.extraButtons = {"Later", "Never"};
  PickDialog timed(options);
  EXPECT_EQ(Run(timed,
                [&] {
                  backend_.KeyDown(platform::VK_NEXT);
                  backend_.Advance(2000);
                }),
            PickDialog::Outcome::TimedOut);
  EXPECT_EQ(timed.Picked(), (Date{28, 2, 2001}));

  PickDialog extra(options);
  ASSERT_EQ(extra.ExtraButtons().size(), 2u);
  EXPECT_EQ(Run(extra, [&] { backend_.Click(CentreOf(extra.ExtraButtons()[1]->hWnd())); }),
            PickDialog::Outcome::ExtraButton);
  EXPECT_EQ(extra.PressedLabel(), "Never");
}

// The text's label lies inside the dialog above the calendar, and lays out all its text: no line left out.
void ExpectWhollyShown(PickDialog& dialog) {
  ASSERT_NE(dialog.TextLabel(), nullptr);
  platform::RECT form, calendar, label;
  platform::GetWindowRect(dialog.Form().GetForm().hWnd(), &form);
  platform::GetWindowRect(dialog.Form().ControlWindow(), &calendar);
  platform::GetWindowRect(dialog.TextLabel()->hWnd(), &label);
  EXPECT_GE(label.left, form.left);
  EXPECT_LE(label.right, form.right);
  EXPECT_LE(label.bottom, calendar.top);
  const platform::TextMetrics layout = dialog.TextLabel()->CaptionLayout();
  EXPECT_FALSE(layout.cut) << platform::ToUtf8(dialog.TextLabel()->Caption());
  EXPECT_LE(layout.width, label.right - label.left);
  EXPECT_LE(layout.height, label.bottom - label.top);
}

TEST_F(PickDialogTest, ALongTextWidensTheDialogAsFarAsTheScreenAllowsAndWrapsTheRest) {
  PickOptions options = Options();
  PickDialog plain(options);
  EXPECT_EQ(plain.TextLabel(), nullptr);
  platform::RECT plainRect;
  platform::GetWindowRect(plain.Form().GetForm().hWnd(), &plainRect);

  options.text =
      "<b>Pick</b> the day.\nThis second paragraph runs on and on, far wider than the calendar and wider "
      "than three quarters of the screen, so that the dialog widens as far as it may and then wraps "
      "the words onto further lines, every one of them shown whole.";
  PickDialog wide(options);
  platform::RECT wideRect;
  platform::GetWindowRect(wide.Form().GetForm().hWnd(), &wideRect);
  EXPECT_GT(wideRect.right - wideRect.left, plainRect.right - plainRect.left);
  EXPECT_LE(wideRect.right - wideRect.left, platform::GetScreen().widthPixels);
  ExpectWhollyShown(wide);
  EXPECT_GE(wide.TextLabel()->CaptionLayout().lines, 3);
  EXPECT_EQ(wide.TextLabel()->Describe().name.rfind("Pick the day.\nThis second", 0), 0u) << "named by its text";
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
  EXPECT_EQ(form.right - form.left, 600);
  EXPECT_EQ(form.bottom - form.top, 500);
  EXPECT_GT(dialog.Form().Site().Height(), DefaultCalendarHeight) << "the calendar grew with the dialog";
  EXPECT_GE(calendar.left, form.left);
  EXPECT_LE(calendar.right, form.right);
  EXPECT_LE(calendar.bottom, ok.top);
  EXPECT_LE(ok.bottom, form.bottom);
  ExpectWhollyShown(dialog);
  // A size below the natural one leaves the natural one.
  options.width = options.height = 10;
  PickDialog small(options);
  EXPECT_EQ(small.Form().Site().Height(), DefaultCalendarHeight);
}

// A window's place within the dialog's own, in pixels.
platform::RECT PlaceIn(HWND window, HWND dialog) {
  platform::RECT r, d;
  platform::GetWindowRect(window, &r);
  platform::GetWindowRect(dialog, &d);
  return {r.left - d.left, r.top - d.top, r.right - d.left, r.bottom - d.top};
}

int32_t WidthOf(HWND window) {
  platform::RECT r;
  platform::GetWindowRect(window, &r);
  return r.right - r.left;
}

// Sizes past the screen are the screen's, never an error: the dialog, its calendar and its buttons stay on it. A
// width alone grows the calendar only as far as the screen's height lets the dialog grow.
TEST_F(PickDialogTest, ASizePastTheScreenIsClampedToIt) {
  const platform::ScreenMetrics& screen = platform::GetScreen();
  struct Case {
    int32_t width, height;
  };
  for (const Case c : {Case{2500, 0}, Case{0, 2400}, Case{2500, 2400}, Case{screen.widthPixels, 0}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    PickOptions options = Options();
    options.width = c.width;
    options.height = c.height;
    options.text = "Above";
    PickDialog dialog(options);
    platform::RECT form, ok;
    platform::GetWindowRect(dialog.Form().GetForm().hWnd(), &form);
    platform::GetWindowRect(dialog.OkButton().hWnd(), &ok);
    EXPECT_GE(form.left, 0);
    EXPECT_GE(form.top, 0);
    EXPECT_LE(form.right, screen.widthPixels);
    EXPECT_LE(form.bottom, screen.heightPixels);
    EXPECT_LE(ok.bottom, form.bottom);
    ExpectWhollyShown(dialog);
  }
}

// The desktop's order, the placement options and a dialog without buttons.
TEST_F(PickDialogTest, ButtonOrderPlacementAndNoButtons) {
  PickOptions options = Options();
  options.okBeforeCancel = true;
  PickDialog okFirst(options);
  const HWND form = okFirst.Form().GetForm().hWnd();
  EXPECT_EQ(PlaceIn(okFirst.CancelButton().hWnd(), form).right, WidthOf(form) - 8);
  EXPECT_LT(PlaceIn(okFirst.OkButton().hWnd(), form).right, PlaceIn(okFirst.CancelButton().hWnd(), form).left);

  const platform::ScreenMetrics& screen = platform::GetScreen();
  struct Case {
    std::optional<int32_t> x, y;
    bool center;
    const char* name;
  };
  const Case cases[] = {{10, 20, false, "at a position"},
                        {-1, -1, false, "at the right and bottom edges"},
                        {std::nullopt, std::nullopt, true, "centred"},
                        {99999, -99999, false, "a position off the screen kept on it"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    options.posX = c.x;
    options.posY = c.y;
    options.center = c.center;
    PickDialog placed(options);
    platform::RECT r;
    platform::GetWindowRect(placed.Form().GetForm().hWnd(), &r);
    const int32_t spareX = screen.widthPixels - (r.right - r.left), spareY = screen.heightPixels - (r.bottom - r.top);
    const int32_t wantX = !c.x ? spareX / 2 : *c.x == -1 ? spareX : std::clamp(*c.x, 0, spareX);
    const int32_t wantY = c.center ? spareY / 2 : *c.y == -1 ? spareY : std::clamp(*c.y, 0, spareY);
    EXPECT_NEAR(r.left, wantX, 1);
    EXPECT_NEAR(r.top, wantY, 1);
  }

  options = Options();
  PickDialog with(options);
  options.noButtons = true;
  PickDialog without(options);
  EXPECT_FALSE(without.OkButton().Visible());
  EXPECT_FALSE(without.CancelButton().Visible());
  platform::RECT a, b;
  platform::GetWindowRect(with.Form().GetForm().hWnd(), &a);
  platform::GetWindowRect(without.Form().GetForm().hWnd(), &b);
  EXPECT_LT(b.bottom - b.top, a.bottom - a.top) << "no room kept for a row of buttons";
}

// The colour of an image's pixel as 0x00BBGGRR.
uint32_t PixelAt(cairo_surface_t* image, int x, int y) {
  cairo_surface_flush(image);
  const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(image) +
                                                      y * cairo_image_surface_get_stride(image));
  const uint32_t p = row[x];
  return platform::RGB(static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p));
}

// The first and last columns of dark ink (black text on the grey face) between two rows of a picture.
std::pair<int32_t, int32_t> InkColumns(cairo_surface_t* shot, int32_t top, int32_t bottom) {
  int32_t first = cairo_image_surface_get_width(shot), last = -1;
  for (int32_t y = top; y < bottom; ++y)
    for (int32_t x = 0; x < cairo_image_surface_get_width(shot); ++x)
      if ((PixelAt(shot, x, y) & 0xFF) < 0x60) first = std::min(first, x), last = std::max(last, x);
  return {first, last};
}

// A right-to-left locale mirrors the dialog: the text on the right, the buttons from the left margin with OK
// first; the calendar keeps its place and its grid its order.
TEST_F(PickDialogTest, ARightToLeftLocaleMirrorsTheDialogAndTheCalendarKeepsItsOrder) {
  PickOptions options = Options();
  options.text = "Choose a day";
  options.extraButtons = {"Later"};
  PickDialog ltr(options);
  options.localeRightToLeft = true;
  PickDialog rtl(options);
  ASSERT_FALSE(ltr.RightToLeft());
  ASSERT_TRUE(rtl.RightToLeft());
  const HWND ltrForm = ltr.Form().GetForm().hWnd(), rtlForm = rtl.Form().GetForm().hWnd();
  const int32_t width = WidthOf(ltrForm);
  ASSERT_EQ(WidthOf(rtlForm), width);
  const int32_t margin = 8;  // 120 twips at 96 DPI

  const platform::RECT ltrOk = PlaceIn(ltr.OkButton().hWnd(), ltrForm);
  const platform::RECT ltrCancel = PlaceIn(ltr.CancelButton().hWnd(), ltrForm);
  const platform::RECT ltrLater = PlaceIn(ltr.ExtraButtons()[0]->hWnd(), ltrForm);
  // Cancel before OK, which ends the row at the right margin; mirrored, OK starts it at the left one.
  EXPECT_EQ(ltrOk.right, width - margin);
  EXPECT_LT(ltrCancel.right, ltrOk.left);
  EXPECT_LT(ltrLater.right, ltrCancel.left);
  const platform::RECT rtlOk = PlaceIn(rtl.OkButton().hWnd(), rtlForm);
  const platform::RECT rtlCancel = PlaceIn(rtl.CancelButton().hWnd(), rtlForm);
  const platform::RECT rtlLater = PlaceIn(rtl.ExtraButtons()[0]->hWnd(), rtlForm);
  EXPECT_EQ(rtlOk.left, margin);
  // Each button is where its mirror image in the left-to-right dialog is.
  for (const auto& [mirrored, original] : {std::pair{rtlOk, ltrOk}, {rtlCancel, ltrCancel}, {rtlLater, ltrLater}}) {
    EXPECT_EQ(mirrored.left, width - original.right);
    EXPECT_EQ(mirrored.right, width - original.left);
    EXPECT_EQ(mirrored.top, original.top);
  }

  const platform::RECT ltrText = PlaceIn(ltr.TextLabel()->hWnd(), ltrForm);
  const platform::RECT rtlText = PlaceIn(rtl.TextLabel()->hWnd(), rtlForm);
  EXPECT_EQ(ltrText.left, margin);
  EXPECT_EQ(rtlText.right, width - margin);
  EXPECT_EQ(rtlText.right - rtlText.left, ltrText.right - ltrText.left);
  ExpectWhollyShown(rtl);

  const platform::RECT ltrCalendar = PlaceIn(ltr.Form().ControlWindow(), ltrForm);
  const platform::RECT rtlCalendar = PlaceIn(rtl.Form().ControlWindow(), rtlForm);
  EXPECT_EQ(rtlCalendar.left, ltrCalendar.left);
  EXPECT_EQ(rtlCalendar.top, ltrCalendar.top);
  // Each shown on its own, so that each calendar holds the focus as it is pictured.
  ltr.Form().GetForm().Show();
  cairo_surface_t* ltrShot = platform::SnapshotWindow(ltrForm);
  ltr.Form().GetForm().Unload();
  rtl.Form().GetForm().Show();
  cairo_surface_t* rtlShot = platform::SnapshotWindow(rtlForm);
  int differing = 0;
  for (int32_t y = ltrCalendar.top; y < ltrCalendar.bottom; ++y)
    for (int32_t x = ltrCalendar.left; x < ltrCalendar.right; ++x)
      differing += PixelAt(ltrShot, x, y) != PixelAt(rtlShot, x, y);
  EXPECT_EQ(differing, 0) << "the calendar is drawn the same, its weekdays and days in their order";
  // The text's ink lies on the left in one and on the right in the other.
  const auto [ltrFirst, ltrLast] = InkColumns(ltrShot, ltrText.top, ltrText.bottom);
  const auto [rtlFirst, rtlLast] = InkColumns(rtlShot, rtlText.top, rtlText.bottom);
  EXPECT_LT(ltrFirst, margin + 3);
  EXPECT_GT(rtlLast, width - margin - 4);
  EXPECT_EQ(rtlLast - rtlFirst, ltrLast - ltrFirst) << "the same line, moved";
  EXPECT_TRUE(test::MatchesGolden(rtlShot, "qmcal/picker-right-to-left.png"));
  cairo_surface_destroy(ltrShot);
  cairo_surface_destroy(rtlShot);
}

// Within the text, each paragraph starts on the side its own letters give: a Hebrew line at the right of an
// English one in a left-to-right dialog, an English line at the left of a Hebrew one in a mirrored dialog; a text
// without letters ("2001-03-15") on the dialog's side.
TEST_F(PickDialogTest, EachParagraphOfTheTextStartsOnTheSideOfItsOwnDirection) {
  struct Case {
    const char* text;
    bool rightToLeft;
    bool firstOnTheRight, secondOnTheRight;
  };
  const Case cases[] = {
      {"Choose the day of our meeting\nשלום", false, false, true},
      {"בחרו את יום הפגישה שלנו\nHello", true, true, false},
      {"2001-03-15\n12:30", false, false, false},
      {"2001-03-15\n12:30", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    PickOptions options = Options();
    options.text = c.text;
    options.localeRightToLeft = c.rightToLeft;
    PickDialog dialog(options);
    const platform::Label& label = *dialog.TextLabel();
    ASSERT_EQ(label.CaptionLayout().lines, 2);
    const HWND form = dialog.Form().GetForm().hWnd();
    const platform::RECT box = PlaceIn(label.hWnd(), form);
    dialog.Form().GetForm().Show();
    cairo_surface_t* shot = platform::SnapshotWindow(form);
    const int32_t middle = box.top + label.CaptionLayout().height / 2;
    const std::pair<int32_t, int32_t> lines[] = {InkColumns(shot, box.top, middle),
                                                 InkColumns(shot, middle, box.bottom)};
    // The second line is the shorter one in every case.
    ASSERT_LT(lines[1].second - lines[1].first, lines[0].second - lines[0].first - 20);
    for (int line = 0; line < 2; ++line) {
      const auto [first, last] = lines[line];
      const bool onTheRight = line == 0 ? c.firstOnTheRight : c.secondOnTheRight;
      SCOPED_TRACE(line);
      // Ink starts a pixel or two inside its side of the box, and the short line leaves the other side bare.
      if (onTheRight) {
        EXPECT_GE(last, box.right - 4);
      } else {
        EXPECT_LE(first, box.left + 2);
      }
      if (line == 1 && onTheRight) {
        EXPECT_GT(first, box.left + 10);
      }
      if (line == 1 && !onTheRight) {
        EXPECT_LT(last, box.right - 10);
      }
    }
    dialog.Form().GetForm().Unload();
    cairo_surface_destroy(shot);
  }
}

// The text's markup is drawn: bold, italic and a coloured span, line breaks as lines; markup that does not parse
// is drawn as the text it is.
TEST_F(PickDialogTest, TheTextsMarkupIsDrawnAndTextThatIsNotMarkupShowsAsWritten) {
  PickOptions options = Options();
  options.text = "<b>Bold</b> <i>italic</i> <span foreground=\"#ff0000\">red</span>\nA second line";
  PickDialog marked(options);
  const platform::Label& label = *marked.TextLabel();
  EXPECT_EQ(label.CaptionLayout().lines, 2);
  EXPECT_EQ(label.Describe().name, "Bold italic red\nA second line");
  const HWND form = marked.Form().GetForm().hWnd();
  marked.Form().GetForm().Show();
  cairo_surface_t* shot = platform::SnapshotWindow(form);
  const platform::RECT text = PlaceIn(label.hWnd(), form);
  int red = 0;
  for (int32_t y = text.top; y < text.bottom; ++y)
    for (int32_t x = text.left; x < text.right; ++x) {
      const uint32_t p = PixelAt(shot, x, y);
      red += platform::RedOf(p) > 0xC0 && platform::GreenOf(p) < 0x40 && platform::BlueOf(p) < 0x40;
    }
  EXPECT_GT(red, 10) << "the span's colour";
  // The label is as wide as the first line in its faces: wider than the same words plain.
  const platform::FontPtr font = label.GetFont();
  EXPECT_GT(text.right - text.left, platform::MeasureText(*font, 96, "Bold italic red").width);
  EXPECT_TRUE(test::MatchesGolden(shot, "qmcal/picker-markup.png"));
  cairo_surface_destroy(shot);

  options.text = "<b>Unclosed & \"quoted\"";
  PickDialog plain(options);
  EXPECT_EQ(plain.TextLabel()->Describe().name, options.text);
  EXPECT_EQ(plain.TextLabel()->CaptionLayout().width, platform::MeasureText(*font, 96, options.text).width);
  ExpectWhollyShown(plain);
}

}  // namespace
}  // namespace qm::qmcal
