// Design mode's mouse input: guarded windows' procedures replaced by one that turns presses into selection.
#include "apps/qmcal/DesignInput.h"

#include <map>

#include "platform/core/Window.h"

namespace qm::qmcal {

namespace {

struct Guarded {
  platform::WNDPROC previous = nullptr;
  DesignInput* owner = nullptr;  // nullptr once the owner went and the window could not be given back
  platform::ControlSite* site = nullptr;
};

// Every guarded window of the thread, with the procedure it had.
std::map<platform::HWND, Guarded>& GuardedWindows() {
  static std::map<platform::HWND, Guarded> windows;
  return windows;
}

bool IsMouseMessage(platform::UINT msg) { return msg >= platform::WM_MOUSEMOVE && msg <= platform::WM_MBUTTONDBLCLK; }

bool IsPress(platform::UINT msg) {
  using namespace platform;
  return msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDOWN || msg == WM_RBUTTONDBLCLK ||
         msg == WM_MBUTTONDOWN || msg == WM_MBUTTONDBLCLK;
}

void CollectWindows(platform::HWND hwnd, std::vector<platform::HWND>& out) {
  out.push_back(hwnd);
  for (platform::HWND child : platform::GetChildren(hwnd)) CollectWindows(child, out);
}

}  // namespace

DesignInput::DesignInput(std::function<void(platform::ControlSite& site)> onPress) : onPress_(std::move(onPress)) {}

DesignInput::~DesignInput() {
  auto& windows = GuardedWindows();
  for (auto it = windows.begin(); it != windows.end();) {
    if (it->second.owner != this) {
      ++it;
      continue;
    }
    const platform::HWND hwnd = it->first;
    // A window that another hook took over since keeps our procedure, which then only passes messages on.
    if (platform::IsWindow(hwnd) &&
        platform::GetWindowLongA(hwnd, platform::GWL_WNDPROC) != reinterpret_cast<intptr_t>(&DesignInput::Proc)) {
      it->second.owner = nullptr;
      ++it;
      continue;
    }
    if (platform::IsWindow(hwnd))
      platform::SetWindowLongA(hwnd, platform::GWL_WNDPROC, reinterpret_cast<intptr_t>(it->second.previous));
    it = windows.erase(it);
  }
}

void DesignInput::Guard(platform::ControlSite& site) {
  std::vector<platform::HWND> hwnds;
  CollectWindows(site.hWnd(), hwnds);
  auto& windows = GuardedWindows();
  for (platform::HWND hwnd : hwnds) {
    if (windows.count(hwnd)) continue;
    auto previous = reinterpret_cast<platform::WNDPROC>(
        platform::SetWindowLongA(hwnd, platform::GWL_WNDPROC, reinterpret_cast<intptr_t>(&DesignInput::Proc)));
    windows[hwnd] = Guarded{previous, this, &site};
  }
}

platform::LRESULT DesignInput::Proc(platform::HWND hwnd, platform::UINT msg, platform::WPARAM wParam,
                                    platform::LPARAM lParam) {
  auto& windows = GuardedWindows();
  auto it = windows.find(hwnd);
  if (it == windows.end()) return platform::DefWindowProcA(hwnd, msg, wParam, lParam);
  const Guarded guarded = it->second;
  if (msg == platform::WM_NCDESTROY) {
    windows.erase(it);
    return platform::CallWindowProcA(guarded.previous, hwnd, msg, wParam, lParam);
  }
  // A calendar reached by Tab is selected as a press selects it.
  if (msg == platform::WM_SETFOCUS && guarded.owner && guarded.owner->onPress_ && hwnd == guarded.site->hWnd())
    guarded.owner->onPress_(*guarded.site);
  if (!guarded.owner || !IsMouseMessage(msg))
    return platform::CallWindowProcA(guarded.previous, hwnd, msg, wParam, lParam);
  if (IsPress(msg) && guarded.owner->onPress_) guarded.owner->onPress_(*guarded.site);
  return 0;
}

}  // namespace qm::qmcal
