// The per-thread table of hooked windows and the one window procedure installed on each of them.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Types.h"

namespace qm::subclass {

class Subclass;

// One hooked window, in hooking order.
struct HookEntry {
  platform::HWND Window = 0;               // the hooked window
  std::shared_ptr<Subclass> Owner;         // counted: the control stays alive while the entry exists
  platform::WNDPROC OldWndProc = nullptr;  // the window's procedure before SubclassWndProc
};

namespace WinProc {

// The calling thread's table (each thread that hooks windows has its own) and its 16-bit count.
const std::vector<HookEntry>& HookTable();
int16_t HookCount();

// Hooks `window` for `control`, first removing any entry the window already has; true when it did. A handle
// that is not a window of this thread, or a window being destroyed, is not hooked (false). Overflow (6) when the
// thread already hooks 32 767 windows.
bool HookWindow(platform::HWND window, std::shared_ptr<Subclass> control);
// Restores the window's previous procedure and removes its entry; nothing without an entry.
void UnhookWindow(platform::HWND window);
// The window's previous procedure called with the message; 0 for a window without an entry.
platform::LRESULT CallOldWndProc(platform::HWND window, platform::UINT message, platform::WPARAM wParam,
                                 platform::LPARAM lParam);
// The window procedure of every hooked window: enabled messages go to the owner's WndProc event, the rest
// to the previous procedure; WM_NCDESTROY ends the hook after it was handled.
platform::LRESULT SubclassWndProc(platform::HWND window, platform::UINT message, platform::WPARAM wParam,
                                  platform::LPARAM lParam);

}  // namespace WinProc
}  // namespace qm::subclass
