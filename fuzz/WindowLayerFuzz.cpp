// Fuzz target of the window layer: random create, destroy, hook, unhook, send, post, pump, capture, focus,
// timers, reparenting and moves, with re-entrant procedures, checked against the model after every step.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/WindowLayerModel.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "platform/core/Clock.h"
#include "platform/core/Window.h"
#include "subclass/WinProc.h"

namespace qm::fuzz {
namespace {

using namespace qm::platform;

// Three private messages reach ActorProc: ActMsg makes the window call back into the layer through
// Act, while PostedMsg and SentMsg carry a tag that Delivered matches against the model.
constexpr UINT ActMsg = WM_USER + 1;       // wParam: what the procedure does, lParam: with what
constexpr UINT PostedMsg = WM_USER + 2;    // lParam: the tag of the post
constexpr UINT SentMsg = WM_USER + 3;      // lParam: the tag of the send
constexpr UINT SubclassMsg = WM_USER + 7;  // the message the Subclass controls take for themselves
// Bounds the handles made in a run, gone ones included, because CreateM compares it with the
// handles list, which does not shrink when windows go.
constexpr size_t MaxWindows = 64;
constexpr size_t MaxSubclasses = 4;
constexpr int MaxActDepth = 3;
const char* const ActorClass = "FuzzActor";

class FuzzClock final : public Clock {
 public:
  // Moves only when Step adds to it, so timers fall due at the same point each time an input is
  // replayed.
  int64_t now = 0;
  int64_t NowMs() const override { return now; }
  LocalDate Today() const override { return {}; }
};

FuzzClock& TheClock() {
  static FuzzClock clock;
  return clock;
}

// What CreateM knows about a window before it has a handle. WM_CREATE arrives inside
// CreateWindowExA, so ActorProc takes the parent and lifecycle from the last entry.
struct CreateContext {
  HWND parent;
  Lifecycle lifecycle;
};
std::vector<CreateContext> creating;
int actDepth = 0;
// Shared by posts and sends and raised for each attempt, refused ones too, so a tag is not used
// twice in a run.
int32_t nextTag = 0;

void Act(HWND self, int action, uint32_t arg);

// Gives gone windows as well as live ones, so that calls on stale handles are tried too. With 3
// handles, choice 20 gives 20 % 17 = 3, so the handle at 20 % 3 = 2; choice 16 gives the unknown
// handle.
HWND Pick(uint32_t choice) {
  auto& handles = Model().handles;
  if (handles.empty() || choice % 17 == 16) return 0x7FFFFFF0;  // a handle never given out
  return handles[choice % handles.size()];
}

// Returns 0 when no other window is alive, which CreateM and ReparentM take as "top level".
// Passing 0 as self excludes nothing.
HWND PickLiveOther(HWND self, uint32_t choice) {
  std::vector<HWND> live = Model().LiveHandles();
  std::erase(live, self);
  return live.empty() ? 0 : live[choice % live.size()];
}

// The model entry is not made here but by ActorProc during WM_CREATE; this method only predicts
// the result and compares. Once the handle limit is reached it returns 0 without calling the
// layer.
HWND CreateM(HWND parent, Lifecycle lifecycle) {
  WindowModel& model = Model();
  if (model.handles.size() >= MaxWindows) return 0;
  // Worked out before the call. Delivered raises destroyCount before the window's lifecycle runs,
  // so a parent already handling its own WM_DESTROY counts as closed to new children.
  bool parentTakesChildren = parent == 0 || (model.Alive(parent) && model.windows.at(parent).destroyCount == 0);
  creating.push_back({parent, lifecycle});
  HWND hwnd = CreateWindowExA(0, ActorClass, "", WS_VISIBLE, 0, 0, 40, 30, parent);
  creating.pop_back();
  if (!parentTakesChildren) FuzzCheck(hwnd == 0, "a window was made inside a window that is gone or going");
  else if (lifecycle == Lifecycle::DestroySelfOnCreate)
    FuzzCheck(hwnd == 0, "a window destroyed in WM_CREATE was returned");
  else FuzzCheck(hwnd != 0 && model.Alive(hwnd), "creating a window failed");
  return hwnd;
}

void DestroyM(HWND hwnd) {
  WindowModel& model = Model();
  // Must be read before DestroyWindow, which runs procedures that change the model. A window
  // between WM_DESTROY and the end of WM_NCDESTROY is still alive but has destroyCount 1, so a
  // second destroy is expected to answer false.
  bool expected = model.Alive(hwnd) && model.windows.at(hwnd).destroyCount == 0;
  bool destroyed = DestroyWindow(hwnd);
  FuzzCheck(destroyed == expected,
            "DestroyWindow answered " + std::to_string(destroyed) + " for window " + std::to_string(hwnd));
  if (destroyed) FuzzCheck(!IsWindow(hwnd) && !model.Alive(hwnd), "a destroyed window still resolves");
}

// Puts hook procedure k (0 to HookProcCount - 1) on top of the window's chain, in the layer and in
// the model. For a window that is gone, the call must give 0 and the model stays as it is.
void HookM(HWND hwnd, int k) {
  WindowModel& model = Model();
  auto level = static_cast<ProcLevel>(static_cast<int>(ProcLevel::Hook0) + k);
  if (!model.Alive(hwnd)) {
    FuzzCheck(SetWindowLongA(hwnd, GWL_WNDPROC, reinterpret_cast<intptr_t>(WindowModel::ProcOf(level))) == 0,
              "a procedure was set on a window that is gone");
    return;
  }
  auto& chain = model.windows.at(hwnd).chain;
  // A level may stand in a chain only once, since HookProc finds its place by searching for its
  // level. In Base, Hook0, Hook1, Hook0 the top one would find the lower Hook0 and skip Hook1.
  if (std::find(chain.begin(), chain.end(), level) != chain.end()) return;
  intptr_t old = SetWindowLongA(hwnd, GWL_WNDPROC, reinterpret_cast<intptr_t>(WindowModel::ProcOf(level)));
  FuzzCheck(old == reinterpret_cast<intptr_t>(WindowModel::ProcOf(chain.back())),
            "SetWindowLongA gave another old procedure");
  chain.push_back(level);
}

void UnhookM(HWND hwnd) {
  WindowModel& model = Model();
  if (!model.Alive(hwnd)) return;
  auto& chain = model.windows.at(hwnd).chain;
  // The class procedure at the bottom stays. A Subclass level on top belongs to a control and
  // leaves only through UnhookSubclassEntry, which drops its table entry too.
  if (chain.size() < 2 || chain.back() == ProcLevel::Subclass) return;
  // Restores the level just below the top: Base, Hook1, Hook0 sets the procedure of Hook1, then
  // Hook0 is popped.
  SetWindowLongA(hwnd, GWL_WNDPROC, reinterpret_cast<intptr_t>(WindowModel::ProcOf(chain[chain.size() - 2])));
  chain.pop_back();
}

void SubclassM(uint32_t index, HWND hwnd) {
  WindowModel& model = Model();
  // An index with remainder 7 adds a control while there is room, so index 7 also works when there
  // are none. The control then used is chosen separately: with two present, index 7 makes a third
  // but picks 7 % 3 = 1.
  if (model.subclasses.size() < MaxSubclasses && index % 8 == 7) {
    auto control = subclass::Subclass::Create();
    control->SetMessages(static_cast<int32_t>(SubclassMsg), true);
    model.subclasses.push_back({control, 0, false});
  }
  if (model.subclasses.empty()) return;
  size_t i = index % model.subclasses.size();
  model.subclasses[i].control->Sethwnd(hwnd);
  model.SubclassSethwnd(i, hwnd);
}

// Sending is synchronous, so the count for the fresh tag is final when SendMessageA returns: 1 for
// a live window, 0 for one that is gone.
void SendM(HWND hwnd) {
  bool alive = Model().Alive(hwnd);
  int32_t tag = ++nextTag;
  LRESULT result = SendMessageA(hwnd, SentMsg, 0, tag);
  FuzzCheck(Model().sendsReceived[tag] == (alive ? 1 : 0),
            "a sent message arrived " + std::to_string(Model().sendsReceived[tag]) + " times");
  if (!alive) FuzzCheck(result == 0, "a message sent to a window that is gone gave a result");
}

void PostM(HWND hwnd) {
  WindowModel& model = Model();
  int32_t tag = ++nextTag;
  bool posted = PostMessageA(hwnd, PostedMsg, 0, tag);
  FuzzCheck(posted == model.Alive(hwnd),
            "PostMessageA answered " + std::to_string(posted) + " for window " + std::to_string(hwnd));
  // Recorded in the order of posting, which Delivered relies on when it compares arrivals with the
  // front of the queue.
  if (posted) model.posted.push_back({hwnd, tag});
}

// With topLevel false, as Act calls it, only the checks in Delivered apply. Entries still in the
// posted queue stay there for the next top-level pump to account for.
void PumpM(bool topLevel) {
  PumpMessages();
  if (!topLevel) return;
  WindowModel& model = Model();
  // Delivered removes each post as it arrives, so whatever is left after a full pump must belong
  // to windows that went.
  for (const PostedMessage& p : model.posted)
    FuzzCheck(!model.Alive(p.hwnd), "window " + std::to_string(p.hwnd) + ": a posted message was not delivered");
  model.posted.clear();
  for (const auto& [key, timer] : model.timers)
    FuzzCheck(timer.tickedSinceSet || timer.setAt + timer.interval > model.now,
              "window " + std::to_string(key.first) + ": a due timer did not tick");
}

void CaptureM(HWND hwnd) {
  HWND before = GetCapture();
  SetCapture(hwnd);
  HWND expected = Model().Alive(hwnd) ? hwnd : before;
  FuzzCheck(GetCapture() == expected, "the capture is not where it was set");
}

void FocusM(HWND hwnd) {
  HWND before = GetFocus();
  SetFocus(hwnd);
  // Focus on 0 clears it, while a handle that is gone leaves the focus where it was.
  HWND expected = hwnd == 0 ? 0 : Model().Alive(hwnd) ? hwnd : before;
  FuzzCheck(GetFocus() == expected, "the focus is not where it was set");
}

void TimerM(HWND hwnd, uint32_t id, uint32_t ms) {
  WindowModel& model = Model();
  bool set = SetTimer(hwnd, id, ms);
  FuzzCheck(set == model.Alive(hwnd),
            "SetTimer answered " + std::to_string(set) + " for window " + std::to_string(hwnd));
  if (!set) return;
  // An interval of 0 removes the timer, though SetTimer must still answer true for a live window.
  // Otherwise a timer with the same id is replaced, with a new start time and no tick yet.
  if (ms == 0) model.timers.erase({hwnd, id});
  else model.timers[{hwnd, id}] = ModelTimer{ms, model.now, false};
}

void KillTimerM(HWND hwnd, uint32_t id) {
  WindowModel& model = Model();
  bool expected = model.timers.erase({hwnd, id}) != 0;
  FuzzCheck(KillTimer(hwnd, id) == expected, "KillTimer answered otherwise than the model");
}

void ReparentM(HWND hwnd, HWND parent) {
  WindowModel& model = Model();
  // The new parent must be alive, not being destroyed, and not inside hwnd, which would close a
  // loop: if B is a child of A, moving A into B is refused. The moved window itself may be in
  // destruction.
  bool valid = model.Alive(hwnd) && parent != hwnd &&
               (parent == 0 || (model.Alive(parent) && model.windows.at(parent).destroyCount == 0 &&
                                !model.IsDescendant(parent, hwnd)));
  HWND before = GetParent(hwnd);
  SetParent(hwnd, parent);
  FuzzCheck(GetParent(hwnd) == (valid ? parent : before), "SetParent left another parent than expected");
  if (valid) model.windows.at(hwnd).parent = parent;
}

// What an actor window does in its own procedure when told to with ActMsg.
void Act(HWND self, int action, uint32_t arg) {
  // Case 9 sends ActMsg on to another window and so comes back here. Three nested actions run; a
  // deeper one is ignored, which ends such chains.
  if (actDepth >= MaxActDepth) return;
  ++actDepth;
  FuzzTrace("window " + std::to_string(self) + " acts " + std::to_string(action % 15));
  switch (action % 15) {
    case 0: DestroyM(self); break;
    case 1: DestroyM(GetParent(self)); break;
    case 2: CreateM(self, Lifecycle::None); break;
    case 3: PostM(self); break;
    case 4: CaptureM(self); break;
    case 5: FocusM(self); break;
    // Ids run from 1 to 4 and intervals are 0, 10 or 20: arg 7 sets timer 4 to 10 ms.
    case 6: TimerM(self, arg % 4 + 1, 10 * (arg % 3)); break;
    case 7: KillTimerM(self, arg % 4 + 1); break;
    case 8: PumpM(false); break;
    case 9:
      // The receiver gets its action and argument from higher bits of arg, so one number drives a
      // chain: arg 0x210 sends action 2 with argument 0x21.
      SendMessageA(PickLiveOther(self, arg), ActMsg, static_cast<WPARAM>(arg >> 8), static_cast<LPARAM>(arg >> 4));
      break;
    case 10: ReparentM(self, PickLiveOther(self, arg)); break;
    case 11: SubclassM(arg, self); break;
    case 12: HookM(self, static_cast<int>(arg % HookProcCount)); break;
    case 13: UnhookM(self); break;
    default: SendM(self); break;
  }
  --actDepth;
}

// The lifecycle behaviour of a window at WM_DESTROY (ncDestroy false) or WM_NCDESTROY.
void OnDestroying(HWND self, const ModelWindow& w, bool ncDestroy) {
  HWND parent = w.parent;
  FuzzTrace("window " + std::to_string(self) + (ncDestroy ? " WM_NCDESTROY" : " WM_DESTROY") + " lifecycle " +
            std::to_string(static_cast<int>(w.lifecycle)));
  switch (w.lifecycle) {
    case Lifecycle::CreateChildOnDestroy:
      // Delivered has already counted WM_DESTROY, so CreateM expects the layer to refuse this
      // child.
      if (!ncDestroy) CreateM(self, Lifecycle::None);
      break;
    case Lifecycle::CreateChildOnNcDestroy:
      if (ncDestroy) CreateM(self, Lifecycle::None);
      break;
    case Lifecycle::ReviveOnNcDestroy:
      if (!ncDestroy) break;
      // The model keeps the window alive until this message is handled, so these four requests are
      // expected to succeed. NcDestroyHandled then drops the timer, the post must never arrive,
      // and CheckTree requires that capture and focus have moved off the window.
      TimerM(self, 9, 10);
      PostM(self);
      CaptureM(self);
      FocusM(self);
      break;
    case Lifecycle::DestroyParentOnDestroy:
      // The parent may itself be in the middle of destruction and have caused this message;
      // DestroyM then expects a refusal.
      if (!ncDestroy && parent) DestroyM(parent);
      break;
    case Lifecycle::DestroySelfOnNcDestroy:
      if (ncDestroy) DestroyM(self);
      break;
    case Lifecycle::AdoptOnDestroy:
      if (!ncDestroy) ReparentM(PickLiveOther(self, self), self);
      break;
    case Lifecycle::AdoptOnNcDestroy:
      if (ncDestroy) ReparentM(PickLiveOther(self, self), self);
      break;
    case Lifecycle::DestroyChildOnDestroy: {
      auto children = GetChildren(self);
      if (!ncDestroy && !children.empty()) DestroyM(children.front());
      break;
    }
    case Lifecycle::HookOnDestroy:
      // Index 7 makes sure a control exists. The model gives the control this window but records
      // no hook, because destruction has begun.
      if (!ncDestroy) SubclassM(7, self);
      break;
    case Lifecycle::HookOnNcDestroy:
      if (ncDestroy) SubclassM(7, self);
      break;
    default: break;
  }
}

LRESULT ActorProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  WindowModel& model = Model();
  if (msg == WM_CREATE) {
    FuzzCheck(!creating.empty(), "WM_CREATE outside CreateWindowExA");
    // The entry must exist before DestroyM below, whose expectation and nested messages look the
    // window up.
    model.Created(hwnd, creating.back().parent, creating.back().lifecycle);
    if (creating.back().lifecycle == Lifecycle::DestroySelfOnCreate) DestroyM(hwnd);
    return 0;
  }
  // Runs before the window reacts, so its counts already include this message when OnDestroying
  // makes its predictions.
  model.Delivered(hwnd, msg, wParam, lParam);
  if (msg == WM_DESTROY || msg == WM_NCDESTROY) {
    ModelWindow copy = model.windows.at(hwnd);
    OnDestroying(hwnd, copy, msg == WM_NCDESTROY);
    // Must come after OnDestroying: marking the window gone earlier would turn the expected
    // answers of its last calls around.
    if (msg == WM_NCDESTROY) model.NcDestroyHandled(hwnd);
  } else if (msg == ActMsg) {
    Act(hwnd, wParam, static_cast<uint32_t>(lParam));
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// A hook procedure passes every message to the level below it in the window's chain.
template <int K>
LRESULT HookProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  WindowModel& model = Model();
  auto it = model.windows.find(hwnd);
  FuzzCheck(it != model.windows.end() && !it->second.gone, "a hook procedure was called for a window that is gone");
  const auto& chain = it->second.chain;
  auto level = std::find(chain.begin(), chain.end(), static_cast<ProcLevel>(static_cast<int>(ProcLevel::Hook0) + K));
  FuzzCheck(level != chain.end() && level != chain.begin(), "an unhooked procedure still receives messages");
  // Fetched before the call, since handling the message may hook or unhook and change the chain.
  // In Base, Subclass, Hook2 the procedure of Hook2 passes on to the Subclass one.
  WNDPROC below = WindowModel::ProcOf(*(level - 1));
  return CallWindowProcA(below, hwnd, msg, wParam, lParam);
}

// One top-level step read from the input.
void Step(FuzzInput& in) {
  uint8_t op = in.SmallBelow(20);
  uint32_t a = in.Byte();
  FuzzTrace("step " + std::to_string(op) + " with " + std::to_string(a));
  switch (op) {
    case 0:
    case 1:
      CreateM(a % 3 == 0 ? 0 : PickLiveOther(0, a),
              static_cast<Lifecycle>(in.SmallBelow(static_cast<uint8_t>(Lifecycle::Count))));
      break;
    case 2: DestroyM(Pick(a)); break;
    case 3: HookM(Pick(a), in.SmallBelow(HookProcCount)); break;
    case 4: UnhookM(Pick(a)); break;
    case 5: SubclassM(in.Byte(), Pick(a)); break;
    case 6: SubclassM(in.Byte(), 0); break;
    case 7: SendM(Pick(a)); break;
    case 8: PostM(Pick(a)); break;
    case 9: PumpM(true); break;
    case 10:
      // Both clocks advance, by 0 to 199 ms, before the pump, so that PumpM judges due timers by
      // the time the layer sees.
      TheClock().now += in.U16() % 200;
      Model().now = TheClock().now;
      PumpM(true);
      break;
    case 11: CaptureM(Pick(a)); break;
    case 12:
      ReleaseCapture();
      FuzzCheck(GetCapture() == 0, "the capture stayed after ReleaseCapture");
      break;
    case 13: FocusM(a % 5 == 0 ? 0 : Pick(a)); break;
    case 14: {
      uint32_t id = in.SmallBelow(4) + 1u;
      TimerM(Pick(a), id, in.U16() % 100u);
      break;
    }
    case 15: KillTimerM(Pick(a), in.SmallBelow(4) + 1u); break;
    case 16: {
      WPARAM action = in.Byte();
      SendMessageA(Pick(a), ActMsg, action, static_cast<LPARAM>(in.U32()));
      break;
    }
    case 17: ReparentM(Pick(a), in.Bool() ? 0 : Pick(in.Byte())); break;
    case 18: {
      // Any 32-bit values go in, negative sizes included. No result is compared here; the checks
      // after the step look for damage.
      int32_t x = in.I32(), y = in.I32(), width = in.I32(), height = in.I32();
      MoveWindow(Pick(a), x, y, width, height);
      break;
    }
    default:
      if (a == 0) {
        // Only the posted queue is cleared by hand. The other records must be brought up to date
        // by the messages ActorProc receives, or the checks after this step fail.
        ResetWindowLayer();
        Model().posted.clear();
      }
      break;
  }
}

void StartRun() {
  // The fuzzer calls the entry point many times in one process, so the class and clock are
  // registered once while the rest is reset for each run.
  static bool registered = false;
  if (!registered) {
    RegisterClassA(ActorClass, &ActorProc);
    SetClock(&TheClock());
    registered = true;
  }
  TheClock().now = 0;
  nextTag = 0;
  actDepth = 0;
  Model() = WindowModel{};
}

void EndRun() {
  ResetWindowLayer();
  Model().posted.clear();
  // Runs while the controls still exist, because the hook table check compares owners. The hook
  // count is tested once the model has let the controls go.
  Model().CheckAll();
  Model().subclasses.clear();
  FuzzCheck(subclass::WinProc::HookCount() == 0, "hook entries are left after every window went");
  Model() = WindowModel{};
}

}  // namespace

// Defined here because the actor and hook procedures are local to this source file.
WNDPROC WindowModel::ProcOf(ProcLevel level) {
  switch (level) {
    case ProcLevel::Base: return &ActorProc;
    case ProcLevel::Hook0: return &HookProc<0>;
    case ProcLevel::Hook1: return &HookProc<1>;
    case ProcLevel::Hook2: return &HookProc<2>;
    case ProcLevel::Subclass: return &subclass::WinProc::SubclassWndProc;
  }
  return nullptr;
}

}  // namespace qm::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qm::fuzz;
  FuzzInput in(data, size);
  StartRun();
  // A run ends when the input is used up or after 400 steps, whichever comes first, and the model
  // is compared with the layer after each step.
  for (int steps = 0; !in.Empty() && steps < 400; ++steps) {
    Step(in);
    Model().CheckAll();
  }
  EndRun();
  return 0;
}
