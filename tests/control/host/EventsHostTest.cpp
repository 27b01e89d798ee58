// A host's sinks receive the calendar's events after injected input, write through their arguments, and may fail or let
// go.
#include <string>
#include <vector>

#include "HostCalendarFixture.h"

namespace host {
namespace {

TEST_F(HostCalendar, DateChangedAfterAPressCarriesTheSinksWriteAsTheCalendarRaisesIt) {
  float width = 0, height = 0;
  ASSERT_EQ(form_->GetControlSize(calendar_.Get(), &width, &height), S_OK);
  EXPECT_EQ(width, 4200);
  EXPECT_EQ(height, 3600);
  sink_.onEvent = [](DISPID id, Variant* args, uint32_t count) {
    if (id == CalendarEventId::DateChanged && count == 3) *args[0].refI2 = 1;
  };

  // The right arrow raises DateChanged on the stored selection: the sink's write is the selection.
  ASSERT_EQ(form_->PressAt(calendar_.Get(), width - 150, 250, MouseButton::Left), S_OK);
  ASSERT_EQ(sink_.events.size(), 1u);
  EXPECT_EQ(sink_.events[0].id, CalendarEventId::DateChanged);
  EXPECT_EQ(sink_.events[0].args, (std::vector<int16_t>{15, 4, 2001}));
  int16_t day = 0;
  ASSERT_EQ(calendar_->get_SelectedDateDay(&day), S_OK);
  EXPECT_EQ(day, 1);
  ASSERT_EQ(form_->ReleaseAt(calendar_.Get(), width - 150, 250, MouseButton::Left), S_OK);

  // A day of the shown month raises it on copies: the write is dropped. April 2001 starts on a Sunday, so
  // the cell in the third day row, last column, is 21 April.
  ASSERT_EQ(form_->PressAt(calendar_.Get(), 3580, 2072, MouseButton::Left), S_OK);
  ASSERT_EQ(sink_.events.size(), 2u);
  EXPECT_EQ(sink_.events[1].args, (std::vector<int16_t>{21, 4, 2001}));
  ASSERT_EQ(calendar_->get_SelectedDateDay(&day), S_OK);
  EXPECT_EQ(day, 21);
  ASSERT_EQ(form_->ReleaseAt(calendar_.Get(), 3580, 2072, MouseButton::Left), S_OK);

  // The focus is on the calendar: a character key reaches the sink as KeyPress.
  ASSERT_EQ(form_->KeyPress('a'), S_OK);
  ASSERT_EQ(sink_.events.size(), 3u);
  EXPECT_EQ(sink_.events[2].id, CalendarEventId::KeyPress);
  EXPECT_EQ(sink_.events[2].args, (std::vector<int16_t>{'a'}));
}

TEST_F(HostCalendar, ASinksFailureIsTheFailureOfTheInput) {
  struct FailingSink : Sink {
    HRESULT Invoke(DISPID, uint16_t, Variant*, uint32_t, Variant*, ExceptionInfo* error) override {
      error->number = 5;
      error->description = StringAlloc(u"no");
      return DISP_E_EXCEPTION;
    }
  } refusing;
  uint32_t cookie = 0;
  ASSERT_EQ(source_->Advise(&refusing, &cookie), S_OK);
  float width = 0, height = 0;
  form_->GetControlSize(calendar_.Get(), &width, &height);
  EXPECT_EQ(form_->PressAt(calendar_.Get(), width - 150, 250, MouseButton::Left), ErrorStatus(5));
  EXPECT_EQ(sink_.events.size(), 1u) << "the sink advised first still got the event";
  EXPECT_EQ(source_->Unadvise(cookie), S_OK);
  EXPECT_EQ(source_->Unadvise(cookie), E_INVALIDARG);
  EXPECT_EQ(refusing.refs, 1u);
}

TEST_F(HostCalendar, ASinkMayTakeTheCalendarOffItsFormOrLetTheFormGo) {
  float width = 0, height = 0;
  ASSERT_EQ(form_->GetControlSize(calendar_.Get(), &width, &height), S_OK);
  sink_.onEvent = [this](DISPID id, Variant*, uint32_t) {
    if (id == CalendarEventId::DateChanged) {
      EXPECT_EQ(form_->RemoveControl(calendar_.Get()), S_OK);
    }
  };
  EXPECT_EQ(form_->PressAt(calendar_.Get(), 3580, 2072, MouseButton::Left), S_OK);
  int16_t day = 0;
  EXPECT_EQ(calendar_->get_SelectedDateDay(&day), ErrorStatus(398)) << "off its form";
  EXPECT_EQ(form_->GetControlSize(calendar_.Get(), &width, &height), E_INVALIDARG);
  EXPECT_EQ(form_->AddControl(calendar_.Get(), u"again", 0, 0, 4200, 3600), E_INVALIDARG) << "placed once";

  // Another calendar on a form whose last reference the sink drops while the press runs.
  Ref<IForm> other;
  ASSERT_EQ(host_->CreateForm(other.Out()), S_OK);
  Ref<_qmCalendar> second = Create<_qmCalendar>(qmCalendarClassId);
  ASSERT_EQ(other->AddControl(second.Get(), u"second", 0, 0, 4200, 3600), S_OK);
  Sink dropping;
  dropping.onEvent = [&](DISPID, Variant*, uint32_t) { other.Reset(); };
  Ref<IEventSource> source = second.As<IEventSource>();
  uint32_t cookie = 0;
  ASSERT_EQ(source->Advise(&dropping, &cookie), S_OK);
  IForm* form = other.Get();
  EXPECT_EQ(form->PressAt(second.Get(), 3580, 2072, MouseButton::Left), S_OK);
  EXPECT_FALSE(other);
  EXPECT_EQ(dropping.events.size(), 1u);
  EXPECT_EQ(second->get_SelectedDateDay(&day), ErrorStatus(398)) << "its form went";
  EXPECT_EQ(source->Unadvise(cookie), S_OK);
}

}  // namespace
}  // namespace host
