// The drop-down list's window: entry height, opening below the face's place, its size, moving and refilling it.
#include <gtest/gtest.h>

#include "ComboBench.h"
#include "platform/core/Numbers.h"
#include "platform/core/Screen.h"
#include "platform/draw/TextRenderer.h"

namespace qm::platform::test {
namespace {

// Pins down the geometry of the drop-down list and its face, and who holds the mouse while the
// list is open. Most tests fill the combo box, open the list by message and compare window
// rectangles in pixels with sizes worked out from the entry height. The list has a window of its
// own, so the tests move, probe and look it up by handle apart from the combo box.
TEST_F(ComboBench, EntryHeightAndFaceHeightFollowTheFont) {
  const int32_t lineHeight = MeasureText(*combo.GetFont(), GetScreen().dpi, "").height;
  EXPECT_EQ(SendMessageA(combo.hWnd(), CB_GETITEMHEIGHT, 0, 0), lineHeight);
  // Height is in twips: a 13 pixel line gives a face of 21 pixels, or 315 twips.
  EXPECT_EQ(combo.Height(), static_cast<float>((lineHeight + 8) * 15));
  EXPECT_EQ(FaceRect().Height(), lineHeight + 8);

  combo.SetFontSize(16);
  const int32_t bigger = SendMessageA(combo.hWnd(), CB_GETITEMHEIGHT, 0, 0);
  EXPECT_EQ(bigger, MeasureText(*combo.GetFont(), GetScreen().dpi, "").height);
  EXPECT_GT(bigger, lineHeight);
  EXPECT_EQ(FaceRect().Height(), bigger + 8);

  // A requested height gives way to the font's; left, top and width are taken.
  combo.Move(600, 600, 1500, 2000);
  EXPECT_EQ(FaceRect().Height(), bigger + 8);
  EXPECT_EQ(combo.Left(), 600.0f);
  EXPECT_EQ(combo.Width(), 1500.0f);
  // 90 twips are 6 pixels, so a height too small for the text is overruled just like one too
  // large.
  combo.SetHeight(90);
  EXPECT_EQ(FaceRect().Height(), bigger + 8);
}

TEST_F(ComboBench, HiddenComboOpensItsListDirectlyBelowItsPlace) {
  ASSERT_FALSE(combo.Visible());
  Fill(3);
  EXPECT_EQ(SendMessageA(combo.hWnd(), CB_SHOWDROPDOWN, -1, 0), 1);
  ASSERT_TRUE(combo.DroppedDown());

  HWND list = combo.ListWindow();
  char name[255];
  int n = GetClassNameA(list, name, 255);
  EXPECT_EQ(std::string(name, static_cast<size_t>(n)), "ComboLBox");
  EXPECT_TRUE(IsWindowVisible(list));
  EXPECT_EQ(GetParent(list), 0u);
  const RECT face = FaceRect(), r = ListRect();
  EXPECT_EQ(r.left, face.left);
  EXPECT_EQ(r.top, face.bottom);
  EXPECT_EQ(r.Width(), face.Width());
  // Three rows plus one border pixel above and one below.
  EXPECT_EQ(r.Height(), 3 * combo.ItemHeight() + 2);
  EXPECT_EQ(GetCapture(), list);

  // The point a tenth of the face's height below its bottom, in its middle, finds the list.
  POINT probe{RoundToInt32((combo.Width() / 2) / GetScreen().TwipsPerPixelX()),
              RoundToInt32((combo.Height() * 1.1) / GetScreen().TwipsPerPixelY())};
  // The probe was worked out relative to the face, but WindowFromPoint takes screen coordinates.
  // For a 21 pixel face it lies 23 pixels down, just inside the list.
  ClientToScreen(combo.hWnd(), &probe);
  EXPECT_EQ(WindowFromPoint(probe), list);

  EXPECT_EQ(SendMessageA(combo.hWnd(), CB_SHOWDROPDOWN, 0, 0), 1);
  EXPECT_FALSE(combo.DroppedDown());
  EXPECT_FALSE(IsWindowVisible(list));
  EXPECT_EQ(GetCapture(), 0u);
  // The combo box is still hidden, so with the list gone the point belongs to the form.
  EXPECT_EQ(WindowFromPoint(probe), form.hWnd());
}

TEST_F(ComboBench, ListIsTallEnoughForItsEntriesUpToEight) {
  struct Row {
    int entries;
    int rows;
  };
  // An empty list still gets one row, and twelve entries stop at eight.
  for (Row row : {Row{0, 1}, Row{1, 1}, Row{7, 7}, Row{8, 8}, Row{12, 8}}) {
    SCOPED_TRACE(row.entries);
    combo.Clear();
    Fill(row.entries);
    Open();
    EXPECT_EQ(ListRect().Height(), row.rows * combo.ItemHeight() + 2);
    SendMessageA(combo.hWnd(), CB_SHOWDROPDOWN, 0, 0);
  }
}

TEST_F(ComboBench, MovedListKeepsItsPlaceAndTheHeightOfItsEntries) {
  Fill(7);
  Open();
  // The height passed (0 here) gives way to the entries' height.
  SetWindowPos(combo.ListWindow(), HWND_TOPMOST, 300, 250, 90, 0, 0);
  RECT r = ListRect();
  EXPECT_EQ(r, (RECT{300, 250, 390, 250 + 7 * combo.ItemHeight() + 2}));
  EXPECT_EQ(WindowFromPoint(POINT{340, 260}), combo.ListWindow());

  // The next opening starts below the face again, as wide as the face.
  SendMessageA(combo.hWnd(), CB_SHOWDROPDOWN, 0, 0);
  Open();
  EXPECT_EQ(ListRect().left, FaceRect().left);
  EXPECT_EQ(ListRect().Width(), FaceRect().Width());
}

TEST_F(ComboBench, RefillWithRedrawOffNeitherRepaintsNorResizesUntilRedrawIsBackOn) {
  Fill(2);
  Open();
  SetWindowPos(combo.ListWindow(), HWND_TOPMOST, 300, 250, 90, 0, 0);
  // Counted before redraw is switched off, so that a repaint caused by the refill itself would
  // show up.
  const int64_t before = backend.Invalidations();
  SendMessageA(combo.hWnd(), WM_SETREDRAW, 0, 0);
  combo.Clear();
  Fill(7);
  EXPECT_EQ(backend.Invalidations(), before);
  // Still the height for the two old entries, although seven are now held.
  EXPECT_EQ(ListRect().Height(), 2 * combo.ItemHeight() + 2);
  EXPECT_EQ(combo.ListIndex(), -1);

  SendMessageA(combo.hWnd(), WM_SETREDRAW, -1, 0);
  EXPECT_GT(backend.Invalidations(), before);
  // Turning redraw on catches up with the height for seven entries, but keeps the left, top and
  // width set by SetWindowPos.
  EXPECT_EQ(ListRect(), (RECT{300, 250, 390, 250 + 7 * combo.ItemHeight() + 2}));
}

TEST_F(ComboBench, DestroyingAnOpenComboGivesTheMouseBack) {
  auto extra = std::make_unique<ComboBox>(form.hWnd());
  extra->AddItem(u"One");
  SendMessageA(extra->hWnd(), CB_SHOWDROPDOWN, 1, 0);
  // The handle is copied because the combo box can't be asked for it after the reset.
  HWND list = extra->ListWindow();
  ASSERT_EQ(GetCapture(), list);
  extra.reset();
  EXPECT_FALSE(IsWindow(list));
  EXPECT_EQ(GetCapture(), 0u);
}

}  // namespace
}  // namespace qm::platform::test
