// The calendar test fixture: the headless screen, the placed calendar and the recorded Redraws.
#include "tests/calendar/CalendarFixture.h"

#include "platform/core/Numbers.h"
#include "platform/core/Screen.h"
#include "platform/draw/Font.h"

namespace qm::calendar::test {

// Builds a calendar on a headless screen and turns its flat drawing log back into structured
// repaints. Restart makes the screen, the pinned date and an empty form; Place then creates the
// calendar and gives it the log before adding it to the form, because InitProperties passes that
// pointer on to the surface. Redraws cuts the log into pieces of OpsPerRedraw operations, and
// LastRedraw takes the newest. Repaints pile up in the one log until it is cleared.
void TestCalendar::InitProperties() {
  // The tests' pictures and text widths are those of the pinned face, whatever a machine's default.
  picCalendar().Surface().SetFont(platform::Font::Create("DejaVu Sans", 8.25));
  MonthYearCombo().SetFontName("DejaVu Sans");
  picCalendar().Surface().SetRecorder(recorder);
}

void TestCalendar::Resize() {
  ++resizes;
  qmCalendar::Resize();
}

namespace {

// Corner and colour are both needed, since the cells and the closing rule are filled boxes as
// well.
bool StartsRedraw(const DrawOp& op) {
  return op.kind == DrawKind::FilledBox && op.x1 == 0 && op.y1 == 0 && op.color == ButtonFace;
}

// One moving index reads the operations in drawing order. The log is indexed without a bounds
// check, so the caller must make sure that 407 operations remain from `at`.
RedrawOps ParseRedraw(const DrawLog& log, size_t at) {
  RedrawOps r;
  size_t i = at;
  for (DrawOp& op : r.band) op = log[i++];
  r.title = log[i++];
  EXPECT_EQ(r.title.kind, DrawKind::Print) << "op " << i - 1;
  // The arrow lines are copied unchecked; a wrong number of them shows up as a wrong kind at the
  // refresh that follows.
  for (int n = 0; n < 202; ++n) r.arrows.push_back(log[i++]);
  r.refresh = log[i++];
  EXPECT_EQ(r.refresh.kind, DrawKind::Refresh) << "op " << i - 1;
  for (CellOps& cell : r.cells) {
    cell.clear = log[i++];
    cell.fill = log[i++];
    cell.frame = log[i++];
    cell.text = log[i++];
    EXPECT_EQ(cell.clear.kind, DrawKind::FilledBox) << "op " << i - 4;
    EXPECT_EQ(cell.fill.kind, DrawKind::FilledBox) << "op " << i - 3;
    EXPECT_EQ(cell.frame.kind, DrawKind::Box) << "op " << i - 2;
    EXPECT_EQ(cell.text.kind, DrawKind::Print) << "op " << i - 1;
  }
  r.rule = log[i++];
  EXPECT_EQ(r.rule.kind, DrawKind::FilledBox) << "op " << i - 1;
  return r;
}

}  // namespace

std::vector<RedrawOps> Redraws(const DrawLog& log) {
  std::vector<RedrawOps> redraws;
  for (size_t i = 0; i < log.size();) {
    if (!StartsRedraw(log[i])) {
      ++i;
      continue;
    }
    // Stops before reading past the end but keeps the repaints already parsed: with 507 operations
    // and starts at 0 and 407, the second has only 100 left, so one is returned and the test
    // fails.
    if (log.size() - i < OpsPerRedraw) {
      ADD_FAILURE() << "a Redraw starting at op " << i << " is cut short";
      break;
    }
    redraws.push_back(ParseRedraw(log, i));
    i += OpsPerRedraw;
  }
  return redraws;
}

void CalendarTest::Restart(int dpi, platform::LocalDate today) {
  // Calendar and form go before the backend they were built on, and the old backend goes before a
  // new one is made. `site` owns nothing and is cleared by hand.
  calendar.reset();
  site = nullptr;
  host.reset();
  backend.reset();
  platform::ScreenMetrics screen;
  screen.dpi = dpi;
  backend = std::make_unique<platform::HeadlessBackend>(screen);
  backend->SetToday(today);
  host = std::make_unique<platform::FormHost>();
  log.clear();
}

void CalendarTest::Place(float width, float height) {
  calendar = TestCalendar::Create();
  calendar->recorder = &log;
  site = &host->Add(calendar, "qmCalendar1", 0, 0, width, height);
}

void CalendarTest::Show(int16_t day, int16_t month, int16_t year, int32_t language, int32_t firstDayOfWeek) {
  // Writing the state directly goes round the setters and whatever they would do. Clearing the log
  // just before the repaint leaves only that repaint in it.
  CalendarState& state = calendar->MutableState();
  state.SelectedDateDay = day;
  state.SelectedDateMonth = month;
  state.SelectedDateYear = year;
  state.Language = language;
  state.FirstDayOfWeek = firstDayOfWeek;
  log.clear();
  calendar->Redraw();
}

RedrawOps CalendarTest::LastRedraw() const {
  std::vector<RedrawOps> all = Redraws(log);
  if (all.empty()) {
    ADD_FAILURE() << "no Redraw was recorded";
    // ADD_FAILURE does not leave the function, so an empty record is returned and the test runs
    // on, already failed.
    return {};
  }
  return all.back();
}

uint32_t CalendarTest::PixelAtTwips(float x, float y) const {
  const platform::ScreenMetrics& screen = platform::GetScreen();
  // At 96 dpi a pixel is 15 twips, so 1530 twips is pixel 102. Halves round to the even neighbour,
  // 2.5 to 2.
  return Surface().PixelAt(static_cast<int32_t>(RoundHalfEvenValue(x / screen.TwipsPerPixelX())),
                           static_cast<int32_t>(RoundHalfEvenValue(y / screen.TwipsPerPixelY())));
}

std::u16string Digits(int value) {
  const std::string text = std::to_string(value);
  // Copying char by char is enough because to_string gives only ASCII digits and perhaps a minus
  // sign.
  return std::u16string(text.begin(), text.end());
}

}  // namespace qm::calendar::test
