// qm::Calendar::Dispatch: the control's own interface under a C++ calendar, with the control's rules, its events
// to the C++ handlers and to an advised sink, and its calls refused once the window went.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "include/qm/Calendar.h"
#include "include/qm/Dispatch.h"
#include "tests/control/window/WindowFixture.h"

namespace qm::window::test {
namespace {

using api::HRESULT;

// A sink of the calendar's events: the dispatch id of each one it was told.
class EventRecorder final : public api::IDispatch {
 public:
  HRESULT QueryInterface(const api::Guid& iid, void** object) override {
    if (iid != api::IUnknown::Iid && iid != api::IDispatch::Iid) return api::E_NOINTERFACE;
    AddRef();
    *object = static_cast<api::IDispatch*>(this);
    return api::S_OK;
  }
  uint32_t AddRef() override { return ++references; }
  uint32_t Release() override { return --references; }
  HRESULT GetTypeInfoCount(uint32_t* count) override {
    *count = 0;
    return api::S_OK;
  }
  HRESULT GetTypeInfo(uint32_t, api::ITypeInfo**) override { return api::E_NOTIMPL; }
  HRESULT GetIDsOfNames(const char16_t* const*, uint32_t, api::DISPID*) override { return api::E_NOTIMPL; }
  HRESULT Invoke(api::DISPID id, uint16_t, api::Variant*, uint32_t, api::Variant*, api::ExceptionInfo*) override {
    told.push_back(id);
    return api::S_OK;
  }

  uint32_t references = 1;
  std::vector<api::DISPID> told;
};

// The function table sets what the typed members read and reads what they set, and the calendar's events reach
// the C++ handler and the advised sink alike.
TEST_F(WindowTest, TheDispatchInterfaceReachesTheCalendarAndItsEvents) {
  Listen();
  api::Ref<api::_qmCalendar> control = calendar->Dispatch();
  ASSERT_TRUE(control);
  EventRecorder sink;
  api::Ref<api::IEventSource> source = control.As<api::IEventSource>();
  ASSERT_TRUE(source);
  uint32_t cookie = 0;
  ASSERT_EQ(source->Advise(&sink, &cookie), api::S_OK);

  EXPECT_EQ(control->put_FirstDayOfWeek(2), api::S_OK);
  EXPECT_EQ(calendar->FirstDayOfWeek(), Weekday::Monday);
  EXPECT_EQ(control->put_SelectedDateDay(20), api::S_OK);
  EXPECT_EQ(calendar->SelectedDate(), Date(20, 3, 2001));
  calendar->SetLanguage(Language::German);
  int32_t language = -1;
  EXPECT_EQ(control->get_Language(&language), api::S_OK);
  EXPECT_EQ(language, static_cast<int32_t>(Language::German));

  calendar->SetSelectedDate({4, 7, 2002});
  EXPECT_EQ(heard, (std::vector<Heard>{{"changed", 4, 7, 2002}}));
  EXPECT_EQ(sink.told, (std::vector<api::DISPID>{api::CalendarEventId::DateChanged}));
  int16_t month = 0;
  EXPECT_EQ(control->get_SelectedDateMonth(&month), api::S_OK);
  EXPECT_EQ(month, 7);

  // The control's rules: what it refuses is a status, not an exception, and nothing changes.
  EXPECT_EQ(control->putref_Font(nullptr), api::ErrorStatus(424));
  EXPECT_EQ(calendar->Font().name, "MS Sans Serif");
  EXPECT_EQ(source->Unadvise(cookie), api::S_OK);
  EXPECT_EQ(sink.references, 1u) << "the calendar let the sink go";
}

// A reference kept past the window answers that the control is not placed on a form.
TEST_F(WindowTest, TheDispatchInterfaceRefusesCallsOnceTheWindowWent) {
  api::Ref<api::_qmCalendar> control = calendar->Dispatch();
  window.reset();
  int16_t day = 0;
  EXPECT_EQ(control->get_SelectedDateDay(&day), api::ErrorStatus(398));
  EXPECT_EQ(control->put_SelectedDateDay(3), api::ErrorStatus(398));
}

}  // namespace
}  // namespace qm::window::test
