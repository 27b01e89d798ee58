// Windows for C++ programs: forms of our controls shown as windows, and calendars on them whose events are C++
// callables. A form needs a live host first: qm::App (qm/App.h) for windows of their own on the screen, or a
// toolkit adapter (qm/Gtk3.h, qm/Qt5.h) for a form inside a toolkit's window.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace qm {

// A calendar date: day 1..31, month 1..12, year 100..9999.
struct Date {
  int16_t day = 1, month = 1, year = 2000;
};

class Window;

// A month calendar placed on a window; it lives as long as the window.
class Calendar {
 public:
  ~Calendar();
  Calendar(const Calendar&) = delete;
  Calendar& operator=(const Calendar&) = delete;

  // The events, called on the loop's thread while the calendar raises them. The arguments are the calendar's
  // own variables by reference: a date a DateChanged or DateSelected handler assigns becomes the selection
  // where the calendar raises the event on its stored selection, and a KeyPress handler that sets the code
  // to 0 swallows the key.
  std::function<void(int16_t& day, int16_t& month, int16_t& year)> DateChanged;
  std::function<void(int16_t& day, int16_t& month, int16_t& year)> DateSelected;
  std::function<void(int16_t& keyAscii)> KeyPress;

  // The selected date; setting it repaints (any 16-bit parts are kept, as the calendar's properties keep them).
  Date SelectedDate() const;
  void SetSelectedDate(Date date);
  // The language of the names (0 = English .. 9, the calendar's Languagecodes) and the weekday of the first
  // column (1 = Sunday .. 7 = Saturday).
  void SetLanguage(int32_t language);
  void SetFirstDayOfWeek(int32_t weekday);
  // Which user actions raise DateSelected: a click on a day, a double click, the Return key.
  void SetSelectedBy(bool click, bool doubleClick, bool returnKey);
  // Marks a date in its own colours (0x00BBGGRR), or removes its mark.
  void MarkDate(Date date, uint32_t foreColor, uint32_t backColor);
  void UnMarkDate(Date date);
  // Gives the calendar the keyboard focus.
  void Focus();

  struct Impl;

 private:
  friend class Window;
  explicit Calendar(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// A form: a window of controls, on the loop's thread. Made while a host lives; its window shows on Show.
class Window {
 public:
  // A new hidden form with its caption (UTF-8). Throws std::runtime_error when no host lives.
  explicit Window(const std::string& title);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Places a calendar at (left, top) with its size, in twips (15 to a pixel at 96 DPI); the form grows to
  // hold it. The calendar starts on today's date.
  Calendar& AddCalendar(float left = 0, float top = 0, float width = 4200, float height = 3600);
  // Shows the window; Close unloads it (as the window system's close button does), which ends App::Run once
  // no other window shows.
  void Show();
  void Close();
  bool IsOpen() const;

  // Called after the window closed, by Close or by the user.
  std::function<void()> Closed;

  struct Impl;
  Impl& Internals() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace qm
