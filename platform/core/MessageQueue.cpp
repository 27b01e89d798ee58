// Sending and posting messages, the pump, timers on the platform clock, and default processing.
#include <algorithm>

#include "platform/core/Backend.h"
#include "platform/core/Clock.h"
#include "platform/core/UnhandledError.h"
#include "platform/core/Window.h"
#include "platform/core/detail/WindowLayer.h"

namespace qm::platform {

using detail::Find;
using detail::Layer;

LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!proc) return 0;
  return proc(hwnd, msg, wParam, lParam);
}

LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  detail::WindowData* w = Find(hwnd);
  if (!w) return 0;
  // The procedure is read at the time of the call: a procedure replaced meanwhile takes the next message.
  return CallWindowProcA(w->proc ? w->proc : DefWindowProcA, hwnd, msg, wParam, lParam);
}

bool PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!Find(hwnd)) return false;
  Layer().queue.push_back({hwnd, msg, wParam, lParam});
  if (Backend* backend = GetBackend()) backend->Wake();
  return true;
}

bool SetTimer(HWND hwnd, uint32_t id, uint32_t ms) {
  if (!Find(hwnd)) return false;
  auto& timers = Layer().timers;
  std::erase_if(timers, [&](const detail::Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (ms == 0) return true;
  timers.push_back({hwnd, id, ms, GetClock().NowMs() + ms});
  if (Backend* backend = GetBackend()) backend->Wake();
  return true;
}

bool KillTimer(HWND hwnd, uint32_t id) {
  auto& timers = Layer().timers;
  auto before = timers.size();
  std::erase_if(timers, [&](const detail::Timer& t) { return t.hwnd == hwnd && t.id == id; });
  return timers.size() != before;
}

int64_t MsUntilNextMessage() {
  const auto& layer = Layer();
  if (!layer.queue.empty()) return 0;
  if (layer.timers.empty()) return -1;
  int64_t due = layer.timers.front().due;
  for (const detail::Timer& t : layer.timers) due = std::min(due, t.due);
  return std::max<int64_t>(0, due - GetClock().NowMs());
}

namespace {

// Delivers the earliest due timer, if any; a timer that ticks is due again one interval after now.
bool DeliverOneDueTimer() {
  auto& timers = Layer().timers;
  int64_t now = GetClock().NowMs();
  auto due = std::min_element(timers.begin(), timers.end(),
                              [](const detail::Timer& a, const detail::Timer& b) { return a.due < b.due; });
  if (due == timers.end() || due->due > now) return false;
  HWND hwnd = due->hwnd;
  uint32_t id = due->id;
  due->due = now + due->interval;
  try {
    SendMessageA(hwnd, WM_TIMER, static_cast<WPARAM>(id), 0);
  } catch (...) {
    ReportUnhandledError(std::current_exception());
  }
  return true;
}

}  // namespace

int PumpMessages() {
  auto& layer = Layer();
  int delivered = 0;
  // Bounded so that a procedure that posts to itself on every message cannot hold the pump for ever.
  for (int guard = 0; guard < 100000; ++guard) {
    if (!layer.queue.empty()) {
      detail::QueuedMessage m = layer.queue.front();
      layer.queue.pop_front();
      if (Find(m.hwnd)) {
        ++delivered;
        try {
          SendMessageA(m.hwnd, m.msg, m.wParam, m.lParam);
        } catch (...) {
          ReportUnhandledError(std::current_exception());
        }
      }
      continue;
    }
    if (DeliverOneDueTimer()) {
      ++delivered;
      continue;
    }
    break;
  }
  return delivered;
}

LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    // A wheel turn no window took goes up to the parent, so that what holds a control can scroll for it.
    case WM_MOUSEWHEEL: {
      HWND parent = GetParent(hwnd);
      return parent ? SendMessageA(parent, msg, wParam, lParam) : 0;
    }
    default: return 0;
  }
}

}  // namespace qm::platform
