// The qmCalendar control: its state, child objects, events, marked dates, layout and painting.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calendar/CalendarState.h"
#include "calendar/Marks.h"
#include "platform/automation/Dispatch.h"
#include "platform/container/ChildSiteHost.h"
#include "platform/container/UserControl.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/Timer.h"

namespace qm::subclass {
class Subclass;
}

namespace qm::calendar {

// The month calendar. It lives on the heap (Create) and is placed by a container, which calls Initialize, then
// InitProperties or ReadProperties, then Resize whenever it grants a size.
class qmCalendar : public platform::UserControl, public std::enable_shared_from_this<qmCalendar> {
 public:
  static constexpr const char* CalendarClassName = "qmCalendar";
  // The calendar's interval for scrolling the month/year list, milliseconds.
  static constexpr int32_t DropdownInterval = 250;

  static std::shared_ptr<qmCalendar> Create();
  ~qmCalendar() override;

  // UserControl.
  std::string ClassName() const override { return CalendarClassName; }
  void Initialize() override;
  void Resize() override;
  platform::IDispatch& Dispatch() override { return dispatch_; }

  // The published members, filled by the control shell.
  platform::DispatchTable& DispatchMembers() { return dispatch_; }

  // Marks a date (day, month, year as given, unchecked) in its own number colour and cell colour, replacing an
  // earlier mark of the date; repaints twice. Overflow (6) once 32767 marks were made since the last UnMarkAll.
  void MarkDate(int16_t mDay, int16_t mMonth, int16_t mYear, platform::OLE_COLOR mForeColor,
                platform::OLE_COLOR mBackColor);
  // Removes the date's mark, if any, and repaints.
  void UnMarkDate(int16_t mDay, int16_t mMonth, int16_t mYear);
  // Removes every mark and repaints.
  void UnMarkAll();

  // Repaints the whole face: header, weekday row, day cells, the rule under the weekday row.
  void Redraw();
  // Width in twips that the month/year list needs: its widest entry in picCalendar's current font, plus 100.
  int32_t MeasureListWidth();

  const CalendarState& State() const { return state_; }
  platform::PictureBox& picCalendar() const { return *picCalendar_; }
  platform::ComboBox& MonthYearCombo() const { return *MonthYearCombo_; }
  platform::Timer& DropdownTimer() const { return *DropdownTimer_; }
  // The hook on the open month/year list, placed on the calendar as a control of its own.
  subclass::Subclass* Subclass1() const { return Subclass1_.get(); }

 protected:
  qmCalendar();

  // The state for the procedures that change it (input, properties).
  CalendarState& MutableState() { return state_; }

  // Raises DateSelected or DateChanged with the stored selection's own fields: what the handler assigns becomes
  // the selection at once.
  void RaiseOnSelection(CalendarEvent event);
  // Raises DateSelected or DateChanged with temporaries holding the date; what the handler assigns is dropped.
  void RaiseOnCopies(CalendarEvent event, int16_t day, int16_t month, int16_t year);
  // Raises KeyPress with the character code itself by reference.
  void RaiseKeyPress(int16_t& keyAscii);

  // The colours of the mark on day `day` of the shown month, if it is marked.
  std::optional<MarkColors> FindMark(int16_t day) const;
  // Lowers the selected day to the shown month's length (a day below 1 becomes 1; a month outside 1..12
  // leaves it alone).
  void ClampSelectedDay();

 private:
  void CreateChildren();

  // Resizing, step by step.
  void EnforceShape();
  void PlaceSurface();
  void ComputeCells();
  void ApplyFontSize();

  // Painting.
  void DrawHeader(int16_t month, int16_t year);
  void DrawHeaderBand();
  void DrawTitle(int16_t month, int16_t year);
  void DrawArrowheads();
  void DrawCell(int16_t index, const std::u16string& text, platform::OLE_COLOR textColor,
                platform::OLE_COLOR fillColor, bool bold, platform::OLE_COLOR frameColor);
  void DrawWeekdayRow();
  void DrawDays();
  void DrawDayOfMonth(int16_t cell, int16_t day);
  void DrawGridRule();

  // Mouse and keyboard (Mouse.cpp, Keyboard.cpp): the surface's notifications.
  int16_t HitTest(float X, float Y) const;
  void OnMouseDown(int16_t button, int16_t shift, float X, float Y);
  void OnClick();
  void OnDblClick();
  void OnKeyDown(int16_t& keyCode, int16_t shift);
  void OnKeyPress(int16_t& keyAscii);

  // The month/year list (MonthYearList.cpp): the title press opens it, the timer scrolls it, the hooked
  // release of the left button on it applies the chosen month.
  void TitlePress();
  void FillMonthYearList();
  platform::HWND FindListWindow();
  void OpenMonthYearList();
  void OnDropdownTimer();
  void OnListWndProc(int32_t& msg, int32_t& wParam, int32_t& lParam, int32_t& result);
  // Its steps and its wiring: the combo box's notifications, the timer's tick and Subclass1 on its own site.
  void CreateMonthYearList();
  void OnChildEvent(platform::ControlSite& site, int32_t eventId, std::vector<platform::Variant>& args);
  void PlaceMonthYearList();
  void StepListMonth(int16_t step);
  void ApplyListEntry(int32_t index);
  void EndListWatch();

  CalendarState state_;
  std::unique_ptr<platform::PictureBox> picCalendar_;
  std::unique_ptr<platform::ComboBox> MonthYearCombo_;
  std::unique_ptr<platform::Timer> DropdownTimer_;
  // It hooks the open list's window for the release of the left button.
  std::shared_ptr<subclass::Subclass> Subclass1_;
  // The container of Subclass1; declared after the objects its handler uses, so that it goes first.
  std::unique_ptr<platform::ChildSiteHost> childSites_;
  platform::DispatchTable dispatch_;
};

// Makes the class known to form files under "qmCalendar". Call once before loading a form that holds calendars.
void RegisterCalendarClass();

}  // namespace qm::calendar
