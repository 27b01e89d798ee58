// A form with a label, a check box, a frame, a push button and a picture box, drawn through the run time.
#include <gtest/gtest.h>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/Form.h"
#include "platform/controls/Frame.h"
#include "platform/controls/Label.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/PushButton.h"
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

}  // namespace
}  // namespace qm::platform
