// The calendar input fixture: the shown form, screen points of the calendar's regions, input and the event spy.
#include "tests/calendar/InputFixture.h"

#include <ostream>

#include "platform/core/Numbers.h"
#include "platform/core/Screen.h"
#include "platform/core/Window.h"

namespace qm::calendar::test {

// GoogleTest finds this operator by argument-dependent lookup and prints a failed comparison as
// 15.3.2001 instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Date& d) { return os << d.day << "." << d.month << "." << d.year; }

namespace {
// Longer than the double-click time: the next press starts a new click.
constexpr int64_t PauseMs = platform::DoubleClickMs + 100;
}  // namespace

void InputTest::SetUp() {
  // The base fixture comes first because the steps below use its host and calendar. The spy is
  // installed last, so nothing raised during showing and placing gets into events.
  CalendarTest::SetUp();
  ShowForm();
  Place(4200, 3600);
  host->onEvent = [this](platform::ControlSite&, int32_t id, std::vector<Variant>& args) {
    // Selection and repaint count are read before the handler runs, so they show what the control
    // had done by the time it raised the event.
    RaisedEvent e{id, {}, true, Selection(), RedrawCount()};
    for (const Variant& a : args) {
      e.args.push_back(a.ToInt16());
      e.byRef = e.byRef && a.IsByRef();
    }
    // Recorded before the handler runs: the arguments keep their raised values even if it
    // overwrites them, and an event it causes in turn is listed after this one.
    events.push_back(e);
    if (handler) handler(id, args);
  };
}

void InputTest::ShowForm() {
  const float t = platform::GetScreen().TwipsPerPixelX();
  host->GetForm().Move(100 * t, 100 * t, 6000, 5000);
  host->GetForm().Show();
}

POINT InputTest::ScreenPoint(float xTwips, float yTwips) const {
  const platform::ScreenMetrics& screen = platform::GetScreen();
  // Rounds to the nearest pixel, ties to even. The middle of day index 18 at 15 twips per pixel is
  // (2550, 2062.5) twips, which is pixel 170 and 137.5, rounded to 138.
  POINT p{static_cast<int32_t>(RoundHalfEvenValue(xTwips / screen.TwipsPerPixelX())),
          static_cast<int32_t>(RoundHalfEvenValue(yTwips / screen.TwipsPerPixelY()))};
  platform::ClientToScreen(calendar->picCalendar().hWnd(), &p);
  return p;
}

std::pair<float, float> InputTest::TwipsOf(POINT screen) const {
  // The point was passed by value, so converting it in place leaves the caller's copy alone.
  platform::ScreenToClient(calendar->picCalendar().hWnd(), &screen);
  const platform::ScreenMetrics& m = platform::GetScreen();
  return {static_cast<float>(screen.x) * m.TwipsPerPixelX(), static_cast<float>(screen.y) * m.TwipsPerPixelY()};
}

POINT InputTest::CellPoint(int16_t dayIndex) const {
  const CalendarState& s = State();
  // Skips the seven weekday names. The result follows the current layout, so a point taken before
  // a resize does not fit afterwards.
  const int cell = dayIndex + 7;
  return ScreenPoint(s.GridLeft + (cell % 7 + 0.5f) * s.CellWidth, s.GridTop + (cell / 7 + 0.5f) * s.CellHeight);
}

POINT InputTest::LeftArrowPoint() const { return ScreenPoint(State().GridLeft / 2.0f, State().HeaderHeight / 2.0f); }

POINT InputTest::RightArrowPoint() const {
  const float width = calendar->picCalendar().Width();
  // The right arrow's area starts at width - 100 - GridLeft; half of GridLeft further in is 3952.5
  // twips on a surface 4180 wide.
  return ScreenPoint(width - 100 - State().GridLeft / 2.0f, State().HeaderHeight / 2.0f);
}

void InputTest::PressAt(POINT p, platform::MouseButton button) {
  backend->Advance(PauseMs);
  backend->Press(p, button);
}

// Does not advance the clock, so the release still belongs to the press before it.
void InputTest::ReleaseAt(POINT p, platform::MouseButton button) { backend->Release(p, button); }

void InputTest::ClickAt(POINT p, platform::MouseButton button) {
  backend->Advance(PauseMs);
  backend->Click(p, button);
}

void InputTest::DoubleClickAt(POINT p) {
  backend->Advance(PauseMs);
  backend->DoubleClick(p);
}

void InputTest::TypeKey(int16_t keyCode, int16_t shift) {
  // Focus is set only when it is elsewhere, so a run of keys causes no further focus changes.
  if (!calendar->picCalendar().HasFocus()) calendar->picCalendar().SetFocus();
  backend->Type(keyCode, shift);
}

int32_t InputTest::ErrorOf(const std::function<void()>& input) {
  try {
    input();
  } catch (const Error& e) {
    return e.Number();
  } catch (...) {
    ADD_FAILURE() << "the input failed with something other than qm::Error";
    return -1;
  }
  // ADD_FAILURE lets the function go on to return a value, which the fatal assertions do not allow
  // in a non-void function.
  ADD_FAILURE() << "the input did not fail";
  return 0;
}

std::vector<int32_t> InputTest::EventIds() const {
  std::vector<int32_t> ids;
  for (const RaisedEvent& e : events) ids.push_back(e.id);
  return ids;
}

}  // namespace qm::calendar::test
