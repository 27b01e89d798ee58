// Tests of the marked-date list: record order, replacement, removal, the 16-bit limit and the date index.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <random>
#include <vector>

#include "calendar/Marks.h"
#include "platform/core/Error.h"

namespace qm::calendar {
namespace {

using platform::OLE_COLOR;

// Tests a list of marked dates that is at once an ordered sequence of records and a lookup by
// date. The records start with an empty one that is not counted; marking appends, and removing
// sets a record's day to 0 but keeps its place. Most tests therefore compare the whole sequence,
// the count and the lookup together. The last test runs random actions on the list and on a plain
// scanning model, and requires the same answers from both after each step.
constexpr OLE_COLOR Red = 0x0000FF;
constexpr OLE_COLOR Green = 0x00FF00;
// OLE colours keep red in the lowest byte and blue in the third, the reverse of the usual RGB
// notation.
constexpr OLE_COLOR Blue = 0xFF0000;
constexpr OLE_COLOR Yellow = 0x00FFFF;

// Returns a copy, so a snapshot taken before a change can still be compared after it.
std::vector<MarkedDate> RecordsOf(const MarkList& list) { return {list.Marks().begin(), list.Marks().end()}; }

TEST(MarkList, StartsWithOnlyTheEmptyRecord) {
  MarkList list;
  EXPECT_EQ(list.MarkCount(), 0);
  EXPECT_EQ(RecordsOf(list), std::vector<MarkedDate>{MarkedDate{}});
  // The empty record must not pass for a mark on day 0, month 0, year 0.
  EXPECT_EQ(list.FindMark({0, 0, 0}), std::nullopt);
}

TEST(MarkList, FindsAMarkOnlyOnItsOwnDayMonthAndYear) {
  MarkList list;
  list.MarkDate({5, 3, 2001}, {Red, Green});
  EXPECT_EQ(list.FindMark({5, 3, 2001}), (MarkColors{Red, Green}));
  EXPECT_EQ(list.FindMark({5, 2, 2001}), std::nullopt);
  EXPECT_EQ(list.FindMark({5, 3, 2002}), std::nullopt);
  EXPECT_EQ(list.FindMark({6, 3, 2001}), std::nullopt);
}

TEST(MarkList, KeepsRecordsInTheOrderTheyWereMade) {
  MarkList list;
  list.MarkDate({5, 3, 2001}, {Red, Green});
  list.MarkDate({30, 2, 2001}, {Blue, Yellow});  // never shows, but is stored as given
  list.MarkDate({-4, 40, -7}, {Green, Red});
  // The leading {} is the uncounted empty record, so four records go with a count of 3.
  const std::vector<MarkedDate> expected = {{},
                                            {5, 3, 2001, Red, Green},
                                            {30, 2, 2001, Blue, Yellow},
                                            {-4, 40, -7, Green, Red}};
  EXPECT_EQ(list.MarkCount(), 3);
  EXPECT_EQ(RecordsOf(list), expected);
  EXPECT_EQ(list.FindMark({-4, 40, -7}), (MarkColors{Green, Red}));
}

TEST(MarkList, MarkingADateAgainLeavesOneLiveMarkWithTheNewerColours) {
  MarkList list;
  list.MarkDate({5, 3, 2001}, {Red, Green});
  list.MarkDate({5, 3, 2001}, {Blue, Yellow});
  // The older record keeps its month, year and colours and loses just its day. The count of 2 thus
  // includes a dead record: it tells how many records there are, not how many dates are marked.
  const std::vector<MarkedDate> expected = {{}, {0, 3, 2001, Red, Green}, {5, 3, 2001, Blue, Yellow}};
  EXPECT_EQ(list.MarkCount(), 2);
  EXPECT_EQ(RecordsOf(list), expected);
  EXPECT_EQ(list.FindMark({5, 3, 2001}), (MarkColors{Blue, Yellow}));
}

TEST(MarkList, UnMarkDateClearsTheDayInPlaceAndIgnoresUnmarkedDates) {
  MarkList list;
  list.MarkDate({5, 3, 2001}, {Red, Green});
  list.MarkDate({6, 3, 2001}, {Blue, Yellow});
  const std::vector<MarkedDate> before = RecordsOf(list);
  list.UnMarkDate({7, 3, 2001});
  list.UnMarkDate({5, 4, 2001});
  EXPECT_EQ(RecordsOf(list), before);
  list.UnMarkDate({5, 3, 2001});
  const std::vector<MarkedDate> expected = {{}, {0, 3, 2001, Red, Green}, {6, 3, 2001, Blue, Yellow}};
  EXPECT_EQ(RecordsOf(list), expected);
  EXPECT_EQ(list.MarkCount(), 2);
  EXPECT_EQ(list.FindMark({5, 3, 2001}), std::nullopt);
  list.MarkDate({5, 3, 2001}, {Yellow, Blue});
  // Marking a removed date again appends a third record and does not revive the cleared one.
  EXPECT_EQ(list.MarkCount(), 3);
  EXPECT_EQ(list.FindMark({5, 3, 2001}), (MarkColors{Yellow, Blue}));
}

TEST(MarkList, UnMarkAllStartsTheRecordsAfresh) {
  MarkList list;
  list.MarkDate({5, 3, 2001}, {Red, Green});
  list.MarkDate({6, 3, 2001}, {Red, Green});
  list.UnMarkAll();
  EXPECT_EQ(list.MarkCount(), 0);
  EXPECT_EQ(RecordsOf(list), std::vector<MarkedDate>{MarkedDate{}});
  // The lookup has to be emptied together with the records, or it would still point at a record
  // that is gone.
  EXPECT_EQ(list.FindMark({5, 3, 2001}), std::nullopt);
  list.MarkDate({7, 3, 2001}, {Blue, Yellow});
  const std::vector<MarkedDate> expected = {{}, {7, 3, 2001, Blue, Yellow}};
  EXPECT_EQ(list.MarkCount(), 1);
  EXPECT_EQ(RecordsOf(list), expected);
}

TEST(MarkList, DayZeroMarksAreCountedButNeverFound) {
  MarkList list;
  list.MarkDate({0, 3, 2001}, {Red, Green});
  list.MarkDate({0, 3, 2001}, {Blue, Yellow});
  list.MarkDate({0, 0, 0}, {Blue, Yellow});
  // Day 0 is also the sign of a removed record. Marks made with it take up places, do not replace
  // one another, and cannot be looked up or removed.
  EXPECT_EQ(list.MarkCount(), 3);
  EXPECT_EQ(list.FindMark({0, 3, 2001}), std::nullopt);
  EXPECT_EQ(list.FindMark({0, 0, 0}), std::nullopt);
  const std::vector<MarkedDate> before = RecordsOf(list);
  list.UnMarkDate({0, 3, 2001});
  EXPECT_EQ(RecordsOf(list), before);
}

TEST(MarkList, AFullListStillRemovesTheEarlierMarkThenOverflowsUnchanged) {
  MarkList list;
  list.MarkDate({5, 3, 2001}, {Red, Green});
  // Fills the list to its limit with years from 3000 on, so none of these touches the mark of
  // 2001. Dates do repeat: i = 2 and i = 86 both give day 3, month 3, year 3000. The earlier mark
  // is then cleared, but a record is still added each time, so the count reaches 32767.
  for (int i = 2; i <= 32767; ++i) {
    list.MarkDate({static_cast<int16_t>(i % 28 + 1), static_cast<int16_t>(i % 12 + 1),
                   static_cast<int16_t>(3000 + i / 336)},
                  {Blue, Yellow});
  }
  ASSERT_EQ(list.MarkCount(), 32767);
  std::vector<MarkedDate> expected = RecordsOf(list);
  ASSERT_EQ(expected[1], (MarkedDate{5, 3, 2001, Red, Green}));
  // Marking removes the old mark before it looks for room. On a full list day 5 therefore loses
  // its mark and the call still fails; day 6 had no mark, so the second round changes nothing
  // more.
  expected[1].Day = 0;

  for (int16_t day : {int16_t{5}, int16_t{6}}) {
    try {
      list.MarkDate({day, 3, 2001}, {Yellow, Blue});
      ADD_FAILURE() << "no overflow marking day " << day;
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), ErrorNumber::Overflow);
    }
    EXPECT_EQ(list.MarkCount(), 32767);
    EXPECT_EQ(RecordsOf(list), expected);
  }
  EXPECT_EQ(list.FindMark({5, 3, 2001}), std::nullopt);
  EXPECT_EQ(list.FindMark({6, 3, 2001}), std::nullopt);

  // Clearing single days frees no places, so a full list accepts marks again only after this call.
  list.UnMarkAll();
  list.MarkDate({5, 3, 2001}, {Yellow, Blue});
  EXPECT_EQ(list.MarkCount(), 1);
  EXPECT_EQ(list.FindMark({5, 3, 2001}), (MarkColors{Yellow, Blue}));
}

// Past the years the index keeps tables for, dates are found, replaced and removed all the same.
TEST(MarkListIndex, DatesOfFourHundredYearsAreFoundReplacedAndRemoved) {
  MarkList list;
  for (int16_t year = 1700; year < 2100; ++year) list.MarkDate({1, 1, year}, {Red, Green});
  list.MarkDate({1, 1, 1701}, {Blue, Yellow});
  list.MarkDate({1, 1, 2099}, {Blue, Yellow});
  for (int16_t year = 1700; year < 2100; ++year) {
    const MarkColors expected = year == 1701 || year == 2099 ? MarkColors{Blue, Yellow} : MarkColors{Red, Green};
    EXPECT_EQ(list.FindMark({1, 1, year}), expected) << year;
    EXPECT_EQ(list.FindMark({2, 1, year}), std::nullopt) << year;
  }
  // Even years lose their mark. 1701 and 2099, which were marked twice, are odd and keep theirs.
  for (int16_t year = 1700; year < 2100; year = static_cast<int16_t>(year + 2)) list.UnMarkDate({1, 1, year});
  for (int16_t year = 1700; year < 2100; ++year)
    EXPECT_EQ(list.FindMark({1, 1, year}).has_value(), year % 2 == 1) << year;
  // 400 first marks and two repeats make 402 records; the 200 removals do not lower the count.
  EXPECT_EQ(list.MarkCount(), 402);
}

// The records kept the plain way: every search scans from index 0 and the first match wins.
class ScanningMarks {
 public:
  // The order matters: the old mark goes first, then the limit is checked, then the record is
  // added. Checking first would leave the old mark in place when the list is full.
  void MarkDate(MarkDay date, MarkColors colors) {
    UnMarkDate(date);
    // The vector holds at least the empty record, so the subtraction cannot wrap below zero.
    if (records_.size() - 1 == 32767) throw Error(ErrorNumber::Overflow, "Overflow");
    records_.push_back({date.Day, date.Month, date.Year, colors.ForeColor, colors.BackColor});
  }
  // Stopping at the first match is enough, because marking clears the earlier record and leaves at
  // most one live record per date.
  void UnMarkDate(MarkDay date) {
    for (MarkedDate& r : records_) {
      if (r.Day == date.Day && r.Month == date.Month && r.Year == date.Year) {
        r.Day = 0;
        return;
      }
    }
  }
  void UnMarkAll() { records_.assign(1, MarkedDate{}); }
  // Unlike MarkList, this scan does match day 0, through the empty record or a cleared one, so the
  // comparison must leave day 0 out.
  std::optional<MarkColors> FindMark(MarkDay date) const {
    for (const MarkedDate& r : records_) {
      if (r.Day == date.Day && r.Month == date.Month && r.Year == date.Year)
        return MarkColors{r.ForeColor, r.BackColor};
    }
    return std::nullopt;
  }
  const std::vector<MarkedDate>& Records() const { return records_; }

 private:
  std::vector<MarkedDate> records_{MarkedDate{}};
};

// Days and months a year's table holds (1..31, 1..12) and those beyond it, which the list stores all the same; two
// years and a negative one.
constexpr std::array<int16_t, 8> RandomDays = {-1, 1, 2, 3, 4, 31, 32, 0};
constexpr std::array<int16_t, 5> RandomMonths = {0, 1, 2, 12, 13};
// The pools give 8 x 5 x 3 = 120 dates, few enough for random steps to hit the same date again and
// again.
constexpr std::array<int16_t, 3> RandomYears = {-1, 2000, 2001};

TEST(MarkListIndex, AnswersExactlyAsAScanOverRandomMarkingAndUnmarking) {
  std::mt19937 random(1303);
  std::uniform_int_distribution<size_t> day(0, RandomDays.size() - 1), month(0, RandomMonths.size() - 1),
      year(0, RandomYears.size() - 1);
  std::uniform_int_distribution<int> action(0, 99);
  std::uniform_int_distribution<uint32_t> colour(0, 0xFFFFFF);
  MarkList list;
  ScanningMarks scan;
  for (int step = 0; step < 20000; ++step) {
    const int16_t d = RandomDays[day(random)];
    const int16_t m = RandomMonths[month(random)];
    const int16_t y = RandomYears[year(random)];
    const int a = action(random);
    // Of 100 equally likely values, 65 mark, 34 remove and one clears the list. With 20000 steps
    // the count cannot reach the limit of 32767, so neither side throws.
    if (a < 65) {
      // The colours are drawn into variables first so that both lists receive the same pair.
      const OLE_COLOR fore = colour(random), back = colour(random);
      list.MarkDate({d, m, y}, {fore, back});
      scan.MarkDate({d, m, y}, {fore, back});
    } else if (a < 99) {
      list.UnMarkDate({d, m, y});
      scan.UnMarkDate({d, m, y});
    } else {
      list.UnMarkAll();
      scan.UnMarkAll();
    }
    ASSERT_EQ(list.MarkCount(), static_cast<int16_t>(scan.Records().size() - 1)) << "step " << step;
    ASSERT_EQ(RecordsOf(list), scan.Records()) << "step " << step;
    for (int16_t qd : RandomDays) {
      if (qd == 0) continue;
      for (int16_t qm : RandomMonths) {
        for (int16_t qy : RandomYears) {
          ASSERT_EQ(list.FindMark({qd, qm, qy}), scan.FindMark({qd, qm, qy}))
              << "step " << step << " date " << qd << '/' << qm << '/' << qy;
        }
      }
    }
  }
}

}  // namespace
}  // namespace qm::calendar
