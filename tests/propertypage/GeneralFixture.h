// Shared set-up of the General page tests: a stand-in calendar by dispatch, a counting page site, input helpers.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/automation/Dispatch.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/container/PageSite.h"
#include "platform/core/Error.h"
#include "platform/core/Window.h"
#include "propertypage/General.h"
#include "tests/support/ScreenPoints.h"

namespace qm::propertypage::test {

using platform::DispatchMember;
using platform::HWND;
using platform::InvokeKind;
using platform::POINT;
using platform::RECT;
using platform::Variant;
using platform::VarType;

// One call the page made on a control: "get Name" or "put Name", with the put's value as it arrived.
struct Call {
  std::string what;
  VarType type = VarType::Empty;
  int32_t value = 0;
};

// An object with the seven settings as properties by name, whose setters do what the calendar's do:
// Booleans arrive as true or false, numbers are kept at 32 bits, FirstDayOfWeek 0 becomes 1, and every
// setter but FirstDayOfWeek's notifies its name.
class FakeCalendar : public platform::DispatchTable {
 public:
  FakeCalendar() {
    AddBoolean("SnglClckEvent");
    AddBoolean("DblClckEvent");
    AddBoolean("ReturnkeyEvent");
    AddNumber("SelectedBackColor", Variant(0x00FF0000u), true);
    AddNumber("SelectedForeColor", Variant(0x00FFFFFFu), true);
    AddNumber("Language", Variant(int32_t{0}), true);
    AddNumber("FirstDayOfWeek", Variant(int32_t{1}), false);
  }
  // Sets a value behind the setter's back (a Null, a value no list holds).
  void Set(const std::string& name, Variant value) { values_[name] = std::move(value); }
  const Variant& Value(const std::string& name) { return values_[name]; }
  void FailGetOf(const std::string& name) { failingGet_ = name; }
  void FailPutOf(const std::string& name) { failingPut_ = name; }

  std::vector<Call> calls;
  std::vector<std::string> notifications;

 private:
  void AddBoolean(const std::string& name) {
    values_[name] = Variant::Boolean(false);
    AddMembers(
        name, [](const Variant& v) { return Variant::Boolean(v.ToBool()); }, true);
  }
  void AddNumber(const std::string& name, Variant initial, bool notifies) {
    values_[name] = std::move(initial);
    const bool firstDay = name == "FirstDayOfWeek";
    AddMembers(
        name,
        [firstDay](const Variant& v) {
          int32_t n = v.ToInt32();
          return Variant(firstDay && n == 0 ? int32_t{1} : n);
        },
        notifies);
  }
  template <typename Store>
  void AddMembers(const std::string& name, Store store, bool notifies) {
    const platform::DISPID id = nextId_++;
    Add({name, id, InvokeKind::PropertyGet, 0, [this, name](std::vector<Variant>&) {
           calls.push_back({"get " + name});
           if (failingGet_ == name) throw Error(ErrorNumber::InvalidPropertyValue, "Invalid property value");
           return values_[name];
         }});
    Add({name, id, InvokeKind::PropertyPut, 0, [this, name, store, notifies](std::vector<Variant>& args) {
           const Variant arrived = args.back().Value();
           calls.push_back({"put " + name, arrived.Type(), arrived.IsNull() ? 0 : arrived.ToInt32()});
           if (failingPut_ == name) throw Error(ErrorNumber::InvalidPropertyValue, "Invalid property value");
           values_[name] = store(arrived);
           if (notifies) notifications.push_back(name);
           return Variant();
         }});
  }

  std::map<std::string, Variant> values_;
  std::string failingGet_, failingPut_;
  platform::DISPID nextId_ = 1;
};

// A site that counts the page's changed marks.
class CountingSite : public platform::PageSite {
 public:
  const platform::Selection& SelectedControls() override { return selection; }
  void MarkPageChanged() override { ++marks; }

  platform::Selection selection;
  int marks = 0;
};

using ::qm::test::Centre;

inline RECT ScreenRect(HWND hwnd) {
  RECT r;
  platform::GetWindowRect(hwnd, &r);
  return r;
}

// The page on a counting site over two stand-in calendars, initialised and shown on the headless screen.
class GeneralTest : public ::testing::Test {
 protected:
  GeneralTest() {
    page = std::make_unique<General>();
    page->Attach(&site);
    site.selection = {first, second};
    page->PageInitialize();
    page->SetVisible(true);
  }

  void Load() { page->PageSelectionChanged(); }
  void Apply() { page->PageApplyChanges(); }
  void Click(HWND hwnd) { backend.Click(Centre(ScreenRect(hwnd))); }
  void Click(const platform::Control& c) { Click(c.hWnd()); }
  // Opens a list by a click on its face and picks an entry with a click in the list.
  void PickEntry(platform::ComboBox& list, int32_t entry) {
    Click(list);
    const RECT r = ScreenRect(list.ListWindow());
    const int32_t rowHeight = list.ItemHeight();
    backend.Click(POINT{(r.left + r.right) / 2, r.top + 1 + entry * rowHeight + rowHeight / 2});
  }
  // Picks swatch 1..20 of a colour button's palette: a click opens it, a click on the swatch chooses.
  void PickSwatch(platform::ControlSite& site, colorbutton::ColorButton& button, int16_t swatch) {
    Click(site.hWnd());
    const RECT popup = ScreenRect(button.picPopup().hWnd());
    const POINT inPopup = Centre(button.Palette(swatch).Frame);
    backend.Click(POINT{popup.left + inPopup.x, popup.top + inPopup.y});
  }

  platform::HeadlessBackend backend;  // first: it resets the window layer the page lives in
  CountingSite site;
  std::shared_ptr<FakeCalendar> first = std::make_shared<FakeCalendar>();
  std::shared_ptr<FakeCalendar> second = std::make_shared<FakeCalendar>();
  std::unique_ptr<General> page;
};

}  // namespace qm::propertypage::test
