// The inside of the C++ windows, for the hosts that show them: each window's form host and its calendars.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calendar/Calendar.h"
#include "control/CalendarObject.h"
#include "control/window/ToolkitLook.h"
#include "include/qm/Window.h"
#include "platform/container/FormHost.h"
#include "platform/draw/Font.h"

namespace qm {

struct Calendar::Impl {
  // The control's published object (Calendar::Dispatch), placed while the calendar is on its window: its calls
  // fail as those of a control taken off its form once the calendar went.
  api::Ref<control::CalendarObject> object;
  std::shared_ptr<calendar::qmCalendar> control;
  platform::ControlSite* site = nullptr;
  std::string locale;        // the locale the names follow, "" once a language was chosen
  bool rightToLeft = false;  // the locale's language is written right to left

  // What the program chose itself, which a toolkit's look leaves alone.
  bool choseSelectedForeColor = false;
  bool choseSelectedBackColor = false;
  bool choseFont = false;
  // What the calendar showed before it first took a toolkit's look, given back with its own look.
  struct Own {
    uint32_t foreColor, backColor;
    platform::FontPtr font;
  };
  std::optional<Own> own;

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
  qm::Look look = qm::Look::Own;
  std::function<window::ToolkitLook()> readLook;  // the adapter's reader of its toolkit's look, if one shows it
};

namespace window {
// A calendar in a toolkit's look (`look`), or in its own (nullptr); what the program chose stays.
void ApplyLook(Calendar::Impl& calendar, const ToolkitLook* look);
}  // namespace window

}  // namespace qm
