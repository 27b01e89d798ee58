// A list longer than its eight rows: the scroll bar's arrows, track and thumb, and the wheel, told by the entry a
// click on the first row then chooses.
#include <gtest/gtest.h>

#include "ComboBench.h"
#include "platform/controls/detail/ComboList.h"
#include "platform/core/Input.h"

namespace qm::platform::test {
namespace {

using detail::ComboList;

class ScrollBarTest : public ComboBench {
 protected:
  // A point of the scroll bar, `fromTop` pixels below the top of the list's inner area.
  POINT Bar(int32_t fromTop) const {
    const RECT list = ListRect();
    return POINT{list.right - ComboList::Border - ComboList::ScrollBarWidth / 2,
                 list.top + ComboList::Border + fromTop};
  }
  int32_t RowsHeight() const { return ComboList::MaxVisibleRows * combo.ItemHeight(); }
  void ClickBar(int32_t fromTop) { backend.Click(Bar(fromTop)); }
  // The entry a click on the first row shown chooses (the list closes with it).
  int32_t FirstShown() {
    backend.Click(RowPoint(0));
    return combo.ListIndex();
  }
};

TEST_F(ScrollBarTest, ArrowsTrackAndThumbScrollAndNoneOfThemChoosesOrCloses) {
  Fill(30);
  struct Row {
    const char* what;
    std::vector<int32_t> clicks;  // heights in the bar, from its top; -1 the thumb dragged to the bottom
    int32_t firstShown;
  };
  const int32_t down = RowsHeight() - ComboList::ScrollBarWidth / 2;
  const Row rows[] = {
      {"the down arrow twice", {down, down}, 2},
      {"the up arrow at the top", {ComboList::ScrollBarWidth / 2}, 0},
      {"the track below the thumb: a page", {RowsHeight() - ComboList::ScrollBarWidth - 2}, 8},
      {"the thumb dragged to the end", {-1}, 22},
  };
  for (const Row& row : rows) {
    Open();
    for (int32_t at : row.clicks) {
      if (at >= 0) {
        ClickBar(at);
      } else {
        backend.Press(Bar(ComboList::ScrollBarWidth + 2));
        backend.MoveTo(Bar(RowsHeight() + 40));
        backend.Release(Bar(RowsHeight() + 40));
      }
      EXPECT_TRUE(combo.DroppedDown()) << row.what;
    }
    EXPECT_EQ(clicks, 0) << row.what;
    EXPECT_EQ(FirstShown(), row.firstShown) << row.what;
    EXPECT_FALSE(combo.DroppedDown());
    // A refill starts the next row at the top again.
    clicks = 0;
    combo.Clear();
    Fill(30);
  }
}

TEST_F(ScrollBarTest, TheWheelScrollsThreeEntriesANotchWithinTheList) {
  Fill(12);
  Open();
  InputMouseWheel(RowPoint(3), -WHEEL_DELTA);
  EXPECT_EQ(FirstShown(), 3);
  Open();
  InputMouseWheel(RowPoint(3), -2 * WHEEL_DELTA);
  EXPECT_EQ(FirstShown(), 4) << "no further than the last eight";
  Open();
  InputMouseWheel(RowPoint(3), -WHEEL_DELTA);
  InputMouseWheel(RowPoint(3), WHEEL_DELTA / 2);
  InputMouseWheel(RowPoint(3), WHEEL_DELTA / 2);
  EXPECT_EQ(FirstShown(), 1) << "half notches add up";
}

TEST_F(ScrollBarTest, OnlyALongerListHasABarAndItsRowsLeaveItsRoom) {
  Fill(8);
  Open();
  {
    Shot shot;
    const RECT list = ListRect();
    const RECT strip{list.right - ComboList::Border - ComboList::ScrollBarWidth, list.top + ComboList::Border,
                     list.right - ComboList::Border, list.top + ComboList::Border + RowsHeight()};
    EXPECT_EQ(shot.CountOtherThan(strip, 0xFFFFFF), 0) << "eight entries show whole: no bar";
  }
  backend.Click(POINT{900, 700});  // outside the list: it closes
  combo.AddItem(u"Entry 8");
  Open();
  Shot shot;
  const RECT list = ListRect();
  const RECT strip{list.right - ComboList::Border - ComboList::ScrollBarWidth, list.top + ComboList::Border,
                   list.right - ComboList::Border, list.top + ComboList::Border + RowsHeight()};
  EXPECT_GT(shot.CountOtherThan(strip, 0xFFFFFF), strip.Width() * strip.Height() / 2) << "the bar fills its strip";
  shot.Save("combo-scroll-bar.png");
}

}  // namespace
}  // namespace qm::platform::test
