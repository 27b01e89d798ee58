// Window handles, classes, creation and destruction, procedures and window longs.
#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/core/Accessible.h"
#include "platform/core/Assert.h"
#include "platform/core/Backend.h"
#include "platform/core/Window.h"
#include "platform/core/detail/WindowLayer.h"

namespace qm::platform {
namespace detail {

// Keeps each thread's windows in a table from handle to data, and creates, looks up and destroys
// them there. Creation copies the registered class into the window, links it into its parent's
// list or the top levels, and then sends WM_CREATE; destruction undoes this from the children up.
// Handlers, observers and the backend are called midway and may destroy windows, so code looks a
// handle up again after such a call instead of trusting an earlier pointer. As the state is
// thread-local, a handle made on one thread is not found on another.
WindowLayer& Layer() {
  thread_local WindowLayer layer;
  return layer;
}

WindowData* Find(HWND hwnd) {
  auto& windows = Layer().windows;
  auto it = windows.find(hwnd);
  return it == windows.end() ? nullptr : it->second.get();
}

HWND NewHandle() {
  // Handles count up from a shared counter, so no handle is ever given out twice, on any thread.
  static std::atomic<uint32_t> next{0x10000};
  return next.fetch_add(4);
}

// Relies on w.parent still being set after the parent has left the table. The shared empty list is
// cleared on each use, so nothing a caller put into it shows up later.
std::vector<HWND>& SiblingList(WindowData& w) {
  if (w.parent == 0) return Layer().topLevels;
  if (WindowData* parent = Find(w.parent)) return parent->children;
  // The parent went first: a handler destroyed it while this window was being destroyed. No list holds
  // the window any more.
  thread_local std::vector<HWND> none;
  none.clear();
  return none;
}

// Accessibility hears of the change even when there is no backend. The backend is told about the
// top-level window, not the child that changed.
void NotifyBackendChanged(HWND hwnd) {
  NotifyAccessibleChange(hwnd);
  Backend* backend = GetBackend();
  if (!backend) return;
  HWND top = GetTopLevel(hwnd);
  if (top) backend->TopLevelChanged(top);
}

}  // namespace detail

using detail::Find;
using detail::Layer;

// Windows that already exist keep the procedure and style they copied at creation; only later ones
// get the new entry.
void RegisterClassA(const std::string& className, WNDPROC proc, uint32_t classStyle) {
  Layer().classes[className] = detail::WindowClass{proc, classStyle};
}

HWND CreateWindowExA(int32_t exStyle, const std::string& className, const std::string& text, uint32_t style, int32_t x,
                     int32_t y, int32_t width, int32_t height, HWND parent, void* object) {
  auto& layer = Layer();
  auto cls = layer.classes.find(className);
  if (cls == layer.classes.end()) return 0;
  // A window that is being destroyed takes no new children: they would outlive it.
  if (parent != 0) {
    const detail::WindowData* p = Find(parent);
    if (!p || p->destroying) return 0;
  }
  auto data = std::make_unique<detail::WindowData>();
  HWND hwnd = detail::NewHandle();
  QM_ASSERT(!Find(hwnd), "a window handle given out twice");
  data->handle = hwnd;
  data->className = className;
  data->text = text;
  data->proc = cls->second.proc;
  data->classStyle = cls->second.style;
  // Visibility lives in the separate visible flag, so the bit is stripped here and the window
  // stays hidden during WM_CREATE; the caller's wish is honoured at the end.
  data->style = style & ~WS_VISIBLE;
  data->exStyle = exStyle;
  data->object = object;
  data->parent = parent;
  // As MoveWindow places it: a size below 0 is 0, and an edge past 32 bits saturates instead of wrapping.
  data->rect = RECT{x, y, SaturateToInt32(int64_t{x} + std::max(0, width)),
                    SaturateToInt32(int64_t{y} + std::max(0, height))};
  // The reference outlives the move: the table takes over the pointer, and the data stays where it
  // is.
  detail::WindowData& w = *data;
  layer.windows.emplace(hwnd, std::move(data));
  detail::SiblingList(w).push_back(hwnd);
  SendMessageA(hwnd, WM_CREATE, 0, 0);
  // A WM_CREATE handler may have destroyed the window, and the caller must then not get a dead
  // handle.
  if (!IsWindow(hwnd)) return 0;
  if (AccessibilityObserver* observer = GetAccessibilityObserver()) observer->WindowCreated(hwnd);
  if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
  else detail::NotifyBackendChanged(hwnd);
  return hwnd;
}

bool IsWindow(HWND hwnd) { return Find(hwnd) != nullptr; }

bool IsWindowDestroying(HWND hwnd) {
  const detail::WindowData* w = Find(hwnd);
  return w && w->destroying;
}

bool DestroyWindow(HWND hwnd) {
  detail::WindowData* w = Find(hwnd);
  if (!w || w->destroying) return false;
  // Set before anything is called, so a nested DestroyWindow returns false and no child can be
  // added from here on.
  w->destroying = true;
  if (AccessibilityObserver* observer = GetAccessibilityObserver()) observer->WindowDestroyed(hwnd);
  if ((w = Find(hwnd)) == nullptr) return true;
  auto& layer = Layer();
  if (w->visible) {
    w->visible = false;
    detail::NotifyBackendChanged(hwnd);
  }
  SendMessageA(hwnd, WM_DESTROY, 0, 0);
  // Children go top of the z-order first; each gets its whole sequence before the next.
  if ((w = Find(hwnd)) != nullptr) {
    // A copy, because each child removes itself from the parent's own list as it goes.
    std::vector<HWND> children = w->children;
    for (auto it = children.rbegin(); it != children.rend(); ++it) DestroyWindow(*it);
  }
  if (layer.capture == hwnd) ReleaseCapture();
  if (layer.focus == hwnd) layer.focus = 0;
  SendMessageA(hwnd, WM_NCDESTROY, 0, 0);
  w = Find(hwnd);
  if (!w) return true;
  // Read now, since w dangles once the table entry is erased.
  bool topLevel = w->parent == 0;
  auto& siblings = detail::SiblingList(*w);
  siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
  std::erase_if(layer.timers, [hwnd](const detail::Timer& t) { return t.hwnd == hwnd; });
  if (layer.lastClick.hwnd == hwnd) layer.lastClick.valid = false;
  layer.windows.erase(hwnd);
  if (topLevel) {
    if (Backend* backend = GetBackend()) backend->TopLevelDestroyed(hwnd);
  }
  return true;
}

intptr_t GetWindowLongA(HWND hwnd, int index) {
  detail::WindowData* w = Find(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWL_WNDPROC: return reinterpret_cast<intptr_t>(w->proc);
    case GWL_STYLE: return static_cast<intptr_t>(w->style | (w->visible ? WS_VISIBLE : 0u));
    case GWL_EXSTYLE: return w->exStyle;
    case GWL_USERDATA: return reinterpret_cast<intptr_t>(w->object);
    default: return 0;
  }
}

// Returns the old value so that a replaced procedure can be chained to. WS_VISIBLE in a new style
// is ignored, though the old style returned includes it for a shown window.
intptr_t SetWindowLongA(HWND hwnd, int index, intptr_t value) {
  detail::WindowData* w = Find(hwnd);
  if (!w) return 0;
  intptr_t old = GetWindowLongA(hwnd, index);
  switch (index) {
    case GWL_WNDPROC: w->proc = reinterpret_cast<WNDPROC>(value); break;
    case GWL_STYLE: w->style = static_cast<uint32_t>(value) & ~WS_VISIBLE; break;
    case GWL_EXSTYLE: w->exStyle = static_cast<int32_t>(value); break;
    case GWL_USERDATA: w->object = reinterpret_cast<void*>(value); break;
    default: return 0;
  }
  return old;
}

void* GetWindowObject(HWND hwnd) {
  detail::WindowData* w = Find(hwnd);
  return w ? w->object : nullptr;
}

int GetClassNameA(HWND hwnd, char* buffer, int maxCount) {
  detail::WindowData* w = Find(hwnd);
  if (!w || !buffer || maxCount <= 0) return 0;
  // One byte is kept for the terminator: "CommandButton" with maxCount 5 gives "Comm" and returns
  // 4.
  int n = std::min<int>(static_cast<int>(w->className.size()), maxCount - 1);
  std::memcpy(buffer, w->className.data(), static_cast<size_t>(n));
  buffer[n] = '\0';
  return n;
}

std::string GetClassName(HWND hwnd) {
  detail::WindowData* w = Find(hwnd);
  return w ? w->className : std::string();
}

std::string GetWindowTextA(HWND hwnd) {
  detail::WindowData* w = Find(hwnd);
  return w ? w->text : std::string();
}

void SetWindowTextA(HWND hwnd, const std::string& text) {
  detail::WindowData* w = Find(hwnd);
  if (!w) return;
  w->text = text;
  // The text is stored first, so a handler reads the new one with GetWindowTextA; the message
  // itself carries none.
  SendMessageA(hwnd, WM_SETTEXT, 0, 0);
  InvalidateRect(hwnd);
}

// Destroys from a copy of the list, topmost first, so that windows still get their closing
// messages, then clears what handlers left or added meanwhile. Registered classes stay.
void ResetWindowLayer() {
  auto& layer = Layer();
  std::vector<HWND> tops = layer.topLevels;
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) DestroyWindow(*it);
  layer.windows.clear();
  layer.topLevels.clear();
  layer.queue.clear();
  layer.timers.clear();
  layer.capture = 0;
  layer.focus = 0;
  layer.buttons = 0;
  layer.lastClick = {};
}

}  // namespace qm::platform

namespace qm::platform {
bool IsClassRegistered(const std::string& className) { return detail::Layer().classes.count(className) != 0; }
}  // namespace qm::platform

namespace qm::platform {
bool SetPropA(HWND hwnd, const std::string& name, intptr_t value) {
  detail::WindowData* w = detail::Find(hwnd);
  if (!w) return false;
  w->props[name] = value;
  return true;
}

// Returns 0 for a dead window, a missing name and a stored 0 alike.
intptr_t GetPropA(HWND hwnd, const std::string& name) {
  detail::WindowData* w = detail::Find(hwnd);
  if (!w) return 0;
  auto it = w->props.find(name);
  return it == w->props.end() ? 0 : it->second;
}
}  // namespace qm::platform
