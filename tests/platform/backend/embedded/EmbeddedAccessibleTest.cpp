// What the toolkit adapters' accessible objects read and hear of a form with a calendar: the tree without the
// calendar's site, places in the widget's pixels, the table's cells and headers, actions, and the changes a key
// makes, the focus only while the toolkit's focus is in the widget.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calendar/detail/CalendarAccessible.h"
#include "platform/backend/embedded/EmbeddedAccessible.h"
#include "platform/backend/embedded/EmbeddedForm.h"
#include "platform/core/Messages.h"
#include "platform/core/Window.h"
#include "tests/control/window/WindowFixture.h"

namespace qm::window::test {
namespace {

using platform::AccessChange;
using platform::AccessEvent;
using platform::AccessibleRef;
using Parts = calendar::detail::CalendarAccessible;

class EmbeddedAccessibleTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    form = std::make_unique<platform::EmbeddedForm>(FormHostOf(*window));
    access = std::make_unique<platform::EmbeddedAccessible>([this](const AccessEvent& e) { Hear(e); }, [] {});
  }
  void TearDown() override {
    access.reset();
    form.reset();
    WindowTest::TearDown();
  }
  // The calendar's window: the form's one child as the toolkits show it.
  platform::HWND Surface() const { return platform::ShownChildren(AccessibleRef{form->Hwnd(), -1}).at(0).hwnd; }
  AccessibleRef Cell(int16_t day) const { return AccessibleRef{Surface(), Parts::FirstCellPart + CellOf(day) - 7}; }
  void WatchAll() {
    std::vector<platform::HWND> windows{form->Hwnd()};
    for (size_t i = 0; i < windows.size(); ++i)
      for (platform::HWND child : platform::GetChildren(windows[i])) windows.push_back(child);
    for (platform::HWND hwnd : windows) access->Watch(AccessibleRef{hwnd, -1});
  }
  // Each event as "change object", the object by its name.
  void Hear(const AccessEvent& e) {
    if (e.change == AccessChange::Gone) {
      // The window is being destroyed: nothing of it is asked.
      said.push_back("gone");
      return;
    }
    const std::string name = platform::DescribeAccessible(e.ref).name;
    switch (e.change) {
      case AccessChange::Focus: said.push_back("focus " + name); break;
      case AccessChange::Name: said.push_back("name " + name); break;
      case AccessChange::Gone: break;
      case AccessChange::Selection:
        said.push_back("selection " + name + " " + platform::DescribeAccessible(e.other).name);
        break;
      case AccessChange::State:
        if (e.state == platform::AccessSelected) said.push_back((e.on ? "selected " : "unselected ") + name);
        if (e.live && e.state == platform::AccessLiveFocused) said.push_back((e.on ? "focused " : "unfocused ") + name);
        break;
    }
  }

  std::unique_ptr<platform::EmbeddedForm> form;
  std::unique_ptr<platform::EmbeddedAccessible> access;
  std::vector<std::string> said;
};

// The calendar's site window (an unnamed panel) is no object to the toolkits: the calendar is the form's child,
// with its arrows, title, table and column headers; the table holds the 42 cells.
TEST_F(EmbeddedAccessibleTest, TheTreeLeavesTheSiteOut) {
  const AccessibleRef formRef{form->Hwnd(), -1};
  const std::vector<AccessibleRef> top = platform::ShownChildren(formRef);
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(platform::DescribeAccessible(top[0]).role, platform::AccessRole::Calendar);
  EXPECT_NE(platform::GetParent(top[0].hwnd), form->Hwnd());  // a site lies between
  EXPECT_EQ(platform::ShownParent(top[0]), formRef);
  EXPECT_EQ(platform::ShownIndexInParent(top[0]), 0);
  const std::vector<AccessibleRef> parts = platform::ShownChildren(top[0]);
  ASSERT_EQ(parts.size(), 11u);
  EXPECT_EQ(platform::DescribeAccessible(parts[0]).name, "Previous month");
  EXPECT_EQ(platform::DescribeAccessible(parts[3]).role, platform::AccessRole::Table);
  EXPECT_EQ(platform::DescribeAccessible(parts[4]).name, "Sunday");
  EXPECT_EQ(platform::ShownChildren(parts[3]).size(), 42u);
  EXPECT_EQ(platform::ShownParent(Cell(15)), parts[3]);
}

// Cells by row and column and back, the column's header, the selection, and places in the form's own pixels
// wherever the toolkit's window lies.
TEST_F(EmbeddedAccessibleTest, TableCellsHeadersAndPlaces) {
  const AccessibleRef table{Surface(), Parts::TablePart};
  ASSERT_TRUE(platform::AccessibleTableOf(table));
  EXPECT_FALSE(platform::AccessibleTableOf(Cell(15)));
  const std::optional<AccessibleRef> cell = platform::AccessibleCellAt(table, 2, 4);
  ASSERT_TRUE(cell);
  EXPECT_EQ(platform::DescribeAccessible(*cell).name, "15 March 2001");
  const std::optional<platform::AccessibleCellPlace> place = platform::AccessibleCellPlaceOf(*cell);
  ASSERT_TRUE(place);
  EXPECT_EQ(place->table, table);
  EXPECT_EQ(place->row, 2);
  EXPECT_EQ(place->column, 4);
  EXPECT_FALSE(platform::AccessibleCellAt(table, 6, 0));
  EXPECT_FALSE(platform::AccessibleCellPlaceOf(AccessibleRef{Surface(), Parts::NextPart}));
  EXPECT_EQ(platform::DescribeAccessible(*platform::AccessibleColumnHeader(table, 4)).name, "Thursday");
  EXPECT_EQ(platform::AccessibleSelectedCells(table), (std::vector<AccessibleRef>{*cell}));

  const platform::RECT before = platform::AccessiblePlace(*cell);
  EXPECT_GT(before.Width(), 0);
  EXPECT_GE(before.left, 0);
  platform::RECT formRect;
  platform::GetWindowRect(form->Hwnd(), &formRect);
  EXPECT_LE(before.right, formRect.Width());
  platform::FollowToolkitWindow(form->Hwnd(), platform::POINT{300, 200});
  EXPECT_EQ(platform::AccessiblePlace(*cell), before);
}

// A key moves the selection: the calendar's new name, the old day unselected, the new one selected, then the
// table's selection and last the focus on the new day.
TEST_F(EmbeddedAccessibleTest, AKeyTellsSelectionThenFocus) {
  access->SetToolkitFocus(form->Hwnd(), true);
  form->FocusEntered(platform::EmbeddedForm::Entry::Forward);
  WatchAll();
  access->Flush();
  EXPECT_EQ(said, std::vector<std::string>{});
  backend->KeyDown(platform::VK_RIGHT);
  access->Flush();
  EXPECT_EQ(said, (std::vector<std::string>{"name 16 March 2001", "unselected 15 March 2001", "unfocused 15 March 2001",
                                            "selected 16 March 2001", "focused 16 March 2001",
                                            "selection March 2001 16 March 2001", "focus 16 March 2001"}));
}

// Without the toolkit's focus in the widget no part has the focus; it comes and goes with the toolkit's.
TEST_F(EmbeddedAccessibleTest, TheFocusFollowsTheToolkits) {
  form->FocusEntered(platform::EmbeddedForm::Entry::Forward);
  access->SetToolkitFocus(form->Hwnd(), false);
  WatchAll();
  backend->KeyDown(platform::VK_RIGHT);
  access->Flush();
  EXPECT_EQ(std::count(said.begin(), said.end(), "focus 16 March 2001"), 0);
  said.clear();
  access->SetToolkitFocus(form->Hwnd(), true);
  access->Flush();
  EXPECT_EQ(said, (std::vector<std::string>{"focused 16 March 2001", "focus 16 March 2001"}));
  said.clear();
  access->SetToolkitFocus(form->Hwnd(), false);
  access->Flush();
  EXPECT_EQ(said, (std::vector<std::string>{"unfocused 16 March 2001"}));
}

// Unwatched windows tell nothing; a watched one that goes is told gone.
TEST_F(EmbeddedAccessibleTest, OnlyWatchedWindowsAreTold) {
  backend->KeyDown(platform::VK_RIGHT);
  access->Flush();
  EXPECT_TRUE(said.empty());
  access->Watch(AccessibleRef{Surface(), -1});
  form.reset();
  window.reset();
  EXPECT_EQ(std::count(said.begin(), said.end(), "gone"), 1);
}

// An action runs as the user's press: the next-month arrow turns the month; a part without actions refuses.
TEST_F(EmbeddedAccessibleTest, ActionsPressAsTheUserWould) {
  EXPECT_TRUE(platform::DoAccessibleAction(AccessibleRef{Surface(), Parts::NextPart}, 0));
  EXPECT_EQ(calendar->SelectedDate().Month(), 4);
  EXPECT_FALSE(platform::DoAccessibleAction(AccessibleRef{Surface(), Parts::TablePart}, 0));
  EXPECT_FALSE(platform::DoAccessibleAction(AccessibleRef{Surface(), Parts::NextPart}, 1));
}

}  // namespace
}  // namespace qm::window::test
