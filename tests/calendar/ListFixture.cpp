// The month/year list fixture: the press on the title and the open list's entries and points.
#include "tests/calendar/ListFixture.h"

#include "platform/core/Screen.h"
#include "platform/core/Window.h"
#include "subclass/Subclass.h"
#include "subclass/WinProc.h"

namespace qm::calendar::test {

void ListTest::SetUp() {
  InputTest::SetUp();
  const float t = platform::GetScreen().TwipsPerPixelY();
  // Move takes twips, so pixel offsets are multiplied by t; the 300 pixels above the form leave
  // room for pointer positions above the list.
  host->GetForm().Move(100 * t, 300 * t, 6000, 5000);
  site->SetHeight(2500);
  // The tests' fixed distances rest on this height: seven entries of 17 plus two border pixels
  // make the list 119 high.
  ASSERT_EQ(calendar->MonthYearCombo().ItemHeight(), 17);
}

POINT ListTest::TitlePoint() const {
  const platform::ComboBox& combo = calendar->MonthYearCombo();
  return ScreenPoint(combo.Left() + combo.Width() / 2, State().HeaderHeight / 2.0f);
}

HWND ListTest::PressTitle() {
  PressAt(TitlePoint());
  // Kept in a field so that a test can still check the window after the calendar is gone.
  list = calendar->MonthYearCombo().DroppedDown() ? calendar->MonthYearCombo().ListWindow() : 0;
  return list;
}

void ListTest::MoveAndRelease(POINT p) {
  // The move comes first because it makes the entry under the pointer current, and the release
  // chooses the current entry.
  backend->MoveTo(p);
  backend->Release(p);
}

RECT ListTest::ListRect() const {
  RECT r{};
  platform::GetWindowRect(calendar->MonthYearCombo().ListWindow(), &r);
  return r;
}

POINT ListTest::EntryPoint(int entry) const {
  const int32_t row = calendar->MonthYearCombo().ItemHeight();
  // With 17-pixel rows, entry 4 gives 1 + 68 + 8 = 77, the middle of rows 69 to 85.
  return AtDistance(1 + entry * row + row / 2);  // inside the list's 1-pixel border
}

POINT ListTest::AtDistance(int32_t d) const {
  const RECT r = ListRect();
  return POINT{(r.left + r.right) / 2, r.top + d};
}

std::vector<std::u16string> ListTest::Entries() const {
  std::vector<std::u16string> out;
  const platform::ComboBox& combo = calendar->MonthYearCombo();
  for (int32_t i = 0; i < combo.ListCount(); ++i) out.push_back(combo.List(i));
  return out;
}

void ListTest::ExpectOpen() const {
  const platform::ComboBox& combo = calendar->MonthYearCombo();
  EXPECT_TRUE(combo.DroppedDown());
  EXPECT_EQ(platform::GetCapture(), combo.ListWindow());
  EXPECT_EQ(calendar->Subclass1()->hwnd(), combo.ListWindow());
  // 514 is WM_LBUTTONUP.
  EXPECT_EQ(calendar->Subclass1()->MessageList(), std::vector<int32_t>{514});
  EXPECT_EQ(subclass::WinProc::HookCount(), 1);
  EXPECT_TRUE(calendar->DropdownTimer().Enabled());
}

// Reads through `calendar`, so it can't be used once a test has dropped that pointer.
void ListTest::ExpectClosed() const {
  const platform::ComboBox& combo = calendar->MonthYearCombo();
  EXPECT_FALSE(combo.DroppedDown());
  EXPECT_FALSE(platform::IsWindowVisible(combo.ListWindow()));
  // Another window may hold the mouse by now, just not the list.
  EXPECT_NE(platform::GetCapture(), combo.ListWindow());
  EXPECT_EQ(calendar->Subclass1()->hwnd(), 0u);
  EXPECT_TRUE(calendar->Subclass1()->MessageList().empty());
  EXPECT_EQ(subclass::WinProc::HookCount(), 0);
  // The hook count alone would not show a list window still left with the hook's procedure.
  EXPECT_NE(reinterpret_cast<platform::WNDPROC>(platform::GetWindowLongA(combo.ListWindow(), platform::GWL_WNDPROC)),
            &subclass::WinProc::SubclassWndProc);
  EXPECT_FALSE(calendar->DropdownTimer().Enabled());
}

}  // namespace qm::calendar::test
