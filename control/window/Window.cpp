// The C++ windows: a form host per window, calendars placed on it, and their events handed to C++ callables.
#include "include/qm/Window.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "calendar/Calendar.h"
#include "calendar/CalendarState.h"
#include "calendar/LocaleNames.h"
#include "control/window/WindowHosts.h"
#include "control/window/WindowImpl.h"
#include "platform/core/Screen.h"
#include "platform/core/Window.h"
#include "platform/draw/TextRenderer.h"

namespace qm {

namespace {

// A 16-bit event argument as a variable: the calendar's own where it passed a reference, else a copy written
// back after the handler, so that what the handler assigns reaches the calendar either way.
class Int16Argument {
 public:
  explicit Int16Argument(platform::Variant& v) : variant_(v), target_(v.RefI2Target()) {
    if (!target_) copy_ = v.ToInt16();
  }
  ~Int16Argument() {
    if (!target_) variant_.Assign(platform::Variant(copy_));
  }
  Int16Argument(const Int16Argument&) = delete;
  Int16Argument& operator=(const Int16Argument&) = delete;
  int16_t& Get() { return target_ ? *target_ : copy_; }

 private:
  platform::Variant& variant_;
  int16_t* target_;
  int16_t copy_ = 0;
};

// Calls the calendar's handler of one event with the event's arguments.
void Deliver(Calendar& calendar, int32_t eventId, std::vector<platform::Variant>& args) {
  using calendar::CalendarEvent;
  if (eventId == static_cast<int32_t>(CalendarEvent::KeyPress)) {
    // A copy: the handler may replace itself.
    auto handler = calendar.KeyPress;
    if (!handler || args.empty()) return;
    Int16Argument key(args[0]);
    handler(key.Get());
    return;
  }
  const bool changed = eventId == static_cast<int32_t>(CalendarEvent::DateChanged);
  if (!changed && eventId != static_cast<int32_t>(CalendarEvent::DateSelected)) return;
  auto handler = changed ? calendar.DateChanged : calendar.DateSelected;
  if (!handler || args.size() < 3) return;
  Int16Argument day(args[0]), month(args[1]), year(args[2]);
  handler(day.Get(), month.Get(), year.Get());
}

}  // namespace

Window::Window(const std::string& title) : impl_(std::make_unique<Impl>()) {
  if (!window::HostLives())
    throw std::runtime_error("qm::Window needs a live host: make a qm::App or an adapter first");
  impl_->host = std::make_unique<platform::FormHost>();
  platform::Form& form = impl_->host->GetForm();
  form.SetCaption(platform::ToUtf16(title));
  platform::SetWindowTextA(form.hWnd(), title);
  form.onUnload = [impl = impl_.get(), this] {
    if (!impl->open) return;
    impl->open = false;
    window::WindowClosed();
    if (!impl->destroying && Closed) {
      auto closed = Closed;
      closed();
    }
  };
  impl_->host->onEvent = [impl = impl_.get()](platform::ControlSite& site, int32_t id,
                                              std::vector<platform::Variant>& args) {
    for (const std::unique_ptr<Calendar>& calendar : impl->calendars) {
      if (calendar->impl_->site != &site) continue;
      // To the C++ handlers, then to the sinks advised through Dispatch(), which a handler may outlive.
      api::Ref<control::CalendarObject> object = calendar->impl_->object;
      Deliver(*calendar, id, args);
      object->DeliverEvent(id, args);
      return;
    }
  };
}

Window::~Window() {
  impl_->destroying = true;
  Close();
  impl_->calendars.clear();
  impl_->host.reset();
}

Calendar& Window::AddCalendar(float left, float top, float width, float height) {
  auto impl = std::make_unique<Calendar::Impl>();
  impl->object = api::Ref<control::CalendarObject>(control::CalendarObject::Create());
  impl->control = std::static_pointer_cast<calendar::qmCalendar>(impl->object->Control());
  const std::string name = "qmCalendar" + std::to_string(impl_->calendars.size() + 1);
  impl->site = &impl_->host->Add(impl->control, name, left, top, width, height);
  impl->object->SetPlacement(control::ControlObject::Placement::Placed);
  // The C++ API's own default: the user's locale, where the control itself starts in English with Sunday first.
  impl->locale = calendar::EnvironmentTimeLocaleName();
  const calendar::LocaleCalendar choice = calendar::CalendarOfLocale(impl->locale);
  calendar::ApplyLocaleCalendar(*impl->control, choice);
  impl->rightToLeft = choice.RightToLeft;
  impl_->width = std::max(impl_->width, left + impl->site->Width());
  impl_->height = std::max(impl_->height, top + impl->site->Height());
  impl_->calendars.push_back(std::unique_ptr<Calendar>(new Calendar(std::move(impl))));
  if (impl_->look == qm::Look::Toolkit) SetLook(qm::Look::Toolkit);
  return *impl_->calendars.back();
}

void Window::Show() {
  if (impl_->open) return;
  platform::Form& form = impl_->host->GetForm();
  // Centred across the screen and a third of the way down, as dialogs open.
  const platform::ScreenMetrics& screen = platform::GetScreen();
  form.Move((screen.WidthTwips() - impl_->width) / 2, (screen.HeightTwips() - impl_->height) / 3, impl_->width,
            impl_->height);
  impl_->open = true;
  window::WindowOpened();
  form.Show();
  // Keys go to the first calendar until the program or the user moves the focus.
  if (!impl_->calendars.empty()) impl_->calendars.front()->Focus();
}

void Window::Close() {
  if (impl_->open) impl_->host->GetForm().Unload();
}

bool Window::IsOpen() const { return impl_->open; }

qm::Look Window::Look() const { return impl_->look; }

// The toolkit's look is read once for all the window's calendars; without an adapter's reader they keep their own.
void Window::SetLook(qm::Look look) {
  if (look != qm::Look::Own && look != qm::Look::Toolkit)
    throw std::invalid_argument("no such look: " + std::to_string(static_cast<int32_t>(look)));
  impl_->look = look;
  const bool toolkit = look == qm::Look::Toolkit && impl_->readLook;
  const window::ToolkitLook read = toolkit ? impl_->readLook() : window::ToolkitLook{};
  for (const std::unique_ptr<Calendar>& calendar : impl_->calendars)
    window::ApplyLook(*calendar->impl_, toolkit ? &read : nullptr);
}

}  // namespace qm
