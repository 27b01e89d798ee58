// The calendar input fixture: a shown form, screen points found from the calendar's geometry, an event spy.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/automation/Variant.h"
#include "platform/core/Error.h"
#include "platform/core/Messages.h"
#include "platform/core/Types.h"
#include "tests/calendar/CalendarFixture.h"

namespace qm::calendar::test {

using platform::POINT;
using platform::Variant;

struct Date {
  int16_t day, month, year;
  bool operator==(const Date&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Date& d);

// One FireEvent as the host's handler saw it.
struct RaisedEvent {
  int32_t id;
  std::vector<int16_t> args;
  bool byRef;
  Date stored;     // the calendar's selection while the handler ran
  size_t redraws;  // Redraws recorded before the event was raised
};

// Event ids as the host sees them.
constexpr int32_t DateSelectedId = 1;
constexpr int32_t DateChangedId = 2;
constexpr int32_t KeyPressId = 3;

constexpr int16_t KeyReturn = platform::VK_RETURN;
constexpr int16_t KeyLeft = platform::VK_LEFT;
constexpr int16_t KeyUp = platform::VK_UP;
constexpr int16_t KeyRight = platform::VK_RIGHT;
constexpr int16_t KeyDown = platform::VK_DOWN;
constexpr int16_t ShiftMask = 1;

class InputTest : public CalendarTest {
 protected:
  // The form shown, the calendar placed at 4200 x 3600 twips, the spy on.
  void SetUp() override;
  // Shows the host's form 100 pixels in from the screen's corner, 6000 x 5000 twips.
  void ShowForm();
  // Selects the date and first weekday and repaints, recording from that repaint on (see Show).
  void Select(Date date, int32_t firstDayOfWeek = 1) { Show(date.day, date.month, date.year, 0, firstDayOfWeek); }
  Date Selection() const { return {State().SelectedDateDay, State().SelectedDateMonth, State().SelectedDateYear}; }
  size_t RedrawCount() const { return Redraws(log).size(); }

  // The screen pixel whose point on picCalendar, in twips, lies nearest the given one.
  POINT ScreenPoint(float xTwips, float yTwips) const;
  // The twips picCalendar reports for a press at the screen pixel.
  std::pair<float, float> TwipsOf(POINT screen) const;
  // The middle of day index 0..41 (cell index - 7), of the arrows' areas and of the title.
  POINT CellPoint(int16_t dayIndex) const;
  POINT LeftArrowPoint() const;
  POINT RightArrowPoint() const;

  // Input a user gives; each mouse action waits out the double-click time first, so it is never taken for the
  // second half of a double press.
  void PressAt(POINT p, platform::MouseButton button = platform::MouseButton::Left);
  void ReleaseAt(POINT p, platform::MouseButton button = platform::MouseButton::Left);
  void ClickAt(POINT p, platform::MouseButton button = platform::MouseButton::Left);
  void DoubleClickAt(POINT p);
  void ClickCell(int16_t dayIndex) { ClickAt(CellPoint(dayIndex)); }
  void ClickLeftArrow() { ClickAt(LeftArrowPoint()); }
  void ClickRightArrow() { ClickAt(RightArrowPoint()); }
  // A key typed on the focused calendar: key down, its character when it has one, key up.
  void TypeKey(int16_t keyCode, int16_t shift = 0);

  // The error number of what `input` throws; fails the test when it throws nothing or no qm::Error.
  int32_t ErrorOf(const std::function<void()>& input);
  std::vector<int32_t> EventIds() const;

  // Every event raised, in order.
  std::vector<RaisedEvent> events;
  // Runs inside the host's handler after the event is recorded; may write to the arguments or call the control.
  std::function<void(int32_t id, std::vector<Variant>& args)> handler;
};

}  // namespace qm::calendar::test
