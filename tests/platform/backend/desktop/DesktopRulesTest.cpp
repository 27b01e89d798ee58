// The on-screen backends' pure rules: the density from the user's settings and the display, and the few
// rectangles a window's invalidated places come to.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/backend/desktop/Density.h"
#include "platform/backend/desktop/DirtyArea.h"
#include "platform/backend/desktop/ScopedEnvironment.h"
#include "platform/backend/desktop/WindowRules.h"

namespace qm::platform {
namespace {

TEST(DensityTest, TheUsersSettingsComeFirstThenTheDisplaysOwnSnappedToTheUsualSteps) {
  struct Case {
    int32_t option, resource;
    const char* gdkScale;
    float reported;
    int32_t expected;
  };
  const Case cases[] = {
      {120, 144, "2", 200, 120},                     // the option wins
      {0, 144, "2", 200, 144},                       // then Xft.dpi
      {0, 0, "2", 200, 192},                         // then the desktop's scale factor
      {0, 0, "", 93, 96},                            // then the display, snapped; never below 96
      {0, 0, "", 131, 120},      {0, 0, "", 0, 96},  // no report at all
      {0, 0, "", 2540, 192},                         // a server's absurd report counts as twice the usual at most
      {0, 0, "", 25400, 192},    {240, 0, "", 25400, 240},  // what the user sets is taken as it is
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    ScopedEnvironment environment;
    environment.Set("GDK_SCALE", c.gdkScale);
    environment.Set("QT_SCALE_FACTOR", "");
    EXPECT_EQ(ChooseDpi(c.option, c.resource, c.reported), c.expected);
  }
}

TEST(DensityTest, XftDpiIsReadFromItsOwnLineOnlyWithinAUsableRange) {
  EXPECT_EQ(XftDpiOf("Xft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n"), 144);
  EXPECT_EQ(XftDpiOf("Xft.dpi: 96.6"), 97);
  EXPECT_EQ(XftDpiOf("*Xft.dpi:\t144\n"), 0);
  EXPECT_EQ(XftDpiOf("Xft.dpi:\t9600\n"), 0);
  EXPECT_EQ(XftDpiOf("Xft.dpi:\tlarge\n"), 0);
  EXPECT_EQ(XftDpiOf(nullptr), 0);
}

TEST(DensityTest, AToolkitsDensityIsSnappedAsTheDisplaysIs) {
  EXPECT_EQ(SnappedDpi(72), 96);
  EXPECT_EQ(SnappedDpi(96), 96);
  EXPECT_EQ(SnappedDpi(107.9), 96);
  EXPECT_EQ(SnappedDpi(108.1), 120);
  EXPECT_EQ(SnappedDpi(192), 192);
}

std::vector<RECT> Within(const std::vector<RECT>& added, int32_t width = 100, int32_t height = 100) {
  DirtyArea area;
  for (const RECT& r : added) area.Add(r);
  return area.Within(width, height);
}

bool Same(const std::vector<RECT>& a, const std::vector<RECT>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].left != b[i].left || a[i].top != b[i].top || a[i].right != b[i].right || a[i].bottom != b[i].bottom)
      return false;
  return true;
}

TEST(DirtyAreaTest, TouchingPlacesJoinApartOnesStayApartAndManyBecomeTheOneAroundThem) {
  EXPECT_TRUE(Same(Within({{0, 0, 10, 10}, {10, 0, 20, 10}}), {{0, 0, 20, 10}}));
  EXPECT_TRUE(Same(Within({{0, 0, 10, 10}, {50, 50, 60, 60}}), {{0, 0, 10, 10}, {50, 50, 60, 60}}));
  // A join that reaches a third rectangle takes it in too.
  EXPECT_TRUE(Same(Within({{0, 0, 10, 10}, {20, 0, 30, 10}, {5, 0, 25, 10}}), {{0, 0, 30, 10}}));
  std::vector<RECT> many;
  for (int32_t i = 0; i < 9; ++i) many.push_back(RECT{i * 10, i * 10, i * 10 + 5, i * 10 + 5});
  EXPECT_TRUE(Same(Within(many), {{0, 0, 85, 85}}));
  // Clipped to the window; empty places add nothing.
  EXPECT_TRUE(Same(Within({{-5, 90, 10, 120}, {30, 30, 30, 40}}), {{0, 90, 10, 100}}));
  DirtyArea all;
  all.AddAll();
  EXPECT_TRUE(Same(all.Within(40, 30), {{0, 0, 40, 30}}));
  EXPECT_TRUE(all.Within(0, 30).empty());
}

}  // namespace
}  // namespace qm::platform
