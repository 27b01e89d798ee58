// The combo box tells its owner once for every closing of its open list, whatever closed it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ComboBench.h"
#include "platform/controls/PictureBox.h"

namespace qm::platform::test {
namespace {

TEST_F(ComboBench, EveryWayOfClosingTheListRaisesCloseUpOnceWithTheFinalEntry) {
  Fill(5);
  PictureBox other(form.hWnd(), 2);
  other.Move(300, 2250, 1500, 1500);
  other.SetVisible(true);
  RECT o;
  GetWindowRect(other.hWnd(), &o);
  const POINT onOther{o.left + 10, o.top + 10};

  struct Way {
    std::string name;
    std::function<void()> close;
    int32_t listIndex;  // what ListIndex holds when CloseUp is raised
    int clicks;
  };
  // Each way starts from the open list with entry 1 current and the pointer on entry 3.
  const std::vector<Way> ways = {
      {"release on an entry", [&] { backend.Release(RowPoint(3)); }, 3, 1},
      {"Return", [&] { backend.KeyDown(VK_RETURN); }, 3, 1},
      {"Escape", [&] { backend.KeyDown(VK_ESCAPE); }, 1, 0},
      {"press elsewhere", [&] { backend.Press(onOther); }, 1, 0},
      {"capture taken", [&] { SetCapture(other.hWnd()); }, 1, 0},
      {"focus taken", [&] { other.SetFocus(); }, 1, 0},
      {"CB_SHOWDROPDOWN 0", [&] { SendMessageA(combo.hWnd(), CB_SHOWDROPDOWN, 0, 0); }, 3, 0},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    backend.Advance(1000);  // so that no press pairs with the last one into a double click
    combo.SetListIndex(1);
    Open();
    backend.MoveTo(RowPoint(3));
    ASSERT_EQ(combo.ListIndex(), 3);
    std::vector<int32_t> seen;
    clicks = 0;
    combo.onCloseUp = [&] {
      EXPECT_FALSE(combo.DroppedDown());
      seen.push_back(combo.ListIndex());
    };
    way.close();
    EXPECT_FALSE(combo.DroppedDown());
    EXPECT_EQ(seen, std::vector<int32_t>{way.listIndex});
    EXPECT_EQ(clicks, way.clicks);
    combo.onCloseUp = nullptr;
    ReleaseCapture();
    backend.Release(onOther);
  }
}

TEST_F(ComboBench, DestroyingTheParentClosesTheOpenList) {
  PictureBox holder(form.hWnd(), 0);
  holder.Move(0, 0, 3000, 3000);
  holder.SetVisible(true);
  ComboBox inner(holder.hWnd());
  inner.AddItem(u"only");
  int closeUps = 0;
  inner.onCloseUp = [&] { ++closeUps; };
  SendMessageA(inner.hWnd(), CB_SHOWDROPDOWN, -1, 0);
  ASSERT_EQ(GetCapture(), inner.ListWindow());
  DestroyWindow(holder.hWnd());
  EXPECT_FALSE(inner.DroppedDown());
  EXPECT_FALSE(IsWindowVisible(inner.ListWindow()));
  EXPECT_EQ(GetCapture(), 0u);
  EXPECT_EQ(closeUps, 1);
}

TEST_F(ComboBench, NoCloseUpWithoutAnOpenList) {
  Fill(3);
  int closeUps = 0;
  combo.onCloseUp = [&] { ++closeUps; };
  SendMessageA(combo.hWnd(), CB_SHOWDROPDOWN, 0, 0);
  combo.SetFocus();
  backend.KeyDown(VK_DOWN);  // an arrow key on the face picks an entry without any list
  EXPECT_EQ(clicks, 1);
  Open();
  SendMessageA(combo.hWnd(), CB_SHOWDROPDOWN, 0, 0);
  SendMessageA(combo.hWnd(), CB_SHOWDROPDOWN, 0, 0);
  EXPECT_EQ(closeUps, 1);
}

}  // namespace
}  // namespace qm::platform::test
