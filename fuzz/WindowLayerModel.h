// The window-layer fuzz target's reference model: what every handle, procedure chain, timer and posted message should be.
#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/Types.h"
#include "subclass/Subclass.h"

namespace qm::fuzz {

// One layer of a window's procedure chain, bottom (the class procedure) first.
enum class ProcLevel : uint8_t { Base, Hook0, Hook1, Hook2, Subclass };
constexpr int HookProcCount = 3;

// What a window does to the layer while it is created or destroyed, chosen when it is created.
enum class Lifecycle : uint8_t {
  None,
  DestroySelfOnCreate,     // CreateWindowExA then gives 0
  CreateChildOnDestroy,    // a child made in WM_DESTROY
  CreateChildOnNcDestroy,  // a child made in WM_NCDESTROY
  ReviveOnNcDestroy,       // timer, posted message, capture and focus asked for in WM_NCDESTROY
  DestroyParentOnDestroy,
  DestroySelfOnNcDestroy,  // must be refused: the window is already going
  AdoptOnDestroy,          // another window moved into this one in WM_DESTROY
  AdoptOnNcDestroy,        // the same in WM_NCDESTROY
  DestroyChildOnDestroy,
  HookOnDestroy,    // a Subclass control hooks the window in WM_DESTROY
  HookOnNcDestroy,  // the same in WM_NCDESTROY
  Count
};

struct ModelWindow {
  platform::HWND parent = 0;
  Lifecycle lifecycle = Lifecycle::None;
  std::vector<ProcLevel> chain{ProcLevel::Base};
  int destroyCount = 0;    // WM_DESTROY seen by the class procedure
  int ncDestroyCount = 0;  // WM_NCDESTROY seen by the class procedure
  bool gone = false;       // WM_NCDESTROY handled: nothing may arrive any more
};

struct ModelTimer {
  uint32_t interval = 0;
  int64_t setAt = 0;
  bool tickedSinceSet = false;
};

struct PostedMessage {
  platform::HWND hwnd;
  int32_t tag;
};

// One Subclass control and the window it was last told to hook.
struct ModelSubclass {
  std::shared_ptr<subclass::Subclass> control;
  platform::HWND hwnd = 0;
  bool hooked = false;  // hwnd was a window the control hooked when it was set
};

class WindowModel {
 public:
  std::map<platform::HWND, ModelWindow> windows;  // every handle seen in this run, gone ones included
  std::vector<platform::HWND> handles;            // the same, in order of creation
  std::map<std::pair<platform::HWND, uint32_t>, ModelTimer> timers;
  std::deque<PostedMessage> posted;
  std::map<int32_t, int> sendsReceived;
  std::vector<ModelSubclass> subclasses;
  std::map<platform::HWND, size_t> subclassEntries;  // hooked window -> index into subclasses
  int64_t now = 0;

  bool Alive(platform::HWND hwnd) const;
  std::vector<platform::HWND> LiveHandles() const;
  bool IsDescendant(platform::HWND hwnd, platform::HWND ancestor) const;

  // Observed by the class procedure.
  void Created(platform::HWND hwnd, platform::HWND parent, Lifecycle lifecycle);
  void Delivered(platform::HWND hwnd, platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam);
  void NcDestroyHandled(platform::HWND hwnd);

  // The procedure of a chain level, and the level a hook procedure holds in a window's chain.
  static platform::WNDPROC ProcOf(ProcLevel level);
  // Mirrors the Subclass hook table: the window's entry goes, and with it every level above it.
  void UnhookSubclassEntry(platform::HWND hwnd);
  void SubclassSethwnd(size_t index, platform::HWND hwnd);

  // Every invariant between two steps; a broken one stops the program.
  void CheckAll() const;

 private:
  void CheckWindow(platform::HWND hwnd, const ModelWindow& w) const;
  void CheckGoneWindow(platform::HWND hwnd) const;
  void CheckTree() const;
  void CheckHookTable() const;
  void CheckTimers() const;
};

WindowModel& Model();

}  // namespace qm::fuzz
