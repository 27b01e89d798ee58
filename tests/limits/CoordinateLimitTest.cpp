// Window coordinates near ±2^31 and at the 16-bit edges of mouse messages: they saturate and never wrap (the
// sanitizer build stops on a signed overflow), and a press still reaches the window under it.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Messages.h"
#include "platform/core/Window.h"

namespace qm::limits::test {
namespace {

using namespace qm::platform;

std::vector<std::pair<int32_t, int32_t>> presses;  // client points of WM_LBUTTONDOWN, as the message packs them

LRESULT RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_LBUTTONDOWN) presses.emplace_back(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

class CoordinateLimitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend = std::make_unique<HeadlessBackend>();
    RegisterClassA("LimitTarget", &RecordingProc);
    presses.clear();
  }
  void TearDown() override {
    ResetWindowLayer();
    backend.reset();
  }
  std::unique_ptr<HeadlessBackend> backend;
};

TEST_F(CoordinateLimitTest, PlacesNearTheEndsOf32BitsSaturate) {
  struct Row {
    int32_t x, y, width, height;
  };
  const Row rows[] = {
      {INT32_MAX - 10, INT32_MAX - 10, 100, 100},
      {INT32_MIN, INT32_MIN, 100, 100},
      {INT32_MAX, INT32_MIN, INT32_MAX, INT32_MAX},
      {-5, -5, INT32_MAX, INT32_MAX},
      {0, 0, INT32_MIN, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.x) + "," + std::to_string(row.y) + " " + std::to_string(row.width) + "x" +
                 std::to_string(row.height));
    HWND parent = CreateWindowExA(0, "LimitTarget", "", WS_VISIBLE, row.x, row.y, row.width, row.height, 0);
    HWND child = CreateWindowExA(0, "LimitTarget", "", WS_CHILD | WS_VISIBLE, row.x, row.y, row.width, row.height,
                                 parent);
    for (HWND w : {parent, child}) {
      RECT r{};
      ASSERT_TRUE(GetWindowRect(w, &r));
      EXPECT_LE(r.left, r.right);
      EXPECT_LE(r.top, r.bottom);
      POINT p{INT32_MAX, INT32_MIN};
      ClientToScreen(w, &p);
      ScreenToClient(w, &p);
      POINT q{INT32_MIN, INT32_MAX};
      ScreenToClient(w, &q);
      ClientToScreen(w, &q);
    }
    for (POINT p : {POINT{INT32_MAX, INT32_MAX}, POINT{INT32_MIN, INT32_MIN}, POINT{row.x, row.y}}) WindowFromPoint(p);
    MoveWindow(child, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX);
    SetWindowPos(child, 0, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 0);
    DestroyWindow(parent);
  }
}

// Client points past 16 bits cannot be packed into a mouse message: they arrive at the 16-bit edge, on the right
// side of it, never wrapped round to the other sign.
TEST_F(CoordinateLimitTest, MousePointsPast16BitsArriveAtTheEdge) {
  HWND wide = CreateWindowExA(0, "LimitTarget", "", WS_VISIBLE, 0, 0, 200000, 200000, 0);
  ASSERT_NE(wide, 0u);
  struct Row {
    POINT screen;
    int32_t x, y;
  };
  const Row rows[] = {
      {{32767, 5}, 32767, 5}, {{32768, 5}, 32767, 5},  {{100000, 70000}, 32767, 32767},
      {{0, 32766}, 0, 32766}, {{199999, 0}, 32767, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.screen.x) + "," + std::to_string(row.screen.y));
    presses.clear();
    backend->Advance(1000);
    backend->Press(row.screen);
    backend->Release(row.screen);
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0].first, row.x);
    EXPECT_EQ(presses[0].second, row.y);
  }
}

}  // namespace
}  // namespace qm::limits::test
