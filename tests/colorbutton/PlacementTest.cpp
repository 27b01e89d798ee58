// Where the pop-up opens: below or above the button, left- or right-aligned, kept on the screen's sides.
#include "tests/colorbutton/ColorButtonFixture.h"

namespace qm::colorbutton::test {
namespace {

struct PlacementCase {
  const char* name;
  int32_t left, top, width;  // the button on a 1024 x 768 screen, pixels (17 high)
  int32_t popupLeft, popupTop;
};

class PlacementTest : public ColorButtonTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTest, PlacesThePopup) {
  const PlacementCase& c = GetParam();
  PlaceForm(c.left, c.top, c.width + 20, 40);
  AddButton(0, 0, c.width * 15.0f, 255);
  ASSERT_EQ(ButtonRect(), (RECT{c.left, c.top, c.left + c.width, c.top + 17}));
  ClickButton();
  ASSERT_TRUE(button->PopupOpen());
  EXPECT_EQ(PopupRect(), (RECT{c.popupLeft, c.popupTop, c.popupLeft + 94, c.popupTop + 141}));
  EXPECT_EQ(platform::GetParent(button->picPopup().hWnd()), 0u) << "a window of the desktop";
  EXPECT_EQ(platform::GetWindowLongA(button->picPopup().hWnd(), platform::GWL_EXSTYLE), platform::WS_EX_TOOLWINDOW);
  EXPECT_EQ(platform::GetTopLevelWindows().back(), button->picPopup().hWnd()) << "in front";
}

INSTANTIATE_TEST_SUITE_P(
    Placement, PlacementTest,
    ::testing::Values(PlacementCase{"BelowLeftAligned", 100, 100, 49, 100, 117},
                      PlacementCase{"FitsExactlyBelow", 100, 610, 49, 100, 627},      // 627 + 141 = 768
                      PlacementCase{"AboveAtTheBottomEdge", 100, 611, 49, 100, 470},  // bottom edge on the button's top
                      PlacementCase{"AboveNearTheBottom", 100, 700, 49, 100, 559},
                      PlacementCase{"PartlyOffTheLeftEdge", -20, 100, 49, 0, 117},
                      PlacementCase{"NearTheRightEdge", 1000, 100, 49, 930, 117},  // right edge on the screen's
                      PlacementCase{"ExactlyAsWideStaysLeftAligned", 300, 100, 94, 300, 117},
                      PlacementCase{"WideButtonRightAligned", 200, 100, 150, 256, 117},  // 350 - 94
                      PlacementCase{"WideButtonPastTheRightEdge", 950, 100, 150, 930, 117},
                      PlacementCase{"WideButtonPastTheLeftEdge", -100, 100, 150, 0, 117},
                      PlacementCase{"WideButtonInTheBottomRightCorner", 950, 700, 150, 930, 559}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ColorButtonPlacement, FollowsTheScreensDensity) {
  // At 192 dots per inch a pixel is 7.5 twips: the pop-up is still 94 x 141 pixels, right below the button.
  platform::HeadlessBackend dense(platform::ScreenMetrics{1024, 768, 192});
  platform::FormHost host;
  host.GetForm().Move(100 * 7.5f, 100 * 7.5f, 200 * 7.5f, 100 * 7.5f);
  host.GetForm().Show();
  auto control = ColorButton::Create();
  platform::ControlSite& site = host.Add(control, "ctlColor", 0, 0, 49 * 7.5f, 17 * 7.5f);
  RECT b;
  platform::GetWindowRect(site.hWnd(), &b);
  dense.Click(Centre(b));
  RECT popup;
  platform::GetWindowRect(control->picPopup().hWnd(), &popup);
  EXPECT_EQ(popup, (RECT{100, 117, 194, 258}));
}

}  // namespace
}  // namespace qm::colorbutton::test
