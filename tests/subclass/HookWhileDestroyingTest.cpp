// A window on its way out is not hooked, so no hook entry outlives its window.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Window.h"
#include "subclass/Subclass.h"
#include "subclass/WinProc.h"

namespace qm::subclass::test {
namespace {

using namespace qm::platform;

// Tries to hook a window from inside its own destruction, once in WM_DESTROY and once in
// WM_NCDESTROY. The window procedure calls whatever function is stored here, and the test stores
// one that sets the hook and notes the table's size at that moment.
std::function<void(HWND, UINT)> gDuringDestroy;

LRESULT DyingProc(HWND hwnd, UINT msg, WPARAM, LPARAM) {
  if ((msg == WM_DESTROY || msg == WM_NCDESTROY) && gDuringDestroy) gDuringDestroy(hwnd, msg);
  return 0;
}

TEST(HookWhileDestroying, WindowInEitherDestroyMessageIsNotHooked) {
  RegisterClassA("DyingTarget", DyingProc);
  for (UINT during : {WM_DESTROY, WM_NCDESTROY}) {
    SCOPED_TRACE(during);
    auto control = Subclass::Create();
    HWND target = CreateWindowExA(0, "DyingTarget", "", 0, 0, 0, 10, 10, 0);
    // Stays -1 if the awaited message never comes, so the 0 expected below also proves that the
    // attempt was made.
    int16_t countInside = -1;
    gDuringDestroy = [&](HWND hwnd, UINT msg) {
      if (msg != during) return;
      control->Sethwnd(hwnd);
      countInside = WinProc::HookCount();
    };
    DestroyWindow(target);
    // The stored function refers to locals of this loop pass, so it must not remain callable after
    // the pass ends.
    gDuringDestroy = nullptr;
    EXPECT_EQ(countInside, 0);
    EXPECT_EQ(WinProc::HookCount(), 0);
    control->Sethwnd(0);
  }
}

}  // namespace
}  // namespace qm::subclass::test
