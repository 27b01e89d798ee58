// The picture box: a drawing surface in a window with a sunken 2-pixel border, and its input notifications.
#pragma once
#include <cstdint>
#include <functional>

#include "platform/controls/Control.h"
#include "platform/controls/detail/ClickTracker.h"
#include "platform/draw/DrawingSurface.h"

namespace qm::platform {

class PictureBox : public Control {
 public:
  // borderPixels: 2 for the sunken border, 0 for none.
  explicit PictureBox(HWND parent, int32_t borderPixels = 2);
  ~PictureBox() override;

  DrawingSurface& Surface() { return surface_; }
  const DrawingSurface& Surface() const { return surface_; }

  // Notifications, in the surface's coordinate mode. A double press arrives as press, release, click,
  // double click, release. Button 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt.
  std::function<void(int16_t button, int16_t shift, float x, float y)> onMouseDown, onMouseUp, onMouseMove;
  std::function<void()> onClick, onDblClick;
  std::function<void(int16_t& keyCode, int16_t shift)> onKeyDown;  // key code by reference
  std::function<void(int16_t& keyAscii)> onKeyPress;               // what the handler leaves is handed back
  std::function<void()> onGotFocus, onLostFocus;
  // The keyboard was used for the first time in this window's top-level window while the box has the focus.
  std::function<void()> onKeyboardCuesShown;
  // Whether the surface takes a key that its form would otherwise use (Return and Escape for the default
  // and cancel buttons).
  std::function<bool(int16_t keyCode)> onWantsKey;
  // The wheel turned over the box by `delta` (WHEEL_DELTA a notch, positive away from the user); the handler
  // answers whether it took the turn, else the box's parents are offered it.
  std::function<bool(int16_t delta, int16_t shift)> onMouseWheel;

  // The character code the last key-press notification handed back (0 swallows the key).
  int16_t LastKeyAscii() const { return lastKeyAscii_; }

 protected:
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void MouseButton(UINT msg, WPARAM wParam, LPARAM lParam);
  DrawingSurface surface_;
  int32_t border_;
  // Every button takes the pointer, which goes only when none is held.
  detail::ClickTracker clicks_{detail::ClickRules{.capture = true, .releaseWhenNoneHeld = true, .insideOnly = true}};
  int16_t lastKeyAscii_ = 0;
};

// Packs the pictures of the picture boxes among a window and its descendants (DrawingSurface::Pack).
void PackPictures(HWND window);

}  // namespace qm::platform
