// The inside of the C++ windows, for the hosts that show them: each window's form host and its calendars.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "calendar/Calendar.h"
#include "control/CalendarObject.h"
#include "include/qm/Window.h"
#include "platform/container/FormHost.h"

namespace qm {

struct Calendar::Impl {
  // The control's published object (Calendar::Dispatch), placed while the calendar is on its window: its calls
  // fail as those of a control taken off its form once the calendar went.
  api::Ref<control::CalendarObject> object;
  std::shared_ptr<calendar::qmCalendar> control;
  platform::ControlSite* site = nullptr;
  std::string locale;        // the locale the names follow, "" once a language was chosen
  bool rightToLeft = false;  // the locale's language is written right to left

  ~Impl() {
    if (object) object->SetPlacement(control::ControlObject::Placement::Removed);
  }
};

struct Window::Impl {
  std::unique_ptr<platform::FormHost> host;
  std::vector<std::unique_ptr<Calendar>> calendars;
  float width = 0, height = 0;  // what the controls cover, twips
  bool open = false;
  bool destroying = false;
};

}  // namespace qm
