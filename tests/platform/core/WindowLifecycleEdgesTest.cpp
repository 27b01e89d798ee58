// Window-layer edges found by fuzzing: handlers that destroy, create or adopt during destruction, cycles, huge
// coordinates.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/controls/Label.h"
#include "platform/core/Error.h"
#include "platform/core/Window.h"

namespace qm::platform {
namespace {

// Destruction and reparenting are tested from inside the messages they send. EdgeProc records each
// message in the fixture's list and then calls the hook a test has set, which may destroy, create
// or adopt windows at that moment. Afterwards the tests count messages and ask the layer which
// windows remain. The last test takes coordinates to the ends of the 32-bit range.
struct Seen {
  HWND hwnd;
  UINT msg;
  bool operator==(const Seen&) const = default;
};

std::vector<Seen>* gSeen = nullptr;
std::function<void(HWND, UINT)>* gOnMessage = nullptr;

LRESULT EdgeProc(HWND hwnd, UINT msg, WPARAM, LPARAM) {
  if (gSeen) gSeen->push_back({hwnd, msg});
  if (gOnMessage && *gOnMessage) (*gOnMessage)(hwnd, msg);
  return 0;
}

class WindowLifecycleEdges : public ::testing::Test {
 protected:
  void SetUp() override {
    gSeen = &seen;
    gOnMessage = &onMessage;
    RegisterClassA("Edge", EdgeProc);
  }
  void TearDown() override {
    // The hook goes first: it refers to locals of a test that has already returned and must not
    // run for a message sent during the reset.
    onMessage = nullptr;
    ResetWindowLayer();
    gSeen = nullptr;
    gOnMessage = nullptr;
  }
  HWND Make(HWND parent) { return CreateWindowExA(0, "Edge", "", WS_VISIBLE, 0, 0, 20, 20, parent); }
  int Count(HWND hwnd, UINT msg) {
    int n = 0;
    for (const Seen& s : seen) n += s.hwnd == hwnd && s.msg == msg;
    return n;
  }
  HeadlessBackend backend;
  std::vector<Seen> seen;
  std::function<void(HWND, UINT)> onMessage;
};

TEST_F(WindowLifecycleEdges, ChildThatDestroysItsParentInWmDestroyEndsBothOnce) {
  HWND parent = Make(0);
  HWND child = Make(parent);
  onMessage = [&](HWND hwnd, UINT msg) {
    // Destroying the parent from here comes back to the child, whose destruction is already under
    // way; each window must still hear both messages exactly once.
    if (hwnd == child && msg == WM_DESTROY) DestroyWindow(parent);
  };
  EXPECT_TRUE(DestroyWindow(child));
  EXPECT_FALSE(IsWindow(child));
  EXPECT_FALSE(IsWindow(parent));
  for (HWND h : {parent, child}) {
    EXPECT_EQ(Count(h, WM_DESTROY), 1);
    EXPECT_EQ(Count(h, WM_NCDESTROY), 1);
  }
  EXPECT_TRUE(GetTopLevelWindows().empty());
}

// A window on its way out takes no new children and adopts none, in either destroy message.
TEST_F(WindowLifecycleEdges, WindowBeingDestroyedTakesNoChildren) {
  for (UINT during : {WM_DESTROY, WM_NCDESTROY}) {
    SCOPED_TRACE(during);
    HWND dying = Make(0);
    HWND other = Make(0);
    // Both start at 1, so the 0 expected later proves that the hook ran and was refused.
    HWND made = 1;
    HWND adoptedParent = 1;
    onMessage = [&](HWND hwnd, UINT msg) {
      if (hwnd != dying || msg != during) return;
      made = Make(dying);
      SetParent(other, dying);
      adoptedParent = GetParent(other);
    };
    DestroyWindow(dying);
    // The hook refers to variables of this pass, so it is removed before the next window is
    // destroyed.
    onMessage = nullptr;
    EXPECT_EQ(made, 0u);
    EXPECT_EQ(adoptedParent, 0u);
    EXPECT_TRUE(IsWindow(other));
    EXPECT_EQ(GetTopLevelWindows(), std::vector<HWND>{other});
    DestroyWindow(other);
  }
}

// A control made while its parent is being destroyed has no window to be: it is refused with error 5, where it
// once lived on without a window.
TEST_F(WindowLifecycleEdges, AControlOnAWindowBeingDestroyedIsRefused) {
  HWND dying = Make(0);
  // Stays 0 if the label is accepted or the hook never runs, and either fails the comparison
  // below.
  int32_t refused = 0;
  onMessage = [&](HWND hwnd, UINT msg) {
    if (hwnd != dying || msg != WM_DESTROY) return;
    try {
      Label label(dying, u"late");
    } catch (const Error& e) {
      refused = e.Number();
    }
  };
  DestroyWindow(dying);
  onMessage = nullptr;
  EXPECT_EQ(refused, ErrorNumber::InvalidProcedureCall);
  EXPECT_TRUE(GetTopLevelWindows().empty());
}

TEST_F(WindowLifecycleEdges, SetParentRefusesToMakeACycle) {
  HWND a = Make(0);
  HWND b = Make(a);
  HWND c = Make(b);
  // 0 would also be the answer of a successful call, since a had no parent before; the checks of
  // the parent and the top-level window below settle it.
  EXPECT_EQ(SetParent(a, c), 0u);
  EXPECT_EQ(SetParent(a, a), 0u);
  EXPECT_EQ(GetParent(a), 0u);
  EXPECT_EQ(GetTopLevel(c), a);
  EXPECT_EQ(SetParent(c, a), b);  // moving further up is fine
  EXPECT_EQ(GetParent(c), a);
}

TEST_F(WindowLifecycleEdges, CoordinatesNearTheEdgesOf32BitsSaturate) {
  HWND top = Make(0);
  HWND child = Make(top);
  ASSERT_TRUE(MoveWindow(top, INT32_MAX - 10, INT32_MIN + 5, INT32_MAX, INT32_MAX));
  ASSERT_TRUE(MoveWindow(child, INT32_MAX - 3, INT32_MIN, 50, 50));
  SetWindowBorder(top, INT32_MAX);
  RECT r;
  ASSERT_TRUE(GetWindowRect(top, &r));
  // The right edge would pass INT32_MAX and is held there, while the bottom, INT32_MIN + 5 +
  // INT32_MAX, is 4 and needs no limit.
  EXPECT_EQ(r, (RECT{INT32_MAX - 10, INT32_MIN + 5, INT32_MAX, INT32_MIN + 5 + INT32_MAX}));
  ASSERT_TRUE(GetClientRect(top, &r));
  // A border wider than the window leaves an empty client area, not a negative one.
  EXPECT_EQ(r, (RECT{0, 0, 0, 0}));
  ASSERT_TRUE(GetWindowRect(child, &r));
  EXPECT_EQ(r.left, INT32_MAX);
  POINT p{INT32_MAX, INT32_MIN};
  ASSERT_TRUE(ClientToScreen(child, &p));
  EXPECT_EQ(p, (POINT{INT32_MAX, INT32_MIN}));
  // Downwards nothing saturates: top INT32_MIN + 5 and border INT32_MAX make 4, and the child's
  // INT32_MIN brings its origin to INT32_MIN + 4. Taking that from INT32_MIN leaves -4.
  ASSERT_TRUE(ScreenToClient(child, &p));
  EXPECT_EQ(p, (POINT{0, -4}));  // the child's origin saturated at (INT32_MAX, INT32_MIN + 4)
}

}  // namespace
}  // namespace qm::platform
