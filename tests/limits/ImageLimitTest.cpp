// Picture sizes at the edge of what a cairo image holds: granted up to 32767 pixels a side, refused past it with
// a clear error and nothing changed, never clamped in silence; so is an area of more pixels than a picture may hold.
#include <gtest/gtest.h>

#include "platform/automation/Dispatch.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/container/FormHost.h"
#include "platform/core/Error.h"
#include "platform/core/Screen.h"
#include "platform/core/Window.h"
#include "platform/draw/DrawingSurface.h"

namespace qm::limits::test {
namespace {

using namespace qm::platform;

// A control that does nothing but take the size it is granted.
class PlainControl : public UserControl {
 public:
  std::string ClassName() const override { return "LimitPlain"; }
  IDispatch& Dispatch() override { return dispatch_; }
  int resizes = 0;
  void Resize() override { ++resizes; }

 private:
  DispatchTable dispatch_;
};

class ImageLimitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend = std::make_unique<HeadlessBackend>();
    host = std::make_unique<FormHost>();
    control = std::make_shared<PlainControl>();
    site = &host->Add(control, "Plain1", 0, 0, 300, 300);
  }
  void TearDown() override {
    host.reset();
    ResetWindowLayer();
    backend.reset();
  }
  float Twips(int32_t pixels) const { return static_cast<float>(pixels) * GetScreen().TwipsPerPixelX(); }

  std::unique_ptr<HeadlessBackend> backend;
  std::unique_ptr<FormHost> host;
  std::shared_ptr<PlainControl> control;
  ControlSite* site = nullptr;
};

TEST_F(ImageLimitTest, TheLargestSideIsGrantedAndOneMoreIsRefused) {
  site->SetWidth(Twips(DrawingSurface::MaxImageSide));
  EXPECT_EQ(site->Surface().ImageWidth(), DrawingSurface::MaxImageSide);
  const float width = site->Width();
  const int resizes = control->resizes;
  for (int32_t pixels : {DrawingSurface::MaxImageSide + 1, 40000, 1 << 20, 1 << 30}) {
    SCOPED_TRACE(pixels);
    try {
      site->SetWidth(Twips(pixels));
      ADD_FAILURE() << "the size was granted";
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), ErrorNumber::InvalidPropertyValue);
      EXPECT_NE(std::string(e.what()).find("larger than 32767 pixels"), std::string::npos) << e.what();
    }
    EXPECT_EQ(site->Width(), width);
    EXPECT_EQ(site->Surface().ImageWidth(), DrawingSurface::MaxImageSide);
    RECT r{};
    GetClientRect(site->hWnd(), &r);
    EXPECT_EQ(r.Width(), DrawingSurface::MaxImageSide) << "the window kept the size of its picture";
    EXPECT_EQ(control->resizes, resizes) << "a refused size is no resize";
  }
}

TEST_F(ImageLimitTest, AnOversizedHeightIsRefusedToo) {
  EXPECT_THROW(site->SetHeight(Twips(DrawingSurface::MaxImageSide + 1)), Error);
  EXPECT_EQ(site->Surface().ImageHeight(), 20);  // 300 twips at 15 twips a pixel
}

// Sizes of no pixels or less are a picture of one pixel, as before.
TEST_F(ImageLimitTest, EmptyAndNegativeSizesGiveOnePixel) {
  for (float twips : {0.0f, -15.0f, -1.0e9f}) {
    site->SetWidth(twips);
    EXPECT_EQ(site->Surface().ImageWidth(), 1);
  }
}

// The surface by itself refuses the same, and keeps its picture.
TEST(DrawingSurfaceLimit, ResizeImageRefusesPastTheLargestSide) {
  HeadlessBackend backend;
  DrawingSurface surface;
  surface.ResizeImage(40, 30);
  EXPECT_THROW(surface.ResizeImage(DrawingSurface::MaxImageSide + 1, 30), Error);
  EXPECT_THROW(surface.ResizeImage(40, INT32_MAX), Error);
  // Both sides within the largest, but more pixels than a picture may hold.
  EXPECT_THROW(surface.ResizeImage(8193, 8192), Error);
  EXPECT_THROW(surface.ResizeImage(DrawingSurface::MaxImageSide, DrawingSurface::MaxImageSide), Error);
  EXPECT_EQ(surface.ImageWidth(), 40);
  EXPECT_EQ(surface.ImageHeight(), 30);
  surface.ResizeImage(DrawingSurface::MaxImageSide, 1);
  EXPECT_EQ(surface.ImageWidth(), DrawingSurface::MaxImageSide);
  EXPECT_EQ(cairo_surface_status(surface.Image()), CAIRO_STATUS_SUCCESS);
}

}  // namespace
}  // namespace qm::limits::test
