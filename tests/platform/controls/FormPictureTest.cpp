// A form with a label, a check box, a frame, a push button and a picture box, drawn through the run time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/Form.h"
#include "platform/controls/Frame.h"
#include "platform/controls/Label.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/PushButton.h"
#include "platform/core/Accessible.h"
#include "platform/core/Window.h"
#include "platform/draw/CairoPtr.h"
#include "platform/draw/Compositor.h"

namespace qm::platform {
namespace {

uint32_t Pixel(cairo_surface_t* image, int x, int y) {
  cairo_surface_flush(image);
  auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(image) +
                                          y * cairo_image_surface_get_stride(image));
  uint32_t p = row[x];  // cairo keeps 0xRRGGBB; the run time's colours are 0x00BBGGRR
  return RGB(static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p));
}

TEST(FormPicture, ControlsPaintInTheirPlacesAndTheCheckBoxToggles) {
  HeadlessBackend backend;
  Form form;
  form.Move(0, 0, 4500, 3000);
  Label label(form.hWnd(), u"Fire event in case of:");
  label.Move(150, 150, 3000, 300);
  Frame frame(form.hWnd(), u"Options");
  frame.Move(150, 450, 2400, 900);
  CheckBox check(frame.hWnd(), u"SingleClick");
  check.Move(150, 300, 1800, 375);
  PushButton button(form.hWnd(), u"OK");
  button.Move(3000, 2400, 1200, 375);
  PictureBox picture(form.hWnd(), 2);
  picture.Move(150, 1500, 2400, 1200);
  picture.Surface().Line(150, 150, 1200, 600, 0xFF0000, LineMode::FilledBox);
  picture.Surface().SetCurrentX(150);
  picture.Surface().SetCurrentY(750);
  picture.Surface().Print(u"März 2001");
  for (Control* c : std::initializer_list<Control*>{&label, &frame, &check, &button, &picture}) c->SetVisible(true);
  form.Show();
  int clicks = 0;
  check.onClick = [&] { ++clicks; };
  RECT r;
  GetWindowRect(check.hWnd(), &r);
  backend.Click({r.left + 5, r.top + 10});
  EXPECT_EQ(check.Value(), 1);
  EXPECT_EQ(clicks, 1);
  backend.KeyDown(VK_SPACE);
  EXPECT_EQ(check.Value(), 0);

  const qm::platform::CairoSurfacePtr shot(SnapshotWindow(form.hWnd()));
  EXPECT_EQ(Pixel(shot.get(), 0, 0), 0xC0C0C0u);     // the form's button face
  EXPECT_EQ(Pixel(shot.get(), 30, 120), 0xFF0000u);  // the picture's filled box, inside its border
  std::string path = std::string(QM_BINARY_DIR) + "/form-picture.png";
  WritePng(shot.get(), path);
}

// The default frame and "is default" state follow the button Return presses: the focused one (Cancel, which Return
// then presses), else the form's default button (OK, once the focus is on the check box).
TEST(FormPicture, TheDefaultMarkFollowsTheButtonReturnPresses) {
  HeadlessBackend backend;
  Form form;
  form.Move(0, 0, 4500, 3000);
  CheckBox check(form.hWnd(), u"Bold");
  check.Move(150, 150, 1800, 375);
  PushButton ok(form.hWnd(), u"OK"), cancel(form.hWnd(), u"Cancel");
  ok.Move(1500, 2400, 1200, 375);
  cancel.Move(3000, 2400, 1200, 375);
  ok.SetDefault(true);
  for (Control* c : std::initializer_list<Control*>{&check, &ok, &cancel}) c->SetVisible(true);
  form.Show();
  std::vector<std::string> pressed;
  ok.onClick = [&] { pressed.push_back("OK"); };
  cancel.onClick = [&] { pressed.push_back("Cancel"); };
  // The frame is the button's outermost pixel row: black with the mark, the raised edge's white without it.
  auto marked = [&](const PushButton& button) {
    RECT r, f;
    GetWindowRect(button.hWnd(), &r);
    GetWindowRect(form.hWnd(), &f);
    const qm::platform::CairoSurfacePtr shot(SnapshotWindow(form.hWnd()));
    const bool framed = Pixel(shot.get(), r.left - f.left + 8, r.top - f.top) == 0x000000u;
    EXPECT_EQ(framed, (button.Describe().states & AccessDefault) != 0) << ToUtf8(button.Caption());
    return framed;
  };
  cancel.SetFocus();
  EXPECT_TRUE(marked(cancel));
  EXPECT_FALSE(marked(ok));
  backend.KeyDown(VK_RETURN);
  check.SetFocus();
  EXPECT_FALSE(marked(cancel));
  EXPECT_TRUE(marked(ok));
  backend.KeyDown(VK_RETURN);
  EXPECT_EQ(pressed, (std::vector<std::string>{"Cancel", "OK"}));
}

}  // namespace
}  // namespace qm::platform
