// What the combo box paints: the open list's entries with the current one highlighted, and a shown face.
#include <gtest/gtest.h>

#include "ComboBench.h"

namespace qm::platform::test {
namespace {

constexpr uint32_t White = 0xFFFFFF, Black = 0x000000, Selection = 0x800000, ButtonFace = 0xC0C0C0;

TEST_F(ComboBench, OpenListPaintsItsEntriesAndHighlightsTheCurrentOne) {
  Fill(7);
  Open();
  backend.MoveTo(RowPoint(2));
  ASSERT_EQ(combo.ListIndex(), 2);
  Shot shot;
  shot.Save("combobox-list.png");
  const RECT r = ListRect();
  const int32_t h = combo.ItemHeight();
  auto row = [&](int i) { return RECT{r.left + 1, r.top + 1 + i * h, r.right - 1, r.top + 1 + (i + 1) * h}; };

  EXPECT_EQ(shot.At(r.left, r.top), Black);
  EXPECT_EQ(shot.At(r.right - 1, r.bottom - 1), Black);
  EXPECT_EQ(shot.At(r.right - 3, row(0).top + h / 2), White);
  EXPECT_EQ(shot.At(r.right - 3, row(2).top + h / 2), Selection);
  EXPECT_EQ(shot.At(r.right - 3, row(6).top + h / 2), White);
  for (int i : {0, 1, 3, 6}) EXPECT_GT(shot.CountOtherThan(row(i), White), 10) << "text of entry " << i;
  const RECT highlighted = row(2);
  EXPECT_GT(shot.CountNear(highlighted, White, 48), 10) << "the current entry's text is in the selection's text colour";
  // The hidden face paints nothing: the form shows through.
  const RECT face = FaceRect();
  EXPECT_EQ(shot.CountOtherThan(face, ButtonFace), 0);
}

TEST_F(ComboBench, ShownFaceShowsTheCurrentEntryAndADropButton) {
  Fill(3);
  combo.SetListIndex(1);
  combo.SetVisible(true);
  const RECT face = FaceRect();
  const RECT field{face.left + 3, face.top + 3, face.right - 20, face.bottom - 3};
  {
    Shot shot;
    shot.Save("combobox-face.png");
    EXPECT_EQ(shot.At(face.left, face.top), 0x808080u);  // the sunken edge's shadow
    EXPECT_EQ(shot.At(field.right - 5, field.top + 2), White);
    EXPECT_GT(shot.CountOtherThan(field, White), 10);
    EXPECT_EQ(shot.At(face.right - 6, face.top + 4), ButtonFace);
    EXPECT_EQ(shot.At(face.right - 10, (face.top + face.bottom) / 2), Black);  // the arrow
  }
  // With the focus the field is drawn as a selected entry.
  combo.SetFocus();
  Shot focused;
  EXPECT_EQ(focused.At(field.right - 5, field.top + 2), Selection);

  // Without a current entry the field is empty.
  combo.SetListIndex(-1);
  form.SetFocus();
  Shot empty;
  EXPECT_EQ(empty.CountOtherThan(field, White), 0);
}

}  // namespace
}  // namespace qm::platform::test
