// The window-layer reference model: bookkeeping of what the class procedure sees, and the checks between steps.
#include "fuzz/WindowLayerModel.h"

#include <algorithm>
#include <string>

#include "fuzz/support/FuzzCheck.h"
#include "platform/core/Window.h"
#include "subclass/WinProc.h"

namespace qm::fuzz {

using namespace qm::platform;

namespace {

std::string Name(HWND hwnd) { return "window " + std::to_string(hwnd); }

// Messages the target sends itself to tell deliveries apart.
constexpr UINT PostedMsg = WM_USER + 2;
// Both values must equal those in the fuzz target, or Delivered would not recognise its posts and
// sends.
constexpr UINT SentMsg = WM_USER + 3;

}  // namespace

// One object serves all runs and is overwritten at the start and end of each, so references to its
// entries must not be kept from one run to the next.
WindowModel& Model() {
  static WindowModel model;
  return model;
}

// Stays true during WM_DESTROY and WM_NCDESTROY, until NcDestroyHandled. Handle 0 and handles
// never created give false.
bool WindowModel::Alive(HWND hwnd) const {
  auto it = windows.find(hwnd);
  return it != windows.end() && !it->second.gone;
}

// Keeps the order of creation, so the same choice number picks the same window on a replay.
std::vector<HWND> WindowModel::LiveHandles() const {
  std::vector<HWND> out;
  for (HWND h : handles)
    if (Alive(h)) out.push_back(h);
  return out;
}

// Climbs from hwnd through the recorded parents, and a window counts as its own descendant. With C
// in B in A, asking for C under A visits C, B, A and gives true; A under C reaches 0 and gives
// false. The climb ends because ReparentM records no loops.
bool WindowModel::IsDescendant(HWND hwnd, HWND ancestor) const {
  for (HWND h = hwnd; h != 0;) {
    if (h == ancestor) return true;
    auto it = windows.find(h);
    if (it == windows.end()) return false;
    h = it->second.parent;
  }
  return false;
}

void WindowModel::Created(HWND hwnd, HWND parent, Lifecycle lifecycle) {
  FuzzCheck(!windows.contains(hwnd), Name(hwnd) + ": a handle was given out twice");
  ModelWindow w;
  w.parent = parent;
  w.lifecycle = lifecycle;
  // Entries stay after the window goes, which lets the check above notice a handle that is used
  // again within a run.
  windows.emplace(hwnd, w);
  handles.push_back(hwnd);
}

void WindowModel::Delivered(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto it = windows.find(hwnd);
  FuzzCheck(it != windows.end(), Name(hwnd) + ": a message reached a window that was never created");
  ModelWindow& w = it->second;
  FuzzCheck(!w.gone, Name(hwnd) + ": message " + std::to_string(msg) + " arrived after WM_NCDESTROY");
  if (msg == WM_DESTROY) {
    // The count is raised inside the check's argument, so removing the check would also stop the
    // counting that DestroyM, CreateM and ReparentM depend on.
    FuzzCheck(++w.destroyCount == 1, Name(hwnd) + ": WM_DESTROY arrived twice");
  } else if (msg == WM_NCDESTROY) {
    FuzzCheck(w.destroyCount == 1, Name(hwnd) + ": WM_NCDESTROY without WM_DESTROY first");
    FuzzCheck(++w.ncDestroyCount == 1, Name(hwnd) + ": WM_NCDESTROY arrived twice");
  } else if (msg == WM_TIMER) {
    auto timer = timers.find({hwnd, static_cast<uint32_t>(wParam)});
    // Entries leave the map when a timer is killed, set to 0 or loses its window, so a tick that
    // was already on its way at that moment fails here.
    FuzzCheck(timer != timers.end(), Name(hwnd) + ": WM_TIMER of a timer that was killed or never set");
    timer->second.tickedSinceSet = true;
  } else if (msg == PostedMsg) {
    // Posted messages arrive in order; those of windows that went meanwhile never arrive.
    while (!posted.empty() && !Alive(posted.front().hwnd)) posted.pop_front();
    // With posts A:1 and B:2 and A gone, the loop above drops A:1, and B's message with tag 2 then
    // matches the front.
    FuzzCheck(!posted.empty() && posted.front().hwnd == hwnd && posted.front().tag == lParam,
              Name(hwnd) + ": a posted message arrived out of order, twice or unposted");
    posted.pop_front();
  } else if (msg == SentMsg) {
    ++sendsReceived[lParam];
  }
}

void WindowModel::NcDestroyHandled(HWND hwnd) {
  windows.at(hwnd).gone = true;
  std::erase_if(timers, [hwnd](const auto& t) { return t.first.first == hwnd; });
  // The hook that received WM_NCDESTROY ends: its control forgets the window.
  auto entry = subclassEntries.find(hwnd);
  if (entry != subclassEntries.end()) {
    // The index stays valid because controls are only added during a run.
    ModelSubclass& owner = subclasses[entry->second];
    if (owner.hwnd == hwnd) owner.hwnd = 0;
    subclassEntries.erase(entry);
  }
}

// Does nothing without an entry. An entry and a Subclass level in the chain are made and removed
// together for a live window, so the search below finds its level.
void WindowModel::UnhookSubclassEntry(HWND hwnd) {
  if (!subclassEntries.erase(hwnd)) return;
  // The window gets back the procedure it had before the Subclass; levels hooked above it go too.
  auto& chain = windows.at(hwnd).chain;
  auto level = std::find(chain.begin(), chain.end(), ProcLevel::Subclass);
  // Base, Hook0, Subclass, Hook1 becomes Base, Hook0.
  chain.erase(level, chain.end());
}

void WindowModel::SubclassSethwnd(size_t index, HWND hwnd) {
  ModelSubclass& s = subclasses[index];
  // Setting the same window again changes nothing, even if another control has hooked it since.
  if (hwnd == s.hwnd) return;
  // A control that hooked nothing unhooks nothing.
  if (s.hooked && windows.contains(s.hwnd) && Alive(s.hwnd)) UnhookSubclassEntry(s.hwnd);
  // The control remembers even a window that is gone or going, but with hooked false, so moving on
  // from it later unhooks nothing.
  s.hwnd = hwnd;
  s.hooked = false;
  if (hwnd == 0 || !Alive(hwnd)) return;
  // Takes out an entry left by any control, so a window has at most one entry and one Subclass
  // level. This happens before the destruction test: a window being destroyed loses its old hook
  // and gets no new one.
  UnhookSubclassEntry(hwnd);
  if (windows.at(hwnd).destroyCount > 0) return;  // a window being destroyed is not hooked
  s.hooked = true;
  subclassEntries[hwnd] = index;
  windows.at(hwnd).chain.push_back(ProcLevel::Subclass);
}

void WindowModel::CheckWindow(HWND hwnd, const ModelWindow& w) const {
  FuzzCheck(IsWindow(hwnd), Name(hwnd) + ": a live window does not resolve");
  // Holds only between steps, when no procedure is running: destruction finishes inside the call
  // that began it.
  FuzzCheck(w.destroyCount == 0, Name(hwnd) + ": destruction began and never finished");
  FuzzCheck(GetParent(hwnd) == w.parent, Name(hwnd) + ": parent differs from the model");
  if (w.parent != 0) {
    FuzzCheck(Alive(w.parent), Name(hwnd) + ": alive inside a window that is gone");
    auto children = GetChildren(w.parent);
    // A count of exactly 1 catches a missing child as well as one listed twice.
    FuzzCheck(std::count(children.begin(), children.end(), hwnd) == 1,
              Name(hwnd) + ": not once among its parent's children");
  } else {
    auto tops = GetTopLevelWindows();
    FuzzCheck(std::count(tops.begin(), tops.end(), hwnd) == 1, Name(hwnd) + ": not once among the top-level windows");
  }
  auto proc = reinterpret_cast<WNDPROC>(GetWindowLongA(hwnd, GWL_WNDPROC));
  // Only the top of the chain can be read from the layer. The lower levels are put to the test
  // when HookProc passes messages down.
  FuzzCheck(proc == ProcOf(w.chain.back()), Name(hwnd) + ": window procedure differs from the model's chain");
}

void WindowModel::CheckGoneWindow(HWND hwnd) const {
  const ModelWindow& w = windows.at(hwnd);
  FuzzCheck(w.destroyCount == 1 && w.ncDestroyCount == 1,
            Name(hwnd) + ": gone without one WM_DESTROY and one WM_NCDESTROY");
  FuzzCheck(!IsWindow(hwnd), Name(hwnd) + ": a destroyed handle still resolves");
  FuzzCheck(GetWindowLongA(hwnd, GWL_WNDPROC) == 0 && GetParent(hwnd) == 0 && GetWindowObject(hwnd) == nullptr,
            Name(hwnd) + ": a destroyed handle still has a procedure, parent or object");
  FuzzCheck(GetChildren(hwnd).empty(), Name(hwnd) + ": a destroyed handle still has children");
  // These two calls are probes that must be refused, so nothing is added to the model for them.
  FuzzCheck(!PostMessageA(hwnd, PostedMsg, 0, 0), Name(hwnd) + ": a message could be posted to a destroyed handle");
  FuzzCheck(!SetTimer(hwnd, 1, 10), Name(hwnd) + ": a timer could be set on a destroyed handle");
}

void WindowModel::CheckTree() const {
  // Every window of the layer is reachable from the top-level list, and each is alive in the model.
  size_t reachable = 0;
  // Walks down from the top-level windows with a stack of handles still to visit.
  std::vector<HWND> pending = GetTopLevelWindows();
  while (!pending.empty()) {
    HWND h = pending.back();
    pending.pop_back();
    FuzzCheck(Alive(h), Name(h) + ": the layer lists a window the model has as gone or never made");
    // The model counts every window made in the run, so visiting more than that means a window was
    // met again. Without this limit a loop in the tree would keep the walk going forever.
    FuzzCheck(++reachable <= windows.size(), "the window tree has a cycle");
    for (HWND c : GetChildren(h)) pending.push_back(c);
  }
  // Each visited window was alive, so a smaller number means that some live window is cut off from
  // the tree.
  FuzzCheck(reachable == LiveHandles().size(), "live windows that no top-level window leads to");
  HWND capture = GetCapture();
  FuzzCheck(capture == 0 || Alive(capture), "the capture is held by a window that is gone");
  HWND focus = GetFocus();
  FuzzCheck(focus == 0 || Alive(focus), "the focus is on a window that is gone");
}

void WindowModel::CheckHookTable() const {
  const auto& table = subclass::WinProc::HookTable();
  // Equal sizes, together with the lookup of each table entry below, also expose an entry that
  // only the model has.
  FuzzCheck(table.size() == subclassEntries.size(), "the hook table has " + std::to_string(table.size()) +
                                                        " entries, the model " +
                                                        std::to_string(subclassEntries.size()));
  FuzzCheck(subclass::WinProc::HookCount() == static_cast<int16_t>(table.size()),
            "the hook count differs from the table");
  for (const auto& entry : table) {
    auto it = subclassEntries.find(entry.Window);
    FuzzCheck(it != subclassEntries.end(), Name(entry.Window) + ": a hook entry the model does not have");
    FuzzCheck(subclasses[it->second].control == entry.Owner, Name(entry.Window) + ": hooked for another control");
    FuzzCheck(Alive(entry.Window), Name(entry.Window) + ": a hook entry outlived its window");
  }
}

void WindowModel::CheckTimers() const {
  // Looks at the model alone: NcDestroyHandled drops a window's timers, so one found here was
  // recorded after its window went.
  for (const auto& [key, timer] : timers)
    FuzzCheck(Alive(key.first), Name(key.first) + ": a timer outlived its window");
}

// Call it only when no window procedure is running, since a window halfway through destruction
// would fail CheckWindow.
void WindowModel::CheckAll() const {
  for (const auto& [hwnd, w] : windows) {
    if (w.gone) CheckGoneWindow(hwnd);
    else CheckWindow(hwnd, w);
  }
  CheckTree();
  CheckHookTable();
  CheckTimers();
}

}  // namespace qm::fuzz
