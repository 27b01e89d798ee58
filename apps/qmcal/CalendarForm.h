// A host form holding one calendar, as the program's commands place it, configure it and picture it.
#pragma once
#include <memory>
#include <string>

#include "apps/qmcal/Values.h"
#include "calendar/Calendar.h"
#include "calendar/MonthMath.h"
#include "platform/container/FormHost.h"

namespace qm::qmcal {

// The calendar's name on the program's forms.
constexpr const char* CalendarName = "qmCalendar1";
// The size a calendar is granted unless a command says otherwise, twips.
constexpr float DefaultCalendarHeight = 3600;
constexpr float DefaultCalendarWidth = calendar::ShapeWidth(DefaultCalendarHeight);

class CalendarForm {
 public:
  CalendarForm();
  ~CalendarForm();

  platform::FormHost& Host() { return *host_; }
  platform::Form& GetForm() { return host_->GetForm(); }
  calendar::qmCalendar& Calendar() { return *calendar_; }
  platform::ControlSite& Site() { return *site_; }

  // Places a fresh calendar at (left, top), granted width x height twips; it starts on today's date.
  void PlaceNew(float left, float top, float height, float width);
  // Replaces the form's controls with a form file's; its first calendar becomes the calendar. A file
  // without one throws qm::Error (321) naming the file.
  void Load(const std::string& path);
  // The same with a form file already read and parsed (its stored properties are moved into the controls).
  void Load(platform::StoredForm form, const std::string& path);

  // The calendar's settings, each as its property sets it (repainting).
  void SetLanguage(int32_t language);
  void SetFirstDayOfWeek(int32_t weekday);
  void SetSelectedDate(const Date& date);
  void Mark(const MarkSpec& mark);
  // Which user actions confirm a date (DateSelected): a click, a double click, the Return key.
  struct ConfirmedBy {
    bool single = false, dbl = false, ret = false;
  };
  ConfirmedBy Confirmations();
  void SetConfirmations(ConfirmedBy by);

  // The calendar and every calendar placed or loaded from now on count their repaints in `repaints`.
  void CountRepaintsIn(int64_t* repaints);

  // The calendar's control window (the picture of the whole control) and its drawing surface's window.
  platform::HWND ControlWindow() { return site_->hWnd(); }
  platform::HWND SurfaceWindow() { return calendar_->picCalendar().hWnd(); }

 private:
  void Adopt(platform::ControlSite& site);
  std::unique_ptr<platform::FormHost> host_;
  std::shared_ptr<calendar::qmCalendar> calendar_;
  platform::ControlSite* site_ = nullptr;
  int64_t* repaints_ = nullptr;
};

}  // namespace qm::qmcal
