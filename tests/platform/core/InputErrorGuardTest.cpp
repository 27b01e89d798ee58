// An error thrown by a window procedure during input goes to the unhandled-error handler, from every entry point.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Input.h"
#include "platform/core/Messages.h"
#include "platform/core/UnhandledError.h"
#include "platform/core/Window.h"

namespace qm::platform {
namespace {

// A window whose procedure throws on one chosen message is driven through each input function in a
// table. The loop stores the row's message in gThrowOn, which ThrowingProc compares with what it
// receives, so one window serves every row and behaves normally while it is created and focused. A
// handler installed for the row rethrows the captured exception to read its text.
UINT gThrowOn = 0;

LRESULT ThrowingProc(HWND, UINT msg, WPARAM, LPARAM) {
  if (msg == gThrowOn) throw std::runtime_error("thrown by the window");
  return msg == WM_KEYDOWN || msg == WM_CHAR ? 1 : 0;
}

TEST(InputErrorGuard, EveryInputEntryHandsTheErrorToTheHandler) {
  HeadlessBackend backend;
  RegisterClassA("Thrower", ThrowingProc);
  HWND window = CreateWindowExA(0, "Thrower", "", WS_VISIBLE, 0, 0, 40, 40, 0);
  ASSERT_NE(window, 0);
  SetFocus(window);
  RECT r;
  GetWindowRect(window, &r);
  const POINT inside{r.left + 5, r.top + 5};
  struct Row {
    const char* name;
    UINT message;
    std::function<void()> input;
  };
  const std::vector<Row> rows = {
      {"MouseMove", WM_MOUSEMOVE, [&] { InputMouseMove(inside); }},
      {"MouseDown", WM_LBUTTONDOWN, [&] { InputMouseDown(inside, MouseButton::Left); }},
      {"MouseUp", WM_LBUTTONUP, [&] { InputMouseUp(inside, MouseButton::Left); }},
      {"MouseWheel", WM_MOUSEWHEEL, [&] { InputMouseWheel(inside, WHEEL_DELTA); }},
      {"KeyDown", WM_KEYDOWN, [] { InputKeyDown(VK_LEFT, 0); }},
      {"KeyUp", WM_KEYUP, [] { InputKeyUp(VK_LEFT, 0); }},
      {"Char", WM_CHAR, [] { InputChar('a'); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    gThrowOn = row.message;
    std::vector<std::string> reported;
    // The handler lives for one row and writes to that row's own list, so a report cannot be
    // counted for the next row.
    const ScopedUnhandledErrorHandler handler([&reported](std::exception_ptr error) {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        reported.emplace_back(e.what());
      }
    });
    EXPECT_NO_THROW(row.input());
    // Comparing the whole list also fails when the error is reported twice.
    EXPECT_EQ(reported, std::vector<std::string>{"thrown by the window"});
  }
  // The last row leaves WM_CHAR here; cleared first, so nothing throws while the layer is reset.
  gThrowOn = 0;
  ResetWindowLayer();
}

}  // namespace
}  // namespace qm::platform
