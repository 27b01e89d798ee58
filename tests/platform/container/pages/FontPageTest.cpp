// The standard font page: installed faces, loading a control's Font, and applying a new one by reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/container/FontPage.h"
#include "platform/container/PageFrame.h"
#include "platform/core/Window.h"
#include "platform/draw/CairoPtr.h"
#include "platform/draw/Compositor.h"
#include "platform/draw/TextRenderer.h"
#include "tests/platform/container/pages/FakeControl.h"
#include "tests/support/Golden.h"
#include "tests/support/ScreenPoints.h"

namespace qm::platform {
namespace {

using qm::testing::FakeControl;

// Folds ASCII case for comparing face names. The lambda takes unsigned char because std::tolower
// is undefined for negative values, which the bytes of a non-ASCII UTF-8 name would give where
// char is signed.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

using ::qm::test::CentreOf;

FontPtr MakeFont(const std::string& name, double size, int16_t weight, bool italic) {
  FontPtr font = Font::Create(name, size);
  font->SetWeight(weight);
  font->SetItalic(italic);
  return font;
}

// A frame holding the font page over two controls with fonts of their own.
struct FontFixture {
  // The backend comes first, so it exists before the frame and its windows are made and is
  // destroyed only after they are gone.
  HeadlessBackend backend;
  FontPtr firstFont = MakeFont("DejaVu Serif", 12, 700, true);
  FontPtr secondFont = MakeFont("DejaVu Sans Mono", 10, 400, false);
  std::shared_ptr<FakeControl> first = std::make_shared<FakeControl>();
  std::shared_ptr<FakeControl> second = std::make_shared<FakeControl>();
  PageFrame frame;
  // Owned by the frame, which takes the page over in AddPage; valid as long as the frame keeps it.
  FontPage* page;

  FontFixture() {
    // AddObject offers Font for reading and for writing by reference, so a page that tried to put
    // the font by value would find no such member.
    first->AddObject("Font", Variant(firstFont));
    second->AddObject("Font", Variant(secondFont));
    page = static_cast<FontPage*>(&frame.AddPage(std::make_unique<FontPage>()));
    frame.SetSelection({first, second});
  }
  // Runs the user's actions as the modal driver, so the clicks, keys and checks in the lambda take
  // place while ShowModal is running. An ASSERT that fails in there leaves only the lambda, not
  // the test.
  void Run(const std::function<void()>& user) {
    backend.SetModalDriver([&](HWND) { user(); });
    frame.ShowModal();
  }
  void Click(Control& c) { backend.Click(CentreOf(c.hWnd())); }
  // Gives the place of a face in the page's own list, or -1 if it is not offered; a check for more
  // than 0 therefore rules out both a missing face and one with nothing before it.
  int32_t FaceIndex(const std::string& name) const {
    for (int32_t i = 0; i < page->cboFace.ListCount(); ++i)
      if (ToUtf8(page->cboFace.List(i)) == name) return i;
    return -1;
  }
};

TEST(FontPage, OffersTheInstalledFacesSortedAndOnce) {
  std::vector<std::string> faces = InstalledFaces();
  ASSERT_FALSE(faces.empty());
  EXPECT_NE(std::find(faces.begin(), faces.end(), "DejaVu Sans"), faces.end());
  // Strictly less, on lower-cased names, checks order and uniqueness at once: two names that
  // differ only in case would compare equal and fail.
  for (size_t i = 1; i < faces.size(); ++i) EXPECT_LT(Lower(faces[i - 1]), Lower(faces[i])) << faces[i];
  for (const std::string& face : faces) EXPECT_EQ(face.find(','), std::string::npos) << face;
}

TEST(FontPage, FormatsSizesWithAtMostTwoDecimals) {
  // 9.999 rounds to 10.00 at two decimals and then loses its zeros and point, giving 10; 10.5 is
  // not padded to 10.50.
  const std::pair<double, std::u16string> rows[] = {{8, u"8"},       {8.25, u"8.25"}, {15.75, u"15.75"},
                                                    {10.5, u"10.5"}, {9.999, u"10"},  {72, u"72"}};
  for (const auto& [points, text] : rows) EXPECT_EQ(FormatPoints(points), text) << points;
}

TEST(FontPage, ShowsTheFirstControlsFont) {
  FontFixture f;
  f.Run([&] {
    // These are the values of firstFont (weight 700, italic, 12 points); secondFont differs in
    // face, size and both styles, so reading the wrong control would show.
    EXPECT_EQ(f.page->cboFace.Text(), u"DejaVu Serif");
    EXPECT_EQ(f.page->cboSize.Text(), u"12");
    EXPECT_EQ(f.page->chkBold.Value(), 1);
    EXPECT_EQ(f.page->chkItalic.Value(), 1);
    EXPECT_EQ(f.page->chkUnderline.Value(), 0);
    EXPECT_EQ(f.page->chkStrikethrough.Value(), 0);
    EXPECT_EQ(f.page->lblSample.GetFont()->Name(), "DejaVu Serif");
    // Filling the boxes while loading must not count as an edit.
    EXPECT_FALSE(f.frame.HasChanges());
  });
}

TEST(FontPage, AFaceAndSizeNotOfferedAreAddedInOrderAndKept) {
  FontFixture f;
  // The selection was already set by the fixture; the new font reaches the page because the pages
  // are loaded when the frame is shown.
  PutPropertyRef(*f.first, "Font", Variant(MakeFont("MS Sans Serif", 8.25, 400, false)));
  f.first->writes.clear();
  f.Run([&] {
    const ComboBox& faces = f.page->cboFace;
    EXPECT_EQ(faces.Text(), u"MS Sans Serif");
    int32_t at = faces.ListIndex();
    // A face added at either end of the list has a neighbour on one side only, so each side is
    // checked only where there is one.
    if (at > 0) {
      EXPECT_LT(Lower(ToUtf8(faces.List(at - 1))), "ms sans serif");
    }
    if (at + 1 < faces.ListCount()) {
      EXPECT_GT(Lower(ToUtf8(faces.List(at + 1))), "ms sans serif");
    }
    EXPECT_EQ(f.page->cboSize.Text(), u"8.25");
    // 8.25 goes in by its size, directly before 9, and not at the end of the list.
    EXPECT_EQ(f.page->cboSize.List(f.page->cboSize.ListIndex() + 1), u"9");
    // An edit to something else makes the page apply, so the face and size that were added must
    // come back unchanged from their boxes.
    f.Click(f.page->chkUnderline);
    f.Click(f.frame.OkButton());
  });
  FontPtr applied = f.first->Value("Font").ToFont();
  EXPECT_EQ(applied->Name(), "MS Sans Serif");
  // 8.25 is exact in binary, so plain equality holds even after a trip through the text of the
  // box.
  EXPECT_EQ(applied->Size(), 8.25);
  EXPECT_TRUE(applied->Underline());
}

TEST(FontPage, ApplySetsTheFirstControlsFontByReferenceToTheChosenFaceStyleAndSize) {
  FontFixture f;
  f.Run([&] {
    ASSERT_GT(f.FaceIndex("DejaVu Serif"), 0) << "the pinned fonts hold DejaVu Serif and a face before it";
    f.page->cboFace.SetFocus();
    f.backend.KeyDown(VK_UP);  // the face before DejaVu Serif
    f.page->cboSize.SetFocus();
    f.backend.KeyDown(VK_DOWN);  // 14
    // The control's font starts bold and italic, without underline or strikethrough; one click on
    // each box turns all four styles round.
    f.Click(f.page->chkBold);
    f.Click(f.page->chkItalic);
    f.Click(f.page->chkUnderline);
    f.Click(f.page->chkStrikethrough);
    EXPECT_TRUE(f.frame.ApplyButton().Enabled());
    // The sample follows the edits before anything is applied.
    EXPECT_EQ(f.page->lblSample.GetFont()->Strikethrough(), true);
    f.Click(f.frame.ApplyButton());
  });
  // Works out the expected face from the installed list itself. DejaVu Serif is among the
  // installed faces, so one step up in the box is the entry just before it here.
  const std::vector<std::string> faces = InstalledFaces();
  const auto serif = std::find(faces.begin(), faces.end(), "DejaVu Serif");
  ASSERT_TRUE(serif != faces.end() && serif != faces.begin())
      << "the pinned fonts hold DejaVu Serif and a face before it";
  const std::string expectedFace = *(serif - 1);
  // Face, size and four styles changed, yet the control sees a single write.
  EXPECT_EQ(f.first->writes, std::vector<std::string>{"putref Font"});
  FontPtr applied = f.first->Value("Font").ToFont();
  ASSERT_TRUE(applied);
  EXPECT_NE(applied, f.firstFont) << "a new font object, not the one the control held";
  EXPECT_EQ(applied->Name(), expectedFace);
  EXPECT_EQ(applied->Size(), 14);
  EXPECT_FALSE(applied->Bold());
  EXPECT_FALSE(applied->Italic());
  EXPECT_TRUE(applied->Underline());
  EXPECT_TRUE(applied->Strikethrough());
  // The control's old font object is left as it was, and the second control is not touched.
  EXPECT_EQ(f.firstFont->Name(), "DejaVu Serif");
  EXPECT_TRUE(f.firstFont->Bold());
  EXPECT_TRUE(f.second->writes.empty());
  // Compared by content with a font made here, since the two are different objects.
  EXPECT_TRUE(f.second->Value("Font").ToFont()->SameAs(*MakeFont("DejaVu Sans Mono", 10, 400, false)));
}

// The check box can say only bold or not bold, so the page has to remember the weight it loaded.
// Left alone, 300 and 600 come back as they were; a click turns 300 into 700, and 700 into 400.
TEST(FontPage, AWeightOtherThanBoldSurvivesUnlessBoldIsChanged) {
  struct Row {
    const char* name;
    int16_t weight;
    bool toggleBold;
    int16_t expected;
  };
  const Row rows[] = {{"light kept", 300, false, 300},
                      {"semibold kept", 600, false, 600},
                      {"light made bold", 300, true, 700},
                      {"bold made regular", 700, true, 400}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FontFixture f;
    PutPropertyRef(*f.first, "Font", Variant(MakeFont("DejaVu Sans", 9, row.weight, false)));
    f.Run([&] {
      if (row.toggleBold) f.Click(f.page->chkBold);
      // Gives every row something to apply; without it the rows that leave bold alone would pass
      // with no font written at all.
      f.Click(f.page->chkUnderline);
      f.Click(f.frame.OkButton());
    });
    EXPECT_EQ(f.first->Value("Font").ToFont()->Weight(), row.expected);
  }
}

// The page in its frame, loaded from the first control's font: the faces of the tests' own fonts, the size and
// the style, as the golden picture shows them.
TEST(FontPage, RendersInTheFrame) {
  FontFixture f;
  f.Run([&] {
    // Taken inside the driver, while the frame is shown and its page loaded; the pointer owns the
    // surface until the comparison is done.
    const qm::platform::CairoSurfacePtr shot(SnapshotWindow(f.frame.hWnd()));
    EXPECT_TRUE(qm::test::MatchesGolden(shot.get(), "platform/container/font-page.png"));
  });
}

}  // namespace
}  // namespace qm::platform
