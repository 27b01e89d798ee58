// The combo box's entries and current entry: adding, inserting, removing, clearing, and the errors.
#include <gtest/gtest.h>

#include "ComboBench.h"
#include "platform/core/Error.h"

namespace qm::platform::test {
namespace {

// Runs scripted changes against a combo box and compares the entries, the current index and the
// text with what each case expects. A case in the first suite is a list of Op records played in
// order; a case in the second is one call that must throw an Error with a given number and leave
// the two prepared entries as they were. Both suites build on ComboBench, whose click counter also
// shows that changes made by code raise no click.
enum class OpKind { Add, Remove, Clear, Select };
struct Op {
  OpKind kind;
  // The default -1 means append for Add and no current entry for Select; Clear ignores it.
  int32_t index = -1;
  const char16_t* text = u"";
};

struct EntriesCase {
  const char* name;
  std::vector<Op> ops;
  std::vector<std::u16string> items;
  int32_t listIndex;
};

// ComboBench is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class EntriesTest : public ComboBench, public ::testing::WithParamInterface<EntriesCase> {};

TEST_P(EntriesTest, KeepsEntriesAndTheCurrentOne) {
  for (const Op& op : GetParam().ops) {
    switch (op.kind) {
      case OpKind::Add: combo.AddItem(op.text, op.index); break;
      case OpKind::Remove: combo.RemoveItem(op.index); break;
      case OpKind::Clear: combo.Clear(); break;
      case OpKind::Select: combo.SetListIndex(op.index); break;
    }
  }
  std::vector<std::u16string> items;
  for (int32_t i = 0; i < combo.ListCount(); ++i) items.push_back(combo.List(i));
  EXPECT_EQ(items, GetParam().items);
  EXPECT_EQ(combo.ListIndex(), GetParam().listIndex);
  // Holds without a current entry too, since List(-1) gives empty text.
  EXPECT_EQ(combo.Text(), combo.List(GetParam().listIndex));
  EXPECT_EQ(clicks, 0);  // changes made by code are no user's pick
}

const Op AddA{OpKind::Add, -1, u"A"}, AddB{OpKind::Add, -1, u"B"}, AddC{OpKind::Add, -1, u"C"};

// The current index follows its entry, not its position: with A and B held and B current at 1,
// inserting Z at 0 moves B to 2. Removing an earlier entry shifts it down in the same way, while
// removing the current entry itself leaves -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, EntriesTest,
    ::testing::Values(
        EntriesCase{"NewIsEmpty", {}, {}, -1}, EntriesCase{"AppendKeepsNoCurrent", {AddA, AddB}, {u"A", u"B"}, -1},
        EntriesCase{"InsertAtOwnIndex",
                    {{OpKind::Add, 0, u"B"}, {OpKind::Add, 0, u"A"}, {OpKind::Add, 2, u"C"}},
                    {u"A", u"B", u"C"},
                    -1},
        EntriesCase{"InsertBeforeCurrentKeepsItCurrent",
                    {AddA, AddB, {OpKind::Select, 1}, {OpKind::Add, 0, u"Z"}},
                    {u"Z", u"A", u"B"},
                    2},
        EntriesCase{"RemovingTheCurrentLeavesNone", {AddA, AddB, {OpKind::Select, 1}, {OpKind::Remove, 1}}, {u"A"}, -1},
        EntriesCase{"RemovingBeforeTheCurrentKeepsIt",
                    {AddA, AddB, AddC, {OpKind::Select, 2}, {OpKind::Remove, 0}},
                    {u"B", u"C"},
                    1},
        EntriesCase{"ClearLeavesNone", {AddA, AddB, {OpKind::Select, 0}, {OpKind::Clear}}, {}, -1},
        EntriesCase{"SelectNone", {AddA, {OpKind::Select, 0}, {OpKind::Select, -1}}, {u"A"}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

struct ErrorCase {
  const char* name;
  std::function<void(ComboBox&)> action;
  int32_t number;
};

class EntryErrorTest : public ComboBench, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(EntryErrorTest, FailsAndChangesNothing) {
  Fill(2);
  combo.SetListIndex(1);
  // Stays 0 if the action throws nothing, which then fails the comparison with the expected
  // number.
  int32_t number = 0;
  try {
    GetParam().action(combo);
  } catch (const Error& e) {
    number = e.Number();
  }
  EXPECT_EQ(number, GetParam().number);
  EXPECT_EQ(combo.ListCount(), 2);
  EXPECT_EQ(combo.ListIndex(), 1);
}

// The indexes sit just outside what each call accepts with two entries: AddItem takes -1 to 2,
// RemoveItem 0 to 1 and SetListIndex -1 to 1. Hence -1 is an error for removing but not for the
// other two.
INSTANTIATE_TEST_SUITE_P(Cases, EntryErrorTest,
                         ::testing::Values(ErrorCase{"InsertPastTheEnd", [](ComboBox& c) { c.AddItem(u"X", 3); }, 5},
                                           ErrorCase{"InsertBeforeTheStart", [](ComboBox& c) { c.AddItem(u"X", -2); },
                                                     5},
                                           ErrorCase{"RemovePastTheEnd", [](ComboBox& c) { c.RemoveItem(2); }, 5},
                                           ErrorCase{"RemoveNone", [](ComboBox& c) { c.RemoveItem(-1); }, 5},
                                           ErrorCase{"SelectPastTheEnd", [](ComboBox& c) { c.SetListIndex(2); }, 380},
                                           ErrorCase{"SelectBelowNone", [](ComboBox& c) { c.SetListIndex(-2); }, 380}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComboBench, ListOutsideTheEntriesIsEmptyText) {
  Fill(1);
  EXPECT_EQ(combo.List(0), u"Entry 0");
  EXPECT_EQ(combo.List(1), u"");
  EXPECT_EQ(combo.List(-1), u"");
}

}  // namespace
}  // namespace qm::platform::test
