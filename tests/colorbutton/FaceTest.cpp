// The button's face on the recorded operations and a few pixels: released, pressed, and the focus rectangle.
#include <vector>

#include "tests/colorbutton/ColorButtonFixture.h"

namespace qm::colorbutton::test {
namespace {

using platform::DrawKind;
using platform::DrawLog;

// Pixels compare in the byte order of OLE_COLOR: a swatch set to 0x00336699 reads back as
// 0x336699.
constexpr uint32_t Face = 0xC0C0C0, Light = 0xDFDFDF, Highlight = 0xFFFFFF, Shadow = 0x808080, Dark = 0x000000;

// One recorded drawing call. Positions are twips and both ends are inclusive, so a one-pixel line
// has equal start and end; Cls carries no position and keeps zeros.
struct ExpectedOp {
  DrawKind kind;
  float x1, y1, x2, y2;
  OLE_COLOR color;
};

// The face of a 735 x 255 twip button at 15 twips per pixel, every position moved by p twips.
std::vector<ExpectedOp> FaceOf735By255(float p, OLE_COLOR selected) {
  // The order is part of the expectation, since ExpectOps compares by index. At 15 twips per pixel
  // the button is 49 x 17 pixels. Mid is 255 / 2 = 127.5, cut to 127, which puts the arrow rows at
  // 112, 127 and 142. Cls takes no p: pressing shifts what is drawn, not the clearing.
  return {
      {DrawKind::Cls, 0, 0, 0, 0, platform::SystemColor::ButtonFace},
      {DrawKind::Box, 75 + p, 60 + p, 495 + p, 180 + p, 0x000000},                                    // swatch border
      {DrawKind::FilledBox, 90 + p, 75 + p, 480 + p, 165 + p, selected},                              // swatch
      {DrawKind::FilledBox, 555 + p, 60 + p, 555 + p, 180 + p, platform::SystemColor::ButtonShadow},  // separator
      {DrawKind::FilledBox, 570 + p, 60 + p, 570 + p, 180 + p, platform::SystemColor::Highlight3D},
      {DrawKind::FilledBox, 600 + p, 112 + p, 660 + p, 112 + p, 0x000000},  // arrow: 5 pixels at mid - 1
      {DrawKind::FilledBox, 615 + p, 127 + p, 645 + p, 127 + p, 0x000000},  // 3 pixels at mid
      {DrawKind::FilledBox, 630 + p, 142 + p, 630 + p, 142 + p, 0x000000},  // the tip at mid + 1
  };
}

// The size check comes first because the loop indexes log by the expected count. A failed ASSERT
// leaves only this helper, so the calling test still goes on to its pixel checks.
void ExpectOps(const DrawLog& log, const std::vector<ExpectedOp>& expected) {
  ASSERT_EQ(log.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("operation " + std::to_string(i));
    EXPECT_EQ(log[i].kind, expected[i].kind);
    EXPECT_FLOAT_EQ(log[i].x1, expected[i].x1);
    EXPECT_FLOAT_EQ(log[i].y1, expected[i].y1);
    EXPECT_FLOAT_EQ(log[i].x2, expected[i].x2);
    EXPECT_FLOAT_EQ(log[i].y2, expected[i].y2);
    EXPECT_EQ(log[i].color, expected[i].color);
  }
}

// One state of the face. The corner is the swatch border's start in pixels: 75 / 15 = 5 and 60 /
// 15 = 4 when released, one more each way when the 15 twip offset applies.
struct FaceCase {
  const char* name;
  bool pressed;
  float offset;              // twips
  uint32_t outerTopLeft;     // the edge's outer ring at the top left
  uint32_t innerTopLeft;     // and its inner ring
  POINT swatchBorderCorner;  // pixels
};

class FaceTest : public ColorButtonTest, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(FaceTest, DrawsTheWorkedExample) {
  const FaceCase& c = GetParam();
  PlaceForm(100, 100);
  AddButton().SetSelectedColor(0x00336699);
  DrawLog log;
  // Attached only after the button is placed and coloured, because setting the colour repaints and
  // would add operations. The log is a local the surface merely borrows, so it is detached before
  // the test ends.
  site->Surface().SetRecorder(&log);
  button->DrawButton(c.pressed);
  site->Surface().SetRecorder(nullptr);

  ExpectOps(log, FaceOf735By255(c.offset, 0x00336699));
  // The edge is not among the eight recorded operations, so its two rings can only be checked as
  // pixels.
  EXPECT_EQ(FacePixel(0, 0), c.outerTopLeft);
  EXPECT_EQ(FacePixel(1, 1), c.innerTopLeft);
  EXPECT_EQ(FacePixel(c.swatchBorderCorner.x, c.swatchBorderCorner.y), 0x000000u);
  // One pixel diagonally inside the border the fill begins: released at 90 / 15 = 6 and 75 / 15 =
  // 5.
  EXPECT_EQ(FacePixel(c.swatchBorderCorner.x + 1, c.swatchBorderCorner.y + 1), 0x336699u);
}

// The lambda turns each name into part of the test's name, so names must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(Face, FaceTest,
                         ::testing::Values(FaceCase{"Released", false, 0, Light, Highlight, {5, 4}},
                                           FaceCase{"Pressed", true, 15, Shadow, Dark, {6, 5}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColorButtonTest, MidIsHalfTheHeightRoundedDown) {
  PlaceForm(100, 100);
  AddButton(0, 0, 735, 270);  // mid 135: the arrow's top row at 120 twips
  DrawLog log;
  site->Surface().SetRecorder(&log);
  button->DrawButton(false);
  site->Surface().SetRecorder(nullptr);
  ASSERT_EQ(log.size(), 8u);
  // Operations 5 to 7 are the arrow rows, after the clearing, the border, the swatch and the two
  // separator lines. The rows lie one pixel apart around mid: 135 - 15, 135 and 135 + 15.
  EXPECT_FLOAT_EQ(log[5].y1, 120);
  EXPECT_FLOAT_EQ(log[6].y1, 135);
  EXPECT_FLOAT_EQ(log[7].y1, 150);
}

TEST_F(ColorButtonTest, PressedLookLastsFromButtonDownToButtonUp) {
  PlaceForm(100, 100);
  AddButton();
  const POINT middle = Centre(ButtonRect());
  backend.Press(middle, platform::MouseButton::Right);
  EXPECT_EQ(FacePixel(0, 0), Shadow);
  // Pressed, the border's corner has moved from (5, 4) to (6, 5). After the release the same pixel
  // lies inside the swatch and shows the default white.
  EXPECT_EQ(FacePixel(6, 5), 0x000000u);
  backend.Release(middle, platform::MouseButton::Right);
  EXPECT_EQ(FacePixel(0, 0), Light);
  EXPECT_EQ(FacePixel(5, 4), 0x000000u);
  EXPECT_EQ(FacePixel(6, 5), 0xFFFFFFu);
  EXPECT_FALSE(button->PopupOpen()) << "a right click is no click";
}

// The outer ring stays Light although the pop-up is open: the sunken edge belongs to the mouse
// button, not to the open state.
TEST_F(ColorButtonTest, SpaceOpensWithoutThePressedLook) {
  PlaceForm(100, 100);
  AddButton();
  platform::SetFocus(site->hWnd());
  backend.KeyDown(platform::VK_SPACE);
  EXPECT_TRUE(button->PopupOpen());
  EXPECT_EQ(FacePixel(0, 0), Light);
}

struct FocusCase {
  const char* name;
  bool userMode;
  bool focused;
  bool popupOpen;
  bool expectFocusRect;
};

class FocusRectTest : public ColorButtonTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(FocusRectTest, DrawnOnlyWithTheFocusInAFinishedProgramWhileClosed) {
  const FocusCase& c = GetParam();
  host.SetUserMode(c.userMode);
  PlaceForm(100, 100);
  AddButton();
  platform::SetFocus(c.focused ? site->hWnd() : 0);
  // Space reaches the button through the focus, so a case with popupOpen needs focused as well.
  // The assertion below stops a case whose starting state was not reached.
  if (c.popupOpen) backend.KeyDown(platform::VK_SPACE);
  ASSERT_EQ(button->PopupOpen(), c.popupOpen);
  // The dotted rectangle 3 pixels inside the client area inverts every other pixel of the button face.
  const uint32_t inverted = 0xFFFFFF ^ Face;
  EXPECT_EQ(FacePixel(3, 3), c.expectFocusRect ? inverted : Face);
  EXPECT_EQ(FacePixel(4, 3), Face);
  // The far corner of the rectangle: 49 - 3 - 1 = 45 and 17 - 3 - 1 = 13. Inverting 0xC0C0C0 gives
  // 0x3F3F3F, while (4, 3) is a skipped dot and (2, 2) lies just outside.
  EXPECT_EQ(FacePixel(45, 13), c.expectFocusRect ? inverted : Face);
  EXPECT_EQ(FacePixel(2, 2), Face);
}

// The first case meets all three conditions; each of the others breaks exactly one, so a failure
// points to the condition that was ignored.
INSTANTIATE_TEST_SUITE_P(Focus, FocusRectTest,
                         ::testing::Values(FocusCase{"FinishedProgramWithFocus", true, true, false, true},
                                           FocusCase{"DesignerWithFocus", false, true, false, false},
                                           FocusCase{"FinishedProgramWithoutFocus", true, false, false, false},
                                           FocusCase{"PopupOpen", true, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColorButtonTest, FocusRectangleReturnsWhenThePopupClosesAndGoesWithTheFocus) {
  PlaceForm(100, 100);
  AddButton();
  platform::SetFocus(site->hWnd());
  backend.KeyDown(platform::VK_SPACE);
  backend.KeyDown(platform::VK_ESCAPE);
  ASSERT_FALSE(button->PopupOpen());
  // Escape closed the pop-up without moving the focus, so the rectangle has to come back by
  // itself; only taking the focus away removes it.
  EXPECT_EQ(FacePixel(3, 3), 0xFFFFFF ^ Face);
  platform::SetFocus(0);
  EXPECT_EQ(FacePixel(3, 3), Face);
}

}  // namespace
}  // namespace qm::colorbutton::test
