// Events to hosts' sinks: in order, each seeing the writes before it, missing events passed over, failures raised.
#include <gtest/gtest.h>

#include "control/EventSinks.h"
#include "platform/core/Error.h"
#include "tests/control/ApiTestSupport.h"

namespace qm::control {
namespace {

using platform::Variant;
using test::HostObject;

// A sink that adds `step` to the event's first argument.
void Adds(HostObject& sink, int16_t step) {
  // The step is captured by value because the function stays in the sink after Adds has returned.
  // Writing through refI2 changes the variable of whoever raised the event.
  sink.onInvoke = [step](api::DISPID, uint16_t, api::Variant* args, uint32_t count, api::Variant*,
                         api::ExceptionInfo*) {
    EXPECT_EQ(count, 1u);
    *args[0].refI2 = static_cast<int16_t>(*args[0].refI2 + step);
    return api::S_OK;
  };
}

TEST(EventSinks, SinksInTheOrderAddedEachSeeingTheWritesBefore) {
  HostObject first, second;
  Adds(first, 1);
  Adds(second, 10);
  int16_t day = 5;
  {
    // The inner scope ends the list before its sinks, so the reference counts can be checked after
    // it has let go of them.
    EventSinks sinks;
    sinks.Add(&first);
    sinks.Add(&second);
    EXPECT_EQ(first.refs, 2u);
    std::vector<Variant> args{Variant::RefI2(day)};
    sinks.Fire(2, args);
    // 5 becomes 6 in the first sink and 16 in the second, since both write through the same
    // reference.
    EXPECT_EQ(day, 16);
    EXPECT_EQ(first.calls, std::vector<api::DISPID>{2});
  }
  EXPECT_EQ(first.refs, 1u) << "released with the list";
  EXPECT_EQ(second.refs, 1u);
}

TEST(EventSinks, ASinkWithoutTheEventIsPassedOverAndAFailureEndsTheRaise) {
  HostObject lacking, failing, last;
  // This result means that the sink has no such event; the raise goes on to the next sink and
  // reports no error.
  lacking.onInvoke = [](auto, auto, auto, auto, auto, auto) { return api::DISP_E_MEMBERNOTFOUND; };
  failing.onInvoke = [](api::DISPID, uint16_t, api::Variant*, uint32_t, api::Variant*, api::ExceptionInfo* error) {
    error->number = 380;
    error->description = api::StringAlloc(u"Ungültig");
    return api::DISP_E_EXCEPTION;
  };
  EventSinks sinks;
  sinks.Add(&lacking);
  uint32_t failingCookie = sinks.Add(&failing);
  sinks.Add(&last);
  int16_t key = 97;
  std::vector<Variant> args{Variant::RefI2(key)};
  try {
    sinks.Fire(3, args);
    FAIL() << "no error";
  } catch (const Error& e) {
    // The number and the text the sink put in its exception information arrive in the thrown
    // error.
    EXPECT_EQ(e.Number(), 380);
    EXPECT_STREQ(e.what(), "Ungültig");
  }
  EXPECT_EQ(lacking.calls.size(), 1u);
  EXPECT_TRUE(last.calls.empty()) << "the raise ended at the failing sink";

  // A cookie works once: the second removal finds nothing and says so by returning false.
  EXPECT_TRUE(sinks.Remove(failingCookie));
  EXPECT_FALSE(sinks.Remove(failingCookie));
  sinks.Fire(3, args);
  EXPECT_EQ(last.calls.size(), 1u);
}

TEST(EventSinks, ASinkRemovedDuringARaiseGetsNoFurtherEvents) {
  HostObject leaving, staying;
  EventSinks sinks;
  uint32_t cookie = sinks.Add(&leaving);
  sinks.Add(&staying);
  leaving.onInvoke = [&](auto, auto, auto, auto, auto, auto) {
    EXPECT_TRUE(sinks.Remove(cookie));
    EXPECT_GE(leaving.refs, 2u) << "the raise holds the sink while it runs";
    return api::S_OK;
  };
  std::vector<Variant> none;
  sinks.Fire(1, none);
  sinks.Fire(1, none);
  EXPECT_EQ(leaving.calls.size(), 1u);
  // Removing a sink in the middle of a raise must not make the raise skip the one after it, so
  // this sink gets both events.
  EXPECT_EQ(staying.calls.size(), 2u);
  EXPECT_EQ(leaving.refs, 1u);
}

}  // namespace
}  // namespace qm::control
