// The qmCalendar control: its state, child objects, events, marked dates, layout and painting.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "calendar/CalendarState.h"
#include "calendar/Marks.h"
#include "calendar/MonthMath.h"
#include "calendar/detail/CalendarAccessible.h"
#include "calendar/detail/ShownFace.h"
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
  // Return is the calendar's while it chooses the date; else a form's default button may have it.
  bool WantsKey(int16_t keyCode) override { return keyCode == platform::VK_RETURN && ReturnkeyEvent(); }

  // The published members by name and dispatch id (DispatchIds.h), filled when the object is made.
  platform::DispatchTable& DispatchMembers() { return dispatch_; }

  // Stored properties (Persistence.cpp): a new control keeps its initial values; a loaded one reads its
  // settings and repaints (one that has had no size yet paints at its first resize); saving writes them with their
  // defaults left out.
  void InitProperties() override;
  void ReadProperties(platform::PropertyStore& store) override;
  void WriteProperties(platform::PropertyStore& store) override;

  // Public properties (Properties.cpp). The three switches decide which user action raises DateSelected; each
  // setter notifies the container with the property's name.
  bool SnglClckEvent() const { return state_.SnglClckEvent != False16; }
  void SetSnglClckEvent(bool New_SnglClckEvent);
  bool DblClckEvent() const { return state_.DblClckEvent != False16; }
  void SetDblClckEvent(bool New_DblClckEvent);
  bool ReturnkeyEvent() const { return state_.ReturnkeyEvent != False16; }
  void SetReturnkeyEvent(bool New_ReturnkeyEvent);
  // Colours of the selected day's number and cell, any OLE_COLOR; notify and repaint.
  platform::OLE_COLOR SelectedForeColor() const { return state_.SelectedForeColor; }
  void SetSelectedForeColor(platform::OLE_COLOR New_SelectedForeColor);
  platform::OLE_COLOR SelectedBackColor() const { return state_.SelectedBackColor; }
  void SetSelectedBackColor(platform::OLE_COLOR New_SelectedBackColor);
  // A Languagecodes value, any 32-bit value kept; notify and repaint. Setting it also drops a host's name table.
  int32_t Language() const { return state_.Language; }
  void SetLanguage(int32_t New_Language);
  // A host's month and weekday names, shown in place of the language's until the next SetLanguage; nothing shows
  // the language's again. Repaints without notifying (it is no stored property). The table's FirstDayOfWeek is
  // the host's to apply. Invalid property value (380) for a table whose FirstDayOfWeek is outside 1..7.
  const std::shared_ptr<const NameTable>& Names() const { return state_.Names; }
  void SetNameTable(std::shared_ptr<const NameTable> New_Names);
  // Weekday of the first column, 1 = Sunday .. 7 = Saturday; 0 becomes 1, any other value is kept; repaints
  // without notifying.
  int32_t FirstDayOfWeek() const { return state_.FirstDayOfWeek; }
  void SetFirstDayOfWeek(int32_t New_FirstDayOfWeek);
  // picCalendar's font object. Assigned by reference: picCalendar and the month/year list then share the
  // object, whose size is set to CalendarFontSize; notify and repaint. Object required (424) for no font.
  platform::FontPtr Font() const;
  void SetFont(platform::FontPtr New_Font);
  // picCalendar's tooltip; notify, no repaint.
  std::u16string ToolTipText() const;
  void SetToolTipText(const std::u16string& New_ToolTipText);
  // The selected date's parts, any 16-bit value kept; repaint without notifying.
  int16_t SelectedDateDay() const { return state_.SelectedDateDay; }
  void SetSelectedDateDay(int16_t New_SelectedDateDay);
  int16_t SelectedDateMonth() const { return state_.SelectedDateMonth; }
  void SetSelectedDateMonth(int16_t New_SelectedDateMonth);
  int16_t SelectedDateYear() const { return state_.SelectedDateYear; }
  void SetSelectedDateYear(int16_t New_SelectedDateYear);

  // Selects a date from the host's code: stores the three parts, repaints once and, when the date differs from the
  // selection, raises DateChanged on the stored selection as the arrows do. No value is checked.
  void SetSelectedDate(int16_t New_Day, int16_t New_Month, int16_t New_Year);

  // Extensions (Extensions.cpp, Navigation.cpp): none published or stored, each off by default.
  const CalendarExtensions& Extensions() const { return state_.Extensions; }
  // PageUp/PageDown, Home/End and the wheel in the calendar's own input (NavigateByKey, NavigateByWheel).
  void SetQuickNavigation(bool on);
  // Today's cell framed in `color` (any OLE_COLOR) while its month is shown; repaints.
  void SetShowToday(bool on, platform::OLE_COLOR color);
  // ISO week numbers of the day rows, small and grey in the margin left of the grid; repaints.
  void SetWeekNumbers(bool on);
  // The grid mirrored for a language written right to left: the first weekday's column on the right, the arrow on
  // the right turning back and the one on the left on, Left and Right moving the selection the way they point, the
  // week numbers right of the grid; repaints.
  void SetMirrored(bool on);
  // Only dates first..last can be selected by the user; the others are drawn disabled. The selection moves to
  // the nearer end when it lies outside (DateChanged on the stored selection). Invalid property value (380) when
  // either is no valid date or first lies after last.
  void SetDateRange(CalendarDate first, CalendarDate last);
  // Every date can be selected again; repaints.
  void ClearDateRange();
  // The colours of the face where no property chooses them (Look.cpp): the calendar's own by default, a host's
  // theme when it gives one. Neither stored nor notified; repaints the whole face.
  const CalendarLook& Look() const { return state_.Look; }
  void SetLook(const CalendarLook& look);
  // Whether a date can be selected: inside the range, or any date while there is none.
  bool InRange(CalendarDate date) const;
  // Quick navigation by key: PageUp/PageDown a month back or on (with Shift a year), Home and End the shown
  // month's first and last day; the day is cut to the new month and into the range. DateChanged on the stored
  // selection after the repaint when the date moved. True for these keys whether or not it moved.
  bool NavigateByKey(int16_t keyCode, int16_t shift);
  // Quick navigation by the wheel: each whole notch (WHEEL_DELTA, fine steps added up) a month, away from the
  // user an earlier one, as NavigateByKey moves.
  void NavigateByWheel(int16_t delta);

  // Presses a part of picCalendar as the user's left press on it would (an assistive technology's action): the
  // parts of detail::CalendarAccessible, the arrows, the title or day cell 0..41.
  void PressPart(int32_t part);

  // Shows the about box modally; returns when the user closed it.
  void About();

  // HitTest's codes besides a day index 0..41 and the weekday row's -7..-1.
  static constexpr int16_t HitNothing = -1;
  static constexpr int16_t HitLeftArrow = 50;
  static constexpr int16_t HitTitle = 100;
  static constexpr int16_t HitRightArrow = 150;

  // Marks a date (day, month, year as given, unchecked) in its own number colour and cell colour, replacing an
  // earlier mark of the date; repaints twice. Overflow (6) once 32767 marks were made since the last UnMarkAll.
  void MarkDate(int16_t mDay, int16_t mMonth, int16_t mYear, platform::OLE_COLOR mForeColor,
                platform::OLE_COLOR mBackColor);
  // Removes the date's mark, if any, and repaints.
  void UnMarkDate(int16_t mDay, int16_t mMonth, int16_t mYear);
  // Removes every mark and repaints.
  void UnMarkAll();
  // Many marks at once: each date marked in the colours as MarkDate marks it, in order (a later mark of a date
  // replaces an earlier one), then one repaint, or none when no date lies in the shown month, whose picture is then
  // as it was. Overflow (6) at the mark past 32767: the marks before it stand and show.
  void MarkDates(std::span<const MarkDay> dates, platform::OLE_COLOR foreColor, platform::OLE_COLOR backColor);
  // Removes the marks of many dates as UnMarkDate removes each, then repaints as MarkDates does.
  void UnMarkDates(std::span<const MarkDay> dates);

  // Repaints the whole face: header, weekday row, day cells, the rule under the weekday row. Only the parts whose
  // picture changed are invalidated, so that a backend presents those alone.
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
  void RaiseOnCopies(CalendarEvent event, CalendarDate date);
  // Raises KeyPress with the character code itself by reference.
  void RaiseKeyPress(int16_t& keyAscii);

  // The colours of the mark on day `day` of the shown month, if it is marked.
  std::optional<MarkColors> FindMark(int16_t day) const;
  // Lowers the selected day to the shown month's length (a day below 1 becomes 1; a month outside 1..12
  // leaves it alone).
  void ClampSelectedDay();

  // The region of picCalendar under a point in twips: a Hit code or a day index 0..41 (cell index - 7); the
  // weekday row gives -7..-1. HitNothing while the grid has no cell size yet.
  int16_t HitTest(float X, float Y) const;

  // Called after every repaint of the face (a host counting repaints overrides it).
  virtual void Repainted() {}

 private:
  void CreateChildren();
  // Wires picCalendar's mouse and key notifications to the input procedures.
  void WireInput();
  void BuildDispatch();

  // Resizing, step by step.
  void EnforceShape();
  void PlaceSurface();
  void ComputeCells();
  void ApplyFontSize();

  // The names shown: the host's table's, else the language's (NameTable.h).
  std::u16string MonthName(int16_t month) const { return MonthNameOf(state_.Names.get(), state_.Language, month); }
  std::u16string DayName(int16_t weekday) const { return DayNameOf(state_.Names.get(), state_.Language, weekday); }

  // Painting.
  void DrawHeader(MonthOfYear shown);
  void DrawHeaderBand();
  void DrawTitle(MonthOfYear shown);
  void DrawArrowheads();
  void DrawCell(int16_t index, const std::u16string& text, platform::OLE_COLOR textColor, platform::OLE_COLOR fillColor,
                bool bold, platform::OLE_COLOR frameColor);
  void DrawWeekdayRow();
  void DrawDays();
  void DrawDayOfMonth(int16_t cell, int16_t day);
  void DrawGridRule();
  // What every part's painting depends on, the pixels of picCalendar a box of twips covers (with a pixel
  // around it for the edges of text), and the invalidation of what the repaint changed.
  detail::FaceFrame CurrentFrame() const;
  platform::RECT PixelsOf(double left, double top, double right, double bottom) const;
  void InvalidateChanges();
  // The focus rectangle around the selected cell, only while picCalendar has the keyboard and its window has been
  // used with keys (FocusMark.cpp).
  bool ShowsFocusMark() const;
  void DrawFocusMark();
  void OnFocusChanged();
  std::optional<platform::RECT> ToggleFocusMark();
  std::optional<platform::RECT> FocusMarkRect() const;  // pixels of picCalendar

  // Mouse and keyboard (Mouse.cpp, Keyboard.cpp): the surface's notifications.
  void OnMouseDown(int16_t button, int16_t shift, float X, float Y);
  void OnClick();
  void OnDblClick();
  void OnKeyDown(int16_t& keyCode, int16_t shift);
  void OnKeyPress(int16_t& keyAscii);
  // Steps of the press and key handlers.
  void PressArrow(int16_t monthStep);
  void PressDay(int16_t h);
  void MoveByDays(int32_t n);
  // Whether a date lies in the shown month, where a mark shows.
  bool InShownMonth(const MarkDay& date) const;
  // Quick navigation's steps: the shown month moved by months and years, the day cut to it and into the range.
  void StepShownMonth(int16_t months, int16_t years);
  // The date of a month step, moved into the range; nothing when the month holds no date of the range.
  std::optional<CalendarDate> IntoRange(CalendarDate date) const;
  // Makes `date` the selection, repaints and raises DateChanged on the stored selection, when it differs.
  void SelectNavigated(CalendarDate date);
  // The week-number margin (DrawGrid.cpp).
  void DrawWeekNumbers(const MonthLayout& layout);

  // After a setter stored its value: notify the container under the property's name and repaint, as asked.
  void PropertyChanged(const char* name, bool repaint);
  void RepaintIfPlaced();
  // The picture cleared and painted whole (Extensions.cpp), where a change moves what the margins show.
  void RepaintCleared();
  platform::PictureBox& RequireSurface() const;

  // The month/year list (MonthYearList.cpp): the title press opens it, the timer scrolls it, the hooked
  // release of the left button on it applies the chosen month.
  void TitlePress();
  // F4 and the title's action: no button is held, so the list opens with its middle entry (the selected month)
  // current and on the title, scrolls only by its keys, and is chosen with Return.
  void OpenMonthYearListByKey();
  void FillMonthYearList();
  platform::HWND FindListWindow();
  void OpenMonthYearList();
  void OnDropdownTimer();
  void OnListWndProc(int32_t& msg, int32_t& wParam, int32_t& lParam, int32_t& result);
  // Its steps and its wiring: the combo box's notifications, the timer's tick and Subclass1 on its own site.
  void CreateMonthYearList();
  void OnChildEvent(platform::ControlSite& site, int32_t eventId, std::vector<platform::Variant>& args);
  // `anchor`: the screen point the middle entry goes on, the pointer when none (and then the timer scrolls).
  void PlaceMonthYearList(std::optional<platform::POINT> anchor);
  void StepListMonth(int16_t step);
  // Up on the first entry and Down on the last step the list by a month; false for any other key.
  bool ScrollListByKey(int32_t keyCode);
  void ApplyListEntry(int32_t index);
  void EndListWatch();

  CalendarState state_;
  // What assistive technologies read of picCalendar; declared first, so that it outlives the window.
  detail::CalendarAccessible accessible_{*this};
  std::unique_ptr<platform::PictureBox> picCalendar_;
  std::unique_ptr<platform::ComboBox> MonthYearCombo_;
  std::unique_ptr<platform::Timer> DropdownTimer_;
  // It hooks the open list's window for the release of the left button.
  std::shared_ptr<subclass::Subclass> Subclass1_;
  // The container of Subclass1; declared after the objects its handler uses, so that it goes first.
  std::unique_ptr<platform::ChildSiteHost> childSites_;
  platform::DispatchTable dispatch_;
  // Fine wheel steps not yet a whole notch.
  int32_t wheelRest_ = 0;
  // Where the focus rectangle is drawn on picCalendar's picture, while it is.
  std::optional<platform::RECT> focusMark_;
  // What each part of the face showed at the last repaint.
  detail::ShownFace shown_;
};

// Makes the class known to form files under "qmCalendar". Call once before loading a form that holds calendars.
void RegisterCalendarClass();

}  // namespace qm::calendar
