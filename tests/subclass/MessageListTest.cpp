// The Subclass control's list of enabled messages, its members by name, and its designer square.
#include <gtest/gtest.h>

#include "HookBench.h"
#include "platform/automation/Dispatch.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Error.h"

namespace qm::subclass::test {
namespace {

using namespace qm::platform;

// Enable (true) or disable (false) one message.
struct Step {
  int32_t message;
  bool enable;
};

// One row of the table: the steps run in order on a new control, and expected is the exact list
// afterwards, order included. The name becomes part of the test's name, so it may hold only
// letters and digits.
struct ListCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<int32_t> expected;
};

class MessageListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(MessageListTest, KeepsEnablingOrderWithoutDuplicates) {
  // No window or bench is needed, as the list works without a hook.
  auto control = Subclass::Create();
  for (const Step& s : GetParam().steps) control->SetMessages(s.message, s.enable);
  EXPECT_EQ(control->MessageList(), GetParam().expected);
  EXPECT_EQ(control->MessageCount(), static_cast<int16_t>(GetParam().expected.size()));
  // Asks for listed and unlisted numbers alike; 0x82 is in no case, so it must always come back
  // false.
  for (int32_t m : {512, 513, 514, 0x82}) {
    bool listed = std::find(GetParam().expected.begin(), GetParam().expected.end(), m) != GetParam().expected.end();
    EXPECT_EQ(control->Messages(m), listed) << m;
  }
}

// The last case traced: 514, then 514 512, then 512 after the removal, then 512 514. Enabling
// again appends and does not bring back the old place.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageListTest,
    ::testing::Values(
        ListCase{"NewControlIsEmpty", {}, {}}, ListCase{"EnablingTwiceKeepsOne", {{514, true}, {514, true}}, {514}},
        ListCase{"DisablingAbsentChangesNothing", {{514, true}, {512, false}}, {514}},
        ListCase{"DisablingTheOnlyLeavesEmpty", {{514, true}, {514, false}}, {}},
        ListCase{"RemovalKeepsOrderOfTheRest", {{514, true}, {512, true}, {513, true}, {512, false}}, {514, 513}},
        ListCase{"ReEnabledGoesLast", {{514, true}, {512, true}, {514, false}, {514, true}}, {512, 514}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SubclassDispatch, MembersByNameReachTheControl) {
  HeadlessBackend backend;
  auto control = Subclass::Create();
  HWND target = NewTargetWindow();
  IDispatch& d = control->Dispatch();

  PutProperty(d, "Messages", Variant::Boolean(true), {Variant(int32_t{514})});
  // Spelled in lower case on purpose: members are found whatever the case of their name.
  EXPECT_TRUE(GetProperty(d, "messages", {Variant(int32_t{514})}).ToBool());
  EXPECT_FALSE(GetProperty(d, "Messages", {Variant(int32_t{513})}).ToBool());

  PutProperty(d, "hwnd", Variant(static_cast<int32_t>(target)));
  EXPECT_EQ(GetProperty(d, "HWND").ToInt32(), static_cast<int32_t>(target));
  EXPECT_EQ(control->hwnd(), target);

  std::vector<Variant> args{Variant(int32_t{513}), Variant(int32_t{1}), Variant(int32_t{2})};
  // This reaches the target only because the hwnd put above hooked the window; without a hook the
  // call gives 0.
  EXPECT_EQ(CallMethod(d, "CallWndProc", args).ToInt32(), TargetResult(513));
  EXPECT_EQ(CallsOf(target, 513), (std::vector<TargetCall>{{target, 513, 1, 2}}));

  PutProperty(d, "hwnd", Variant(int32_t{0}));
  EXPECT_EQ(control->hwnd(), 0u);
}

TEST(SubclassDesigner, KeepsItsMagentaSquareAt450Twips) {
  HeadlessBackend backend;
  HookBench bench;
  bench.Add("Subclass1");
  ControlSite& site = bench.SiteOf("Subclass1");
  EXPECT_EQ(site.Width(), 450.0f);
  EXPECT_EQ(site.Height(), 450.0f);
  // Red and blue are full and green is zero, so the value reads the same with either of them in
  // the low byte.
  EXPECT_EQ(site.Surface().BackColor(), 0x00FF00FFu);

  // Each dimension is set on its own, once to a larger and once to a smaller value, and the square
  // must spring back from both.
  site.SetWidth(1200);
  EXPECT_EQ(site.Width(), 450.0f);
  EXPECT_EQ(site.Height(), 450.0f);
  site.SetHeight(90);
  EXPECT_EQ(site.Height(), 450.0f);
  EXPECT_EQ(Subclass::Create()->ClassName(), "Subclass");
}

}  // namespace
}  // namespace qm::subclass::test
