// What a handler writes into the date arguments: kept when the event is raised on the stored selection and
// nothing overwrites it, discarded on copies and after a day press.
#include <gtest/gtest.h>

#include "tests/calendar/InputFixture.h"

namespace qm::calendar::test {
namespace {

enum class Source { LeftArrow, RightArrow, DayPress, Click, DoubleClick, Return, ArrowKey };

struct WriteRow {
  const char* name;
  Date from;
  Source source;
  int16_t dayIndex;      // for the mouse sources on days
  int32_t writtenId;     // the event whose arguments the handler writes
  Date finally;          // the selection afterwards
  std::u16string title;  // what the last repaint shows
};

class ByReferenceTest : public InputTest, public ::testing::WithParamInterface<WriteRow> {};

// The handler writes 1 June 2005. Nothing repaints after a write that lands: the picture shows the date before it.
TEST_P(ByReferenceTest, AHandlersWriteLandsOrIsDiscarded) {
  const WriteRow& row = GetParam();
  Select(row.from);
  calendar->SetSnglClckEvent(row.source == Source::Click);
  calendar->SetDblClckEvent(row.source == Source::DoubleClick);
  calendar->SetReturnkeyEvent(true);
  handler = [&](int32_t id, std::vector<Variant>& args) {
    if (id != row.writtenId) return;
    args[0].Assign(Variant(int16_t{1}));
    args[1].Assign(Variant(int16_t{6}));
    args[2].Assign(Variant(int16_t{2005}));
  };
  switch (row.source) {
    case Source::LeftArrow: ClickLeftArrow(); break;
    case Source::RightArrow: ClickRightArrow(); break;
    case Source::DayPress:
    case Source::Click: ClickCell(row.dayIndex); break;
    case Source::DoubleClick: DoubleClickAt(CellPoint(row.dayIndex)); break;
    case Source::Return: TypeKey(KeyReturn); break;
    case Source::ArrowKey: TypeKey(KeyRight); break;
  }
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(Selection(), row.finally);
  EXPECT_EQ(LastRedraw().title.text, row.title);
}

constexpr Date Written{1, 6, 2005};
using S = Source;

INSTANTIATE_TEST_SUITE_P(
    Sources, ByReferenceTest,
    ::testing::Values(
        WriteRow{"LeftArrowKeeps", {15, 3, 2001}, S::LeftArrow, 0, DateChangedId, Written, u"February 2001"},
        WriteRow{"RightArrowKeeps", {15, 3, 2001}, S::RightArrow, 0, DateChangedId, Written, u"April 2001"},
        WriteRow{"LeadingDayDiscards", {15, 3, 2001}, S::DayPress, 0, DateChangedId, {25, 2, 2001}, u"February 2001"},
        WriteRow{"TrailingDayDiscards", {15, 4, 2001}, S::DayPress, 30, DateChangedId, {1, 5, 2001}, u"May 2001"},
        WriteRow{"ShownMonthDayDiscards", {15, 3, 2001}, S::DayPress, 20, DateChangedId, {17, 3, 2001}, u"March 2001"},
        WriteRow{"ClickKeeps", {15, 3, 2001}, S::Click, 18, DateSelectedId, Written, u"March 2001"},
        WriteRow{"DoubleClickKeeps", {15, 3, 2001}, S::DoubleClick, 18, DateSelectedId, Written, u"March 2001"},
        WriteRow{"ReturnKeeps", {15, 3, 2001}, S::Return, 0, DateSelectedId, Written, u"March 2001"},
        WriteRow{"ArrowKeyKeeps", {31, 3, 2001}, S::ArrowKey, 0, DateChangedId, Written, u"April 2001"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm::calendar::test
