// The inside of the C++ windows, for the hosts that show them: each window's form host and its calendars.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "calendar/Calendar.h"
#include "include/qm/Window.h"
#include "platform/container/FormHost.h"

namespace qm {

struct Calendar::Impl {
  std::shared_ptr<calendar::qmCalendar> control;
  platform::ControlSite* site = nullptr;
  std::string locale;        // the locale the names follow, "" once a language was chosen
  bool rightToLeft = false;  // the locale's language is written right to left
};

struct Window::Impl {
  std::unique_ptr<platform::FormHost> host;
  std::vector<std::unique_ptr<Calendar>> calendars;
  float width = 0, height = 0;  // what the controls cover, twips
  bool open = false;
  bool destroying = false;
};

}  // namespace qm
