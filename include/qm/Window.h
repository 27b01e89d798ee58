/// \file
/// Windows for C++ programs: forms of our controls shown as windows, and calendars on them whose events are C++
/// callables. A form needs a live host first: qm::App (qm/App.h) for windows of their own on the screen, or a
/// toolkit adapter (qm/Gtk3.h, qm/Qt5.h) for a form inside a toolkit's window. Everything here runs on the loop's
/// thread, the one that made the host.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Calendar.h"
#include "Export.h"
#include "Values.h"

namespace qm {

class Window;

/// Where a window's calendars take the colours and the font that the program did not choose.
enum class Look : int32_t {
  Own = 0,      ///< the calendar's own look: white days, a grey header band, a blue selection (a new window's)
  Toolkit = 1,  ///< the look of the toolkit that shows the window (qm/Gtk3.h, qm/Qt5.h, qm/Qt6.h), following its theme
};

/// A month calendar placed on a window; it lives as long as the window.
///
/// A new calendar shows today's date and follows the user's locale (LC_ALL, LC_TIME, LANG): one of the ten
/// languages where the locale is of one, else the locale's own month and weekday names, and the locale's first
/// weekday. Setters refuse a value the calendar cannot show with std::invalid_argument naming it and change
/// nothing then.
///
/// \code
/// qm::Window window("Dates");
/// qm::Calendar& calendar = window.AddCalendar();
/// calendar.SetSelectedDate(qm::Date(15, 3, 2001));
/// calendar.SetFirstDayOfWeek(qm::Weekday::Monday);
/// calendar.MarkDate(qm::Date(17, 3, 2001), qm::Color::Rgb(255, 255, 255), qm::Color::Rgb(0, 128, 0));
/// calendar.DateSelected = [&](int16_t& day, int16_t& month, int16_t& year) { window.Close(); };
/// window.Show();
/// \endcode
class QM_EXPORT Calendar {
 public:
  ~Calendar();
  Calendar(const Calendar&) = delete;
  Calendar& operator=(const Calendar&) = delete;

  /// Raised whenever the selection moves, by the user or by SetSelectedDate. The arguments are the calendar's
  /// own variables by reference: a date the handler assigns becomes the selection where the calendar raises the
  /// event on its stored selection (the arrows, keys, the month list, SetSelectedDate) and is dropped where it
  /// raises it on copies (a press on another day of the shown month).
  std::function<void(int16_t& day, int16_t& month, int16_t& year)> DateChanged;
  /// Raised when the user confirms a date by the actions SetSelectsOnClick and the others switch on.
  std::function<void(int16_t& day, int16_t& month, int16_t& year)> DateSelected;
  /// Raised for a character key; a handler that sets the code to 0 swallows the key.
  std::function<void(int16_t& keyAscii)> KeyPress;

  /// The selected date.
  /// \throws std::invalid_argument when a handler assigned parts that are no date (the calendar keeps them).
  Date SelectedDate() const;
  /// Selects a date and shows its month. When it differs from the selection, DateChanged is raised after the
  /// repaint on the stored selection, as the calendar's arrows raise it.
  /// \param date any Date inside the date range, if one is set.
  /// \throws std::invalid_argument naming a date outside the date range.
  void SetSelectedDate(Date date);

  /// The language of the names, while the calendar shows one of the ten; nothing while it shows a locale's own.
  std::optional<qm::Language> Language() const;
  /// Shows the names of one of the ten languages (a locale's names go, and the grid runs left to right).
  /// \throws std::invalid_argument naming a value outside the enumeration.
  void SetLanguage(qm::Language language);
  /// Follows a locale of the C library ("ru_RU.UTF-8"): its language where it is one of the ten, else its month
  /// and weekday names; its first weekday; the grid mirrored under names written right to left. "C" and "POSIX"
  /// are English with Sunday first.
  /// \throws std::invalid_argument naming a locale that is not on the machine.
  void SetLocale(const std::string& name);
  /// The locale the names follow; empty once SetLanguage chose a language.
  std::string Locale() const;
  /// Whether the names are of a language written right to left.
  bool RightToLeft() const;
  /// Whether the grid is mirrored: on in a new calendar and after SetLocale under names written right to left
  /// (Hebrew, Arabic, ...), off under any other names and after SetLanguage.
  bool Mirrored() const;
  /// Mirrors the grid as right-to-left toolkits do, or lays it out left to right again; repaints. Mirrored, the
  /// first weekday's column is on the right, the right arrow turns back a month and the left one on, the Left and
  /// Right keys move the selection the way they point, and the week numbers show right of the grid.
  void SetMirrored(bool on);
  /// The name the title gives a month (UTF-8), in the language or locale shown.
  /// \throws std::invalid_argument naming a month outside 1..12.
  std::string MonthName(int month) const;
  /// The name the weekday row gives a weekday (UTF-8), in the language or locale shown.
  /// \throws std::invalid_argument naming a value outside Sunday..Saturday.
  std::string WeekdayName(Weekday weekday) const;

  /// The weekday of the first column.
  Weekday FirstDayOfWeek() const;
  /// Sets the weekday of the first column.
  /// \throws std::invalid_argument naming a value outside Sunday..Saturday.
  void SetFirstDayOfWeek(Weekday weekday);

  /// Whether a click on a day raises DateSelected.
  bool SelectsOnClick() const;
  /// Switches DateSelected on a click on a day.
  void SetSelectsOnClick(bool on);
  /// Whether a double click on a day raises DateSelected.
  bool SelectsOnDoubleClick() const;
  /// Switches DateSelected on a double click on a day.
  void SetSelectsOnDoubleClick(bool on);
  /// Whether the Return key raises DateSelected.
  bool SelectsOnReturn() const;
  /// Switches DateSelected on the Return key.
  void SetSelectsOnReturn(bool on);
  /// The three switches at once.
  /// \param click a click on a day  \param doubleClick a double click  \param returnKey the Return key
  void SetSelectedBy(bool click, bool doubleClick, bool returnKey);

  /// Colour of the selected day's number.
  Color SelectedForeColor() const;
  /// Sets the colour of the selected day's number; repaints.
  void SetSelectedForeColor(Color color);
  /// Colour of the selected day's cell.
  Color SelectedBackColor() const;
  /// Sets the colour of the selected day's cell; repaints.
  void SetSelectedBackColor(Color color);

  /// Face and style of the calendar's text.
  qm::Font Font() const;
  /// Sets the face and style of the calendar's text (its size follows the height); repaints.
  /// \throws std::invalid_argument for an empty face name.
  void SetFont(const qm::Font& font);
  /// The tooltip (UTF-8), empty for none.
  std::string ToolTipText() const;
  /// Sets the tooltip shown over the calendar (UTF-8); empty for none.
  void SetToolTipText(const std::string& text);

  /// A marked date with its colours.
  struct Mark {
    Date date;        ///< the marked day
    Color foreColor;  ///< colour of its number
    Color backColor;  ///< colour of its cell
  };
  /// Marks a date in its own colours, replacing an earlier mark of it; shown while its month is.
  /// \throws std::overflow_error after 32767 marks since the last UnMarkAll.
  void MarkDate(Date date, Color foreColor, Color backColor);
  /// Marks many dates in the same colours at once, with one repaint (none when none of them shows).
  /// \throws std::overflow_error as MarkDate; the marks made before stay.
  void MarkDates(const std::vector<Date>& dates, Color foreColor, Color backColor);
  /// Removes a date's mark, if it has one.
  void UnMarkDate(Date date);
  /// Removes the marks of many dates at once, with one repaint.
  void UnMarkDates(const std::vector<Date>& dates);
  /// Removes every mark.
  void UnMarkAll();
  /// The mark of a date, if it has one.
  std::optional<Mark> MarkOf(Date date) const;
  /// Every mark, in the order they were made.
  std::vector<Mark> Marks() const;

  /// Whether quick navigation is on.
  bool QuickNavigation() const;
  /// Switches quick navigation (off in a new calendar): PageUp/PageDown a month back or on, with Shift a year,
  /// Home and End the month's first and last day, the wheel a month a notch; each step raises DateChanged.
  void SetQuickNavigation(bool on);
  /// Whether today's cell is framed.
  bool ShowsToday() const;
  /// Frames today's cell in `color` while its month shows (off in a new calendar).
  /// \param on frame it  \param color the frame's colour
  void SetShowToday(bool on, Color color = Color::Rgb(255, 0, 0));
  /// Whether the ISO week numbers show.
  bool WeekNumbers() const;
  /// Shows the ISO week number of each day row left of the grid (off in a new calendar).
  void SetWeekNumbers(bool on);
  /// The first and last date the user can select, while a range is set.
  std::optional<std::pair<Date, Date>> DateRange() const;
  /// Lets the user select only dates first..last; the others are drawn disabled, and a selection outside moves
  /// to the nearer end (raising DateChanged).
  /// \throws std::invalid_argument naming the two dates when last lies before first.
  void SetDateRange(Date first, Date last);
  /// Lets every date be selected again.
  void ClearDateRange();

  /// Gives the calendar the keyboard focus.
  void Focus();

  /// The control's own dispatch interface (qm/Calendar.h), for what the members above do not say: each property
  /// and method of _qmCalendar's function table, every member by name or id through IDispatch, and the events
  /// to a sink of the host's (QueryInterface for IEventSource), which hears every event the handlers above
  /// hear, after them. It keeps the control's own rules: what the control refuses comes back as a status, not as
  /// an exception, and what it takes (a language outside the ten, parts of a date that is none) the getters above
  /// then answer as the control holds it, SelectedDate by throwing. The Ref holds a reference of its own: once
  /// the window went, each call answers ErrorStatus(398), the control is not placed on a form. On the loop's
  /// thread only, like everything here, the last Release too.
  ///
  /// \code
  /// qm::api::Ref<qm::api::_qmCalendar> control = calendar.Dispatch();
  /// control->put_SelectedDateDay(20);
  /// int16_t month = 0;
  /// control->get_SelectedDateMonth(&month);
  /// \endcode
  api::Ref<api::_qmCalendar> Dispatch() const;

  /// The library's own side of the calendar.
  struct Impl;

 private:
  friend class Window;
  explicit Calendar(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

/// A form: a window of controls, on the loop's thread. Made while a host lives; its window shows on Show.
///
/// \code
/// qm::App app;
/// qm::Window window("Calendar");
/// window.AddCalendar();
/// window.Show();
/// return app.Run();
/// \endcode
class QM_EXPORT Window {
 public:
  /// A new hidden form with its caption.
  /// \param title the caption, UTF-8
  /// \throws std::runtime_error when no host lives.
  explicit Window(const std::string& title);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Places a calendar; the form grows to hold it. The calendar starts on today's date in the user's locale.
  /// \param left where its left edge goes, twips (15 to a pixel at 96 DPI)
  /// \param top where its top edge goes, twips
  /// \param width its width, twips
  /// \param height its height, twips
  Calendar& AddCalendar(float left = 0, float top = 0, float width = 4200, float height = 3600);
  /// Shows the window.
  void Show();
  /// Unloads the window (as the window system's close button does), which ends App::Run once no other window shows.
  void Close();
  /// Whether the window shows and was not closed.
  bool IsOpen() const;

  /// Where the calendars' default colours and font come from; Look::Own in a new window.
  qm::Look Look() const;
  /// Look::Toolkit: inside a toolkit adapter the calendars take the toolkit's window background, text, selection
  /// and disabled colours and its font face (its size follows the calendar's height), dark themes included, and
  /// follow the theme when it changes. A selection colour or font the program set on a calendar still wins. In
  /// windows of their own (qm::App) the calendars keep their own look. Look::Own brings that look back.
  void SetLook(qm::Look look);

  /// Called after the window closed, by Close or by the user.
  std::function<void()> Closed;

  /// The library's own side of the window, for the hosts that show it.
  struct Impl;
  /// The library's own side of the window; only the library's hosts can use it.
  Impl& Internals() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace qm
