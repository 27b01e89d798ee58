// The state of the window layer of one user-interface thread: windows, classes, queue, timers, capture, focus.
#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Types.h"

namespace qm::platform {
class AccessibleProvider;
}

namespace qm::platform::detail {

struct WindowClass {
  WNDPROC proc = nullptr;
  uint32_t style = 0;
};

struct WindowData {
  HWND handle = 0;
  std::string className;
  std::string text;
  WNDPROC proc = nullptr;
  uint32_t classStyle = 0;
  uint32_t style = 0;
  int32_t exStyle = 0;
  void* object = nullptr;
  HWND parent = 0;
  std::vector<HWND> children;  // bottom of the z-order first
  RECT rect;                   // relative to the parent's client area, or the screen for top-level windows
  int32_t border = 0;
  bool visible = false;
  bool enabled = true;
  bool destroying = false;
  bool keyboardCues = false;  // a top-level window: a key has gone to a window in it
  std::map<std::string, intptr_t> props;
  AccessibleProvider* accessible = nullptr;
};

struct QueuedMessage {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

struct Timer {
  HWND hwnd;
  uint32_t id;
  uint32_t interval;
  int64_t due;
};

struct ClickMemory {
  HWND hwnd = 0;
  UINT downMessage = 0;
  int64_t time = 0;
  POINT point;
  bool valid = false;
};

struct WindowLayer {
  std::map<std::string, WindowClass> classes;
  std::unordered_map<HWND, std::unique_ptr<WindowData>> windows;
  std::vector<HWND> topLevels;  // bottom of the z-order first
  std::deque<QueuedMessage> queue;
  std::vector<Timer> timers;
  HWND capture = 0;
  HWND focus = 0;
  POINT cursor;
  WPARAM buttons = 0;
  ClickMemory lastClick;
};

WindowLayer& Layer();
WindowData* Find(HWND hwnd);  // nullptr for a dead or unknown handle
HWND NewHandle();             // never reused in the life of the process
// The list that holds w: its parent's children or the top levels (an empty one once its parent is gone).
std::vector<HWND>& SiblingList(WindowData& w);
void NotifyBackendChanged(HWND hwnd);

}  // namespace qm::platform::detail
