// The per-thread hook table, hooking and unhooking windows, and the shared window procedure SubclassWndProc.
#include "subclass/WinProc.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/Numbers.h"
#include "platform/core/Window.h"
#include "subclass/Subclass.h"

namespace qm::subclass::WinProc {

using platform::HWND;
using platform::LPARAM;
using platform::LRESULT;
using platform::UINT;
using platform::WNDPROC;
using platform::WPARAM;

namespace {

// The table of one thread. At thread exit the remaining entries release their controls, whose
// destructors then find the table closing and leave it alone.
struct ThreadHooks {
  std::vector<HookEntry> table;
  // The windows that have an entry, so that a window without one is told at once and not by a search.
  std::unordered_set<HWND> windows;
  bool closing = false;
  ~ThreadHooks() {
    closing = true;
    std::vector<HookEntry> last = std::move(table);
    last.clear();
  }
};

ThreadHooks& Hooks() {
  thread_local ThreadHooks hooks;
  return hooks;
}

// A window has at most one entry; the newest entries are looked for first.
std::vector<HookEntry>::iterator FindEntry(HWND window) {
  ThreadHooks& hooks = Hooks();
  if (!hooks.windows.contains(window)) return hooks.table.end();
  auto found = std::find_if(hooks.table.rbegin(), hooks.table.rend(),
                            [window](const HookEntry& e) { return e.Window == window; });
  return found == hooks.table.rend() ? hooks.table.end() : std::prev(found.base());
}

// Raises the event for an enabled message; a failure anywhere on this path leaves the result at 0.
LRESULT DeliverIgnoringErrors(Subclass& owner, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    return owner.RaiseWndProc(static_cast<int32_t>(message), wParam, lParam);
  } catch (...) {
    return 0;
  }
}

// The window is going: the hook that received WM_NCDESTROY ends. A handler that meanwhile moved its
// control to another window keeps that hook; one that handed this window to another control has that
// control's hook end as well, since no entry may outlive its window.
void EndHookOnDestroy(HWND window, Subclass& receiver) {
  if (receiver.hwnd() == window) receiver.Sethwnd(0);
  auto left = FindEntry(window);
  if (left == Hooks().table.end()) return;
  std::shared_ptr<Subclass> other = left->Owner;
  if (other->hwnd() == window) other->Sethwnd(0);
  else UnhookWindow(window);
}

}  // namespace

const std::vector<HookEntry>& HookTable() { return Hooks().table; }

int16_t HookCount() { return static_cast<int16_t>(Hooks().table.size()); }

bool HookWindow(HWND window, std::shared_ptr<Subclass> control) {
  if (window == 0) return false;
  UnhookWindow(window);
  // A window on its way out is not hooked: its WM_NCDESTROY may already be past, and the entry would stay.
  if (!platform::IsWindow(window) || platform::IsWindowDestroying(window)) return false;
  Add16(HookCount(), 1);  // the count is 16-bit: the 32 768th window fails before the table grows
  auto oldProc = reinterpret_cast<WNDPROC>(platform::GetWindowLongA(window, platform::GWL_WNDPROC));
  Hooks().table.push_back(HookEntry{window, std::move(control), oldProc});
  Hooks().windows.insert(window);
  platform::SetWindowLongA(window, platform::GWL_WNDPROC, reinterpret_cast<intptr_t>(&SubclassWndProc));
  return true;
}

void UnhookWindow(HWND window) {
  ThreadHooks& hooks = Hooks();
  if (hooks.closing) return;
  auto entry = FindEntry(window);
  if (entry == hooks.table.end()) return;
  platform::SetWindowLongA(window, platform::GWL_WNDPROC, reinterpret_cast<intptr_t>(entry->OldWndProc));
  // The reference is dropped only once the table is whole again: the control's destructor may run here
  // and unhook in its turn.
  std::shared_ptr<Subclass> released = std::move(entry->Owner);
  hooks.table.erase(entry);
  hooks.windows.erase(window);
}

LRESULT CallOldWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto entry = FindEntry(window);
  if (entry == Hooks().table.end()) return 0;
  return platform::CallWindowProcA(entry->OldWndProc, window, message, wParam, lParam);
}

LRESULT SubclassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto entry = FindEntry(window);
  if (entry == Hooks().table.end()) return 0;
  // Copied out: the handler may change the table, and may drop every other reference to its control.
  std::shared_ptr<Subclass> owner = entry->Owner;
  WNDPROC oldProc = entry->OldWndProc;
  if (owner->Messages(static_cast<int32_t>(message))) {
    LRESULT result = DeliverIgnoringErrors(*owner, message, wParam, lParam);
    if (message == platform::WM_NCDESTROY) {
      try {
        EndHookOnDestroy(window, *owner);
      } catch (...) {
        // Errors on the event path never leave the window procedure.
      }
    }
    return result;
  }
  LRESULT result = platform::CallWindowProcA(oldProc, window, message, wParam, lParam);
  if (message == platform::WM_NCDESTROY) EndHookOnDestroy(window, *owner);
  return result;
}

}  // namespace qm::subclass::WinProc
