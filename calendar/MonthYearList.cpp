// The month/year drop-down list: opened by a press on the title, scrolled by the timer, chosen by the release; or
// opened by F4 or the title's action, moved by Up and Down, chosen by Return.
#include <algorithm>
#include <string_view>
#include <vector>

#include "calendar/Calendar.h"
#include "calendar/Languages.h"
#include "calendar/MonthMath.h"
#include "calendar/detail/DecimalText.h"
#include "platform/automation/Variant.h"
#include "platform/core/Numbers.h"
#include "platform/core/Scoped.h"
#include "platform/core/Screen.h"
#include "platform/core/Window.h"
#include "subclass/Subclass.h"

namespace qm::calendar {

namespace {
using platform::HWND;
using platform::POINT;
using platform::RECT;

constexpr int16_t ListEntries = 7;
constexpr int16_t MiddleEntryOffset = 4;  // entry i (1..7) shows ListMonth - 4 + i
constexpr double ProbeDepth = 1.1;        // the probe lies a tenth of the combo box's height below it
constexpr double ScrollRate = 10000.0;    // tick interval in ms times the pointer's distance in pixels
constexpr int ClassNameBuffer = 255;
constexpr const char* ListClassName = "ComboLBox";
constexpr int32_t ReleaseMessage = static_cast<int32_t>(platform::WM_LBUTTONUP);
constexpr int32_t KeyMessage = static_cast<int32_t>(platform::WM_KEYDOWN);
constexpr platform::WPARAM Open = static_cast<platform::WPARAM>(-1);
constexpr platform::WPARAM Close = 0;
}  // namespace

void qmCalendar::CreateMonthYearList() {
  MonthYearCombo_->onCloseUp = [this] { EndListWatch(); };
  // Return in the open list chooses its current entry as the release on it does.
  MonthYearCombo_->onClick = [this] { ApplyListEntry(MonthYearCombo_->ListIndex()); };
  DropdownTimer_->onTimer = [this] { OnDropdownTimer(); };

  childSites_ = std::make_unique<platform::ChildSiteHost>(Site());
  childSites_->onEvent = [this](platform::ControlSite& site, int32_t eventId, std::vector<platform::Variant>& args) {
    OnChildEvent(site, eventId, args);
  };
  Subclass1_ = subclass::Subclass::Create();
  platform::ControlSite& site = childSites_->Add(Subclass1_, "Subclass1", 0, 0, subclass::Subclass::DesignSize,
                                                 subclass::Subclass::DesignSize);
  // The control is invisible at run time; its designer square must not cover the calendar's corner.
  site.SetVisible(false);
}

void qmCalendar::OnChildEvent(platform::ControlSite& site, int32_t eventId, std::vector<platform::Variant>& args) {
  if (&site.Control() != Subclass1_.get() || eventId != subclass::Subclass::WndProcEventId || args.size() != 4) return;
  // A DateChanged handler may drop the calendar's last reference; it stays until the event has returned.
  const std::shared_ptr<qmCalendar> self = shared_from_this();
  int32_t msg = args[0].ToInt32(), wParam = args[1].ToInt32(), lParam = args[2].ToInt32(), result = args[3].ToInt32();
  OnListWndProc(msg, wParam, lParam, result);
  args[0].Assign(platform::Variant(msg));
  args[1].Assign(platform::Variant(wParam));
  args[2].Assign(platform::Variant(lParam));
  args[3].Assign(platform::Variant(result));
}

void qmCalendar::TitlePress() {
  MonthYearCombo_->SetFontName(picCalendar_->Surface().GetFont()->Name());
  OpenMonthYearList();
  Redraw();
}

void qmCalendar::OpenMonthYearListByKey() {
  if (MonthYearCombo_->DroppedDown()) return;
  MonthYearCombo_->SetFontName(picCalendar_->Surface().GetFont()->Name());
  RECT title{};
  platform::GetWindowRect(MonthYearCombo_->hWnd(), &title);
  platform::ContainerSite& site = Site();
  const platform::ScaleMode saved = site.GetScaleMode();
  site.SetScaleMode(platform::ScaleMode::Pixels);
  const auto restore = OnScopeExit([&site, saved] { site.SetScaleMode(saved); });
  PlaceMonthYearList(POINT{(title.left + title.right) / 2, (title.top + title.bottom) / 2});
  if (MonthYearCombo_->DroppedDown()) MonthYearCombo_->SetListIndex(MiddleEntryOffset - 1);
}

void qmCalendar::FillMonthYearList() {
  const HWND combo = MonthYearCombo_->hWnd();
  // Readers name the list by the month it opened on, as the title they pressed reads.
  MonthYearCombo_->SetAccessibleName(MonthName(state_.SelectedDateMonth) + u" " +
                                     detail::DecimalText(state_.SelectedDateYear));
  platform::SendMessageA(combo, platform::WM_SETREDRAW, Close, 0);
  MonthYearCombo_->Clear();
  for (int16_t i = 1; i <= ListEntries; ++i) {
    const MonthOfYear entry = StepMonth({state_.ListMonth, state_.ListYear},
                                        static_cast<int16_t>(i - MiddleEntryOffset));
    MonthYearCombo_->AddItem(MonthName(entry.Month) + u" " + detail::DecimalText(entry.Year));
    state_.ListItems[static_cast<size_t>(i - 1)] = ListItem{entry.Month, entry.Year};
  }
  state_.ListFilledFor = ListItem{state_.SelectedDateMonth, state_.SelectedDateYear};
  platform::SendMessageA(combo, platform::WM_SETREDRAW, Open, 0);
}

// The probe reads the combo box's size in twips, whatever unit is in force: the list is placed while the
// control's unit is pixels.
HWND qmCalendar::FindListWindow() {
  const platform::ScreenMetrics& screen = platform::GetScreen();
  POINT probe{RoundToInt32(MonthYearCombo_->WidthTwips() / 2.0 / screen.TwipsPerPixelX()),
              RoundToInt32(MonthYearCombo_->HeightTwips() * ProbeDepth / screen.TwipsPerPixelY())};
  platform::ClientToScreen(MonthYearCombo_->hWnd(), &probe);
  state_.ListWindow = platform::WindowFromPoint(probe);
  char name[ClassNameBuffer];
  const int n = platform::GetClassNameA(state_.ListWindow, name, ClassNameBuffer);
  if (n <= 1) return 0;
  return std::string_view(name, static_cast<size_t>(n)) == ListClassName ? state_.ListWindow : 0;
}

// The control's coordinate unit is pixels for as long as the list is being placed.
void qmCalendar::OpenMonthYearList() {
  platform::ContainerSite& site = Site();
  const platform::ScaleMode saved = site.GetScaleMode();
  site.SetScaleMode(platform::ScaleMode::Pixels);
  const auto restore = OnScopeExit([&site, saved] { site.SetScaleMode(saved); });
  PlaceMonthYearList(std::nullopt);
}

// Centred on picCalendar's width and, vertically, on the pointer, so that the middle entry (the selected month)
// lies under it.
void qmCalendar::PlaceMonthYearList(std::optional<POINT> anchor) {
  state_.ListWidth = RoundToInt32(MeasureListWidth() / double{platform::GetScreen().TwipsPerPixelX()});
  state_.ListMonth = state_.SelectedDateMonth;
  state_.ListYear = state_.SelectedDateYear;
  const HWND combo = MonthYearCombo_->hWnd();
  state_.ListHeight = CheckedInt32(int64_t{ListEntries} *
                                   platform::SendMessageA(combo, platform::CB_GETITEMHEIGHT, 0, 0));
  POINT pointer{};
  if (anchor) pointer = *anchor;
  else platform::GetCursorPos(&pointer);
  const int32_t y = RoundToInt32(pointer.y - state_.ListHeight / 2.0);
  RECT own{};
  platform::GetWindowRect(hWnd(), &own);
  const int32_t x = RoundToInt32((double{picCalendar_->Width()} - state_.ListWidth) / 2.0 + own.left);

  platform::SendMessageA(combo, platform::CB_SHOWDROPDOWN, Open, 0);
  const HWND list = FindListWindow();
  if (list == 0) {
    platform::SendMessageA(combo, platform::CB_SHOWDROPDOWN, Close, 0);
    return;
  }
  platform::SetWindowPos(list, platform::HWND_TOPMOST, x, y, state_.ListWidth, 0, 0);
  // An interval of 0 left by the last opening would keep this list from ever scrolling. Without a button held the
  // pointer's place means nothing, and the list scrolls only by its keys.
  if (DropdownTimer_->Interval() == 0) DropdownTimer_->SetInterval(DropdownInterval);
  DropdownTimer_->SetEnabled(!anchor);
  FillMonthYearList();
  Subclass1_->Sethwnd(list);
  Subclass1_->SetMessages(ReleaseMessage, true);
  if (anchor) Subclass1_->SetMessages(KeyMessage, true);
}

// One month per tick while the pointer is above or below the list, the faster the farther it is from the
// list's top edge (in both directions, so below the list the distance includes its height).
void qmCalendar::OnDropdownTimer() {
  POINT pointer{};
  platform::GetCursorPos(&pointer);
  RECT list{};
  platform::GetWindowRect(state_.ListWindow, &list);
  const int32_t d = pointer.y - list.top;
  double q = 0;
  if (d < 0) {
    StepListMonth(-1);
    FillMonthYearList();
    q = -ScrollRate / d;
  } else if (d > state_.ListHeight) {
    StepListMonth(1);
    FillMonthYearList();
    q = ScrollRate / d;
  } else {
    DropdownTimer_->SetInterval(DropdownInterval);
    return;
  }
  DropdownTimer_->SetInterval(std::min(DropdownInterval, RoundToInt32(q)));
}

bool qmCalendar::ScrollListByKey(int32_t keyCode) {
  const int32_t index = MonthYearCombo_->ListIndex();
  const bool up = keyCode == platform::VK_UP && index == 0;
  const bool down = keyCode == platform::VK_DOWN && index == ListEntries - 1;
  if (!up && !down) return false;
  StepListMonth(up ? -1 : 1);
  FillMonthYearList();
  MonthYearCombo_->SetListIndex(index);
  return true;
}

void qmCalendar::StepListMonth(int16_t step) {
  const MonthOfYear next = StepMonth({state_.ListMonth, state_.ListYear}, step);
  state_.ListMonth = next.Month;
  state_.ListYear = next.Year;
}

// Only the release of the left button is selected; it is not passed on, so the list takes no action of its own.
void qmCalendar::OnListWndProc(int32_t& msg, int32_t& wParam, int32_t& lParam, int32_t& result) {
  if (msg == KeyMessage && ScrollListByKey(wParam)) {
    result = 0;
    return;
  }
  if (msg != ReleaseMessage) {
    result = Subclass1_->CallWndProc(msg, wParam, lParam);
    return;
  }
  EndListWatch();
  const HWND combo = MonthYearCombo_->hWnd();
  // Closed however the choice ends: a failing handler must not leave the list open, holding the mouse with
  // nothing watching it.
  const auto close = OnScopeExit([combo] { platform::SendMessageA(combo, platform::CB_SHOWDROPDOWN, Close, 0); });
  ApplyListEntry(MonthYearCombo_->ListIndex());
}

// Entry `index` (0..6) becomes the selected month and year, the day cut to the month's length; -1 changes
// nothing and repaints nothing.
void qmCalendar::ApplyListEntry(int32_t index) {
  if (index < 0 || index >= ListEntries) return;
  const ListItem item = state_.ListItems[static_cast<size_t>(index)];
  // Only an entry of the list built for the date now shown, naming a month the calendar holds: a date changed
  // while the list was open (by a handler or a property) leaves entries built for another one, and a list built
  // around a date stored as given may name no month at all.
  if (state_.ListFilledFor != ListItem{state_.SelectedDateMonth, state_.SelectedDateYear} ||
      !IsValidDate({1, item.Month, item.Year}))
    return;
  // Within a date range the day moves into it; a month that holds none of its dates is not taken.
  const std::optional<CalendarDate> to = IntoRange(
      {ClampDay({state_.SelectedDateDay, item.Month, item.Year}), item.Month, item.Year});
  if (!to) return;
  const bool changed = item.Year != state_.SelectedDateYear || item.Month != state_.SelectedDateMonth;
  if (changed) {
    state_.SelectedDateMonth = item.Month;
    state_.SelectedDateYear = item.Year;
  }
  ClampSelectedDay();
  state_.SelectedDateDay = to->Day;
  if (changed) RaiseOnSelection(CalendarEvent::DateChanged);
  Redraw();
}

// Back to closed: nothing hooked and no tick, however the list closed.
void qmCalendar::EndListWatch() {
  Subclass1_->Sethwnd(0);
  Subclass1_->SetMessages(ReleaseMessage, false);
  Subclass1_->SetMessages(KeyMessage, false);
  DropdownTimer_->SetEnabled(false);
}

}  // namespace qm::calendar
