// The life of the native windows of the on-screen backends: one per shown top-level window of the run time, made,
// placed, stacked, grabbed, focused and presented by one owner over a small driver of the window system.
#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/backend/desktop/DirtyArea.h"
#include "platform/core/Backend.h"
#include "platform/core/Input.h"
#include "platform/core/Types.h"

namespace qm::platform {

// The pointer as the window system knows it.
struct PointerState {
  POINT at;             // screen pixels
  WPARAM buttons = 0;   // MK_LBUTTON, MK_MBUTTON, MK_RBUTTON held down, or whose release is still on its way to us
  int16_t shift = 0;    // the run time's shift state
  bool settled = true;  // no event from before the answer still waits to be delivered
};

// What a window system does for the owner of the native windows, each named by its top-level window.
class NativeDriver {
 public:
  virtual ~NativeDriver() = default;
  // Makes the native window of `hwnd`, hidden, at `rect` (screen pixels); a pop-up has no frame.
  virtual void Create(HWND hwnd, const RECT& rect, bool popup) = 0;
  virtual void Destroy(HWND hwnd) = 0;
  // Places the native window shown at `from` at `to`, with a new size where the two differ in size.
  virtual void Move(HWND hwnd, const RECT& from, const RECT& to) = 0;
  // Shows it above every other; a form takes the keyboard as a dialog that just opened does, a pop-up leaves it
  // where it is.
  virtual void Show(HWND hwnd, bool popup) = 0;
  virtual void Hide(HWND hwnd) = 0;
  // Raises it above every other native window.
  virtual void Raise(HWND hwnd) = 0;
  // Holds the pointer for it: motion and buttons reach it wherever the pointer goes; false when refused.
  virtual bool Grab(HWND hwnd) = 0;
  virtual void Ungrab() = 0;
  // Whether its native window has the keyboard now.
  virtual bool HoldsKeyboard(HWND hwnd) const = 0;
  // Gives it the keyboard (once it shows, when it does not yet).
  virtual void Focus(HWND hwnd) = 0;
  virtual void SetTitle(HWND hwnd, const std::string& utf8) = 0;
  // The window system's hints; `mapped` tells whether the native window shows already.
  virtual void ApplyHints(HWND hwnd, const TopLevelHints& hints, bool mapped) = 0;
  // Paints `area` of a width x height window into what the native window keeps and copies that (all of it when
  // `exposed`) to the screen; false when nothing went (a paint handler ended the window).
  virtual bool Present(HWND hwnd, int32_t width, int32_t height, const DirtyArea& area, bool exposed) = 0;
  // The pointer's state; false when the window system cannot tell.
  virtual bool QueryPointer(PointerState* state) = 0;
  // A release of `button` that the window system gave to no window of ours is delivered now.
  virtual void NoteLostRelease(MouseButton button) { (void)button; }
  // Sends what is buffered, at the end of a sync.
  virtual void Flush() {}
  // The work area (the screen less the desktop's panels and docks) of the monitor at `place`, screen pixels; an
  // empty one where the window system cannot tell.
  virtual RECT WorkArea(const RECT& place) const = 0;
};

// What the owner knows of a native window.
struct NativeState {
  bool popup = false;  // borderless, kept out of the window manager's way
  RECT rect;           // where it was last placed, screen pixels
  std::string title;   // as last given to the window system
  bool shown = false;  // shown by us
};

class NativeWindows {
 public:
  explicit NativeWindows(NativeDriver& driver) : driver_(driver) {}
  NativeWindows(const NativeWindows&) = delete;
  NativeWindows& operator=(const NativeWindows&) = delete;

  // Brings the native windows in line with the run time's top-level windows, then presents the dirty ones.
  void Sync();
  // What the run time tells of its top-level windows.
  void TopLevelChanged(HWND hwnd);
  void TopLevelDestroyed(HWND hwnd);
  void Invalidated(HWND topLevel) { dirty_[topLevel].AddAll(); }
  void WindowInvalidated(HWND topLevel, HWND hwnd);
  // `area` of the top-level window's own pixels (its outer top-left at 0, 0) changed.
  void AreaInvalidated(HWND topLevel, const RECT& area) { dirty_[topLevel].Add(area); }
  void SetHints(HWND hwnd, const TopLevelHints& hints);
  // Where the run time's pointer is when the window system can tell better; false leaves the run time's point.
  bool QueryCursorPos(POINT* screen);

  // What the window system tells: it lost the pixels of a window, placed one elsewhere, or the keyboard left one.
  void Exposed(HWND hwnd) { exposed_.insert(hwnd); }
  void Placed(HWND hwnd, const RECT& rect);
  void FocusLeft() { focusLost_ = true; }
  // Another client destroyed a native window (the driver has forgotten it): the run time's window is asked to
  // close, as the window manager's close button would; shown again, it gets a new native.
  void NativeDestroyed(HWND hwnd);
  // The window system let go of the pointer grab on its own: it is taken again.
  void GrabLost();

  // Grabs the pointer while the run time's capture is held, on the capture's own native window when it shows,
  // else on another shown one of ours; lets it go when the capture is released.
  void SyncGrab();
  // After a batch of events: a program of its own that took the keyboard also takes the mouse capture, so an
  // open list or pop-up closes as a press outside it would close it.
  void CheckFocusLoss();
  // While the run time counts a button as held and one of our windows went since it was pressed: a release the
  // window system gave to no window of ours reaches the run time all the same.
  void CheckLostRelease();

  bool Shows(HWND hwnd) const;
  const NativeState* Find(HWND hwnd) const;
  // The hints the program set for a top-level window, nullptr for none.
  const TopLevelHints* HintsOf(HWND hwnd) const;
  const std::map<HWND, NativeState>& All() const { return windows_; }
  bool Grabbed() const { return grabbed_; }
  // Windows to place or present wait.
  bool HasWork() const { return !changed_.empty() || !dirty_.empty() || !exposed_.empty(); }
  int64_t Presents() const { return presents_; }

 private:
  void SyncWindow(HWND hwnd);
  NativeState& Create(HWND hwnd, const RECT& rect, bool popup);
  void DestroyNative(HWND hwnd);
  void Hide(HWND hwnd, NativeState& native);
  void Restack();
  void PresentDirty();
  // Before a native window goes away or hides: the keyboard and the grab it holds must go elsewhere.
  void NoteLeaving(HWND hwnd);
  // Gives the keyboard back, when none of ours holds it after one of ours that had it went away: to the window
  // of the run time's focus, else to the topmost shown form, as a window manager would.
  void RestoreKeyboardFocus();
  bool AnyHoldsKeyboard() const;

  NativeDriver& driver_;
  std::map<HWND, NativeState> windows_;
  std::set<HWND> changed_;               // top-level windows whose place, size, visibility or kind may differ
  std::map<HWND, DirtyArea> dirty_;      // top-level windows whose picture changed, and where
  std::set<HWND> exposed_;               // windows the window system lost the pixels of: copied again, not painted
  std::map<HWND, TopLevelHints> hints_;  // as the program set them, applied to each native window made for it
  std::vector<HWND> stacking_;           // the natives' order on the screen as we placed them, bottom first
  HWND grabHolder_ = 0;                  // the top-level window whose native holds the pointer grab, 0 none
  bool grabbed_ = false;
  bool focusLost_ = false;   // one of our windows lost the keyboard in this batch of events
  bool refocus_ = false;     // a native window that had the keyboard was hidden or destroyed
  bool holderLeft_ = false;  // a native window of ours was hidden or destroyed while a button was down
  int64_t presents_ = 0;
};

}  // namespace qm::platform
