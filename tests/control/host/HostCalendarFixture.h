// The host tests' calendar: created through its class object, on a form of the headless host, with a sink.
#pragma once
#include <vector>

#include "HostSupport.h"

namespace host {

// A calendar on a form of the headless host, on 15 March 2001, with a sink advised.
class HostCalendar : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = Create<IHost>(HeadlessHostClassId);
    ASSERT_TRUE(host_);
    ASSERT_EQ(host_->SetToday(15, 3, 2001), S_OK);
    ASSERT_EQ(host_->CreateForm(form_.Out()), S_OK);
    calendar_ = Create<_qmCalendar>(qmCalendarClassId);
    ASSERT_TRUE(calendar_);
    ASSERT_EQ(form_->AddControl(calendar_.Get(), u"qmCalendar1", 0, 0, 4200, 3600), S_OK);
    source_ = calendar_.As<IEventSource>();
    ASSERT_TRUE(source_);
    ASSERT_EQ(source_->Advise(&sink_, &cookie_), S_OK);
  }

  void TearDown() override {
    if (source_) {
      EXPECT_EQ(source_->Unadvise(cookie_), S_OK);
    }
    source_.Reset();
    calendar_.Reset();
    form_.Reset();
    host_.Reset();
    EXPECT_EQ(sink_.refs, 1u) << "the calendar let go of the sink";
    EXPECT_EQ(Library::Get().CanUnloadNow(), S_OK);
  }

  DISPID IdOf(const char16_t* name) {
    DISPID id = 0;
    EXPECT_EQ(calendar_->GetIDsOfNames(&name, 1, &id), S_OK);
    return id;
  }

  // Calls a member by name with the arguments given, which it frees afterwards.
  HRESULT Invoke(const char16_t* name, uint16_t kind, std::vector<Variant> args, Variant* result = nullptr,
                 ExceptionInfo* error = nullptr) {
    HRESULT status = calendar_->Invoke(IdOf(name), kind, args.data(), static_cast<uint32_t>(args.size()), result,
                                       error);
    for (Variant& a : args) VariantClear(a);
    return status;
  }

  Variant Get(const char16_t* name) {
    Variant v = VariantEmpty();
    EXPECT_EQ(Invoke(name, InvokeKind::PropertyGet, {}, &v), S_OK);
    return v;
  }

  Ref<IHost> host_;
  Ref<IForm> form_;
  Ref<_qmCalendar> calendar_;
  Ref<IEventSource> source_;
  Sink sink_;
  uint32_t cookie_ = 0;
};

}  // namespace host
