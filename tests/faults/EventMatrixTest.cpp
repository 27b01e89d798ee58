// Every source of calendar events crossed with every kind of handler: the handler throws, writes its by-reference
// arguments, sets properties, marks dates, takes the calendar off the form, ends the whole form, unhooks the
// Subclass control that passes the calendar's messages on, opens or closes the month list. The control outlives
// its own notification (no freed memory touched under the sanitizer build) and ends in a sound state.
#include <gtest/gtest.h>

#include "calendar/MonthMath.h"
#include "platform/core/Error.h"
#include "platform/core/Messages.h"
#include "platform/core/Numbers.h"
#include "platform/core/Screen.h"
#include "platform/core/Window.h"
#include "subclass/Subclass.h"
#include "tests/faults/FaultFixture.h"

namespace qm::faults::test {
namespace {

using platform::POINT;
using platform::Variant;

enum class Act { Throw, WriteArguments, SetProperties, MarkDates, RemoveControl, EndForm, Unhook, OpenList, CloseList };
enum class Source { DayPress, ArrowPress, Click, DoubleClick, ArrowKey, Return, KeyPress, ListRelease };

const char* Name(Act a) {
  static const char* names[] = {"Throw",   "WriteArguments", "SetProperties", "MarkDates", "RemoveControl",
                                "EndForm", "Unhook",         "OpenList",      "CloseList"};
  return names[static_cast<int>(a)];
}
const char* Name(Source s) {
  static const char* names[] = {"DayPress", "ArrowPress", "Click",    "DoubleClick",
                                "ArrowKey", "Return",     "KeyPress", "ListRelease"};
  return names[static_cast<int>(s)];
}

constexpr int64_t PauseMs = platform::DoubleClickMs + 100;

class EventMatrixTest : public FaultTest {
 protected:
  POINT OnSurface(float xTwips, float yTwips) const {
    const platform::ScreenMetrics& m = platform::GetScreen();
    POINT p{static_cast<int32_t>(RoundHalfEvenValue(xTwips / m.TwipsPerPixelX())),
            static_cast<int32_t>(RoundHalfEvenValue(yTwips / m.TwipsPerPixelY()))};
    platform::ClientToScreen(calendar->picCalendar().hWnd(), &p);
    return p;
  }
  POINT Cell(int16_t dayIndex) const {
    const calendar::CalendarState& s = calendar->State();
    const int cell = dayIndex + 7;
    return OnSurface(s.GridLeft + (cell % 7 + 0.5f) * s.CellWidth, s.GridTop + (cell / 7 + 0.5f) * s.CellHeight);
  }
  POINT RightArrow() const {
    const calendar::CalendarState& s = calendar->State();
    return OnSurface(calendar->picCalendar().Width() - 100 - s.GridLeft / 2.0f, s.HeaderHeight / 2.0f);
  }
  POINT Title() const {
    const platform::ComboBox& combo = calendar->MonthYearCombo();
    return OnSurface(combo.Left() + combo.Width() / 2, calendar->State().HeaderHeight / 2.0f);
  }
  void Type(int16_t key) {
    calendar->picCalendar().SetFocus();
    backend->Type(key);
  }
  void ShowList(bool open) {
    platform::SendMessageA(calendar->MonthYearCombo().hWnd(), platform::CB_SHOWDROPDOWN, open ? 1 : 0, 0);
  }
  // The input of a source; a list release opens the list with a press on the title and releases on an entry.
  void Give(Source source) {
    backend->Advance(PauseMs);
    switch (source) {
      case Source::DayPress: backend->Press(Cell(20)); break;
      case Source::ArrowPress: backend->Press(RightArrow()); break;
      case Source::Click: backend->Click(Cell(20)); break;
      case Source::DoubleClick: backend->DoubleClick(Cell(18)); break;
      case Source::ArrowKey: Type(platform::VK_RIGHT); break;
      case Source::Return: Type(platform::VK_RETURN); break;
      case Source::KeyPress: Type('7'); break;
      case Source::ListRelease: {
        backend->Press(Title());
        platform::RECT r{};
        platform::GetWindowRect(calendar->MonthYearCombo().ListWindow(), &r);
        const POINT entry{(r.left + r.right) / 2, r.top + 3 * (r.bottom - r.top) / 4};
        backend->MoveTo(entry);
        backend->Release(entry);
        break;
      }
    }
  }
  // A Subclass control on the form hooks the calendar's picture with the input messages; its handler passes each
  // on, so the calendar's events are raised from inside the hook's procedure.
  void HookCalendar() {
    hook = subclass::Subclass::Create();
    host->Add(hook, "Subclass1", 0, 0, subclass::Subclass::DesignSize, subclass::Subclass::DesignSize);
    for (platform::UINT message : {platform::WM_KEYDOWN, platform::WM_CHAR, platform::WM_MOUSEMOVE,
                                   platform::WM_LBUTTONDOWN, platform::WM_LBUTTONUP, platform::WM_LBUTTONDBLCLK})
      hook->SetMessages(static_cast<int32_t>(message), true);
    hook->Sethwnd(calendar->picCalendar().hWnd());
  }
  static void PassOn(subclass::Subclass& from, std::vector<Variant>& args) {
    args[3].Assign(Variant(from.CallWndProc(args[0].ToInt32(), args[1].ToInt32(), args[2].ToInt32())));
  }
  void Act(enum Act act, platform::ControlSite& site, std::vector<Variant>& args) {
    switch (act) {
      case Act::Throw: throw Error(ErrorNumber::InvalidPropertyValue, "Invalid property value");
      case Act::WriteArguments:
        if (args.size() == 3) {
          args[0].Assign(Variant(int16_t{1}));
          args[1].Assign(Variant(int16_t{6}));
          args[2].Assign(Variant(int16_t{2005}));
        } else {
          args[0].Assign(Variant(int16_t{'x'}));
        }
        break;
      case Act::SetProperties:
        calendar->SetLanguage(2);
        calendar->SetFirstDayOfWeek(3);
        break;
      case Act::MarkDates: calendar->MarkDate(20, 3, 2001, 0x0000FF, 0x00FFFF); break;
      case Act::RemoveControl:
        calendar.reset();  // the host keeps no reference either
        host->Remove(site);
        break;
      case Act::EndForm:
        calendar.reset();
        hook.reset();
        host.reset();  // the form, both sites and this handler's own host go
        break;
      case Act::Unhook: hook->Sethwnd(0); break;
      case Act::OpenList: ShowList(true); break;
      case Act::CloseList: ShowList(false); break;
    }
  }
};

TEST_F(EventMatrixTest, EverySourceWithEveryHandler) {
  const Source sources[] = {Source::DayPress, Source::ArrowPress, Source::Click,    Source::DoubleClick,
                            Source::ArrowKey, Source::Return,     Source::KeyPress, Source::ListRelease};
  const enum Act acts[] = {Act::Throw,   Act::WriteArguments, Act::SetProperties, Act::MarkDates, Act::RemoveControl,
                           Act::EndForm, Act::Unhook,         Act::OpenList,      Act::CloseList};
  for (Source source : sources) {
    for (enum Act act : acts) {
      SCOPED_TRACE(std::string(Name(source)) + " x " + Name(act));
      TearDown();
      SetUp();
      calendar = PlaceCalendar();
      HookCalendar();
      std::weak_ptr<subclass::Subclass> weakHook = hook;
      const platform::HWND picture = calendar->picCalendar().hWnd(), form = host->GetForm().hWnd();
      calendar->SetSnglClckEvent(source == Source::Click);
      calendar->SetDblClckEvent(true);
      calendar->SetReturnkeyEvent(true);
      std::weak_ptr<calendar::qmCalendar> weak = calendar;
      int handled = 0, passed = 0;
      host->onEvent = [&](platform::ControlSite& site, int32_t, std::vector<Variant>& args) {
        if (hook && &site.Control() == hook.get()) {
          ++passed;
          return PassOn(*hook, args);
        }
        if (handled++ > 0) return;  // the first calendar event of the gesture acts
        Act(act, site, args);
      };
      bool threw = false;
      try {
        Give(source);
        backend->Advance(PauseMs);
        if (calendar) backend->Release(Cell(20));  // a gesture left half done ends
      } catch (const Error& e) {
        threw = true;
        EXPECT_EQ(e.Number(), ErrorNumber::InvalidPropertyValue);
      }
      EXPECT_GE(handled, 1) << "the source raised no event";
      if (source != Source::ListRelease) {
        EXPECT_GE(passed, 1) << "the calendar's input did not go through the hook";
      }
      if (threw) {
        EXPECT_EQ(act, Act::Throw) << "only the handler's own error leaves the input";
      }
      if (act == Act::RemoveControl) {
        EXPECT_TRUE(weak.expired());
        EXPECT_EQ(host->Find("qmCalendar1"), nullptr);
        continue;
      }
      if (act == Act::EndForm) {
        EXPECT_TRUE(weak.expired());
        EXPECT_TRUE(weakHook.expired());
        EXPECT_FALSE(platform::IsWindow(picture) || platform::IsWindow(form)) << "windows outlived their form";
        continue;
      }
      ASSERT_TRUE(calendar);
      EXPECT_TRUE(calendar::IsValidDate(
          {calendar->SelectedDateDay(), calendar->SelectedDateMonth(), calendar->SelectedDateYear()}));
      if (act == Act::Unhook) {
        EXPECT_EQ(hook->hwnd(), 0u);
      }
      if (act == Act::SetProperties) {
        EXPECT_EQ(calendar->Language(), 2);
        EXPECT_EQ(calendar->FirstDayOfWeek(), 3);
      }
      // And it still answers: the list closes and a key moves the day on.
      ShowList(false);
      const int16_t day = calendar->SelectedDateDay();
      handled = 1;
      Type(platform::VK_LEFT);
      EXPECT_NE(calendar->SelectedDateDay(), day);
    }
  }
}

}  // namespace
}  // namespace qm::faults::test
