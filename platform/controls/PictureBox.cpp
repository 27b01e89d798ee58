// The picture box: shows its surface's persistent image inside a sunken border and turns input into notifications.
#include "platform/controls/PictureBox.h"

#include "platform/controls/Form.h"
#include "platform/core/Input.h"
#include "platform/core/Screen.h"
#include "platform/core/Window.h"
#include "platform/draw/DeviceContext.h"
#include "platform/draw/Gdi.h"

namespace qm::platform {

namespace {
// Window messages drive everything here: WndProc paints from the drawing surface or calls the
// owner's notification callbacks. Drawing reaches the screen in two steps: the surface's refresh
// handler only invalidates the window, and the WM_PAINT that follows copies the surface's image,
// or fills its blank colour, inside the border. Presses and releases go through MouseButton, where
// clicks_ decides whether a release counts as a click. Pointer positions are converted to the
// surface's scale mode before a callback sees them.
constexpr const char* ClassName = "PictureBox";

// Names the one button a message is about. Whatever is not a left or right message counts as the
// middle button (4), so it may be called with button messages only.
int16_t ButtonOf(UINT msg) {
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK: return 1;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK: return 2;
    default: return 4;
  }
}

// A tool window floating on the desktop (a palette) is used with the mouse while the keyboard focus stays
// with the control that opened it.
bool IsFloatingToolWindow(HWND hwnd) {
  return GetParent(hwnd) == 0 && (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0;
}

// Unlike ButtonOf this is a sum of all buttons held: left and middle together give 1 | 4 = 5.
int16_t HeldButtons(WPARAM keys) {
  return static_cast<int16_t>(((keys & MK_LBUTTON) ? 1 : 0) | ((keys & MK_RBUTTON) ? 2 : 0) |
                              ((keys & MK_MBUTTON) ? 4 : 0));
}
}  // namespace

// The comma expression makes EnsureClass run before the Control constructor is given the class
// name. CS_DBLCLKS is the class style that asks for the double-click messages WndProc handles.
PictureBox::PictureBox(HWND parent, int32_t borderPixels)
    : Control((EnsureClass(ClassName, CS_DBLCLKS), parent), ClassName, borderPixels), border_(borderPixels) {
  surface_.SetRefreshHandler([this] { InvalidateRect(hWnd()); });
}

// The handler holds this, and surface_ is destroyed only after this body, so the handler is taken
// away while the box can still be used.
PictureBox::~PictureBox() { surface_.SetRefreshHandler(nullptr); }

// The second press of a double click comes as a double-click message in place of a button-down, so
// it raises onDblClick (left button only) and no second onMouseDown.
void PictureBox::MouseButton(UINT msg, WPARAM wParam, LPARAM lParam) {
  const float x = FromPixels(GET_X_LPARAM(lParam), surface_.GetScaleMode(), GetScreen().TwipsPerPixelX());
  const float y = FromPixels(GET_Y_LPARAM(lParam), surface_.GetScaleMode(), GetScreen().TwipsPerPixelY());
  const int16_t button = ButtonOf(msg);
  const int16_t shift = ShiftOfMouse(wParam);
  HWND self = hWnd();
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      if (!IsFloatingToolWindow(self)) ::qm::platform::SetFocus(self);
      // The tracker learns of the press before the handler runs, so a handler that opens a pop-up
      // and loses the pointer finds the press already recorded.
      clicks_.Down(self, button == 1);
      if (onMouseDown) onMouseDown(button, shift, x, y);
      break;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
      clicks_.DoubleDown(self);
      if (button == 1 && onDblClick) onDblClick();
      break;
    default: {  // a button released
      // The click is decided before onMouseUp, which may move the pointer capture or destroy this
      // box. Testing alive ahead of onClick keeps a destroyed member from being read.
      const bool click = clicks_.Up(self, lParam, button == 1);
      const Liveness::Witness alive = Watch();
      if (onMouseUp) onMouseUp(button, shift, x, y);
      if (click && alive && onClick) onClick();
      break;
    }
  }
}

LRESULT PictureBox::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SIZE: {
      RECT client;
      GetClientRect(hWnd(), &client);
      surface_.ResizeImage(client.Width(), client.Height());
      return 0;
    }
    case WM_PAINT: {
      DeviceContext* dc = GetDC(static_cast<HDC>(wParam));
      if (!dc) return 0;
      RECT outer;
      GetWindowRect(hWnd(), &outer);
      if (surface_.HasImage()) {
        const CairoPtr cr(cairo_create(dc->image));
        cairo_rectangle(cr.get(), dc->clip.left, dc->clip.top, dc->clip.Width(), dc->clip.Height());
        cairo_clip(cr.get());
        // Painting coordinates start at the window's outer corner, so image pixel 0,0 lands
        // border_ pixels right and down of the origin.
        cairo_set_source_surface(cr.get(), surface_.Image(), dc->origin.x + border_, dc->origin.y + border_);
        cairo_paint(cr.get());
      } else {
        // A picture nothing drew on is its one colour, filled without making an image for it.
        cairo_surface_flush(dc->image);
        // With a border of 2 and a 100 x 50 image this fills from 2,2 up to, not including,
        // 102,52.
        FillPixels(*dc, border_, border_, border_ + surface_.ImageWidth(), border_ + surface_.ImageHeight(),
                   surface_.BlankColor());
        cairo_surface_mark_dirty(dc->image);
      }
      // A sunken edge is two pixels wide, so it is drawn only where the border has room for it.
      if (border_ >= 2) {
        RECT edge{0, 0, outer.Width(), outer.Height()};
        DrawEdge(static_cast<HDC>(wParam), &edge, EDGE_SUNKEN, BF_RECT);
      }
      return 0;
    }
    case WM_MOUSEMOVE:
      if (onMouseMove) {
        onMouseMove(HeldButtons(wParam), ShiftOfMouse(wParam),
                    FromPixels(GET_X_LPARAM(lParam), surface_.GetScaleMode(), GetScreen().TwipsPerPixelX()),
                    FromPixels(GET_Y_LPARAM(lParam), surface_.GetScaleMode(), GetScreen().TwipsPerPixelY()));
      }
      return 0;
    case WM_MOUSEWHEEL:
      // The low word of wParam holds the key flags and the high word the turn, hence the mask for
      // the shift state.
      if (onMouseWheel && onMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam), ShiftOfMouse(wParam & 0xFFFF))) return 0;
      return Control::WndProc(msg, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK: MouseButton(msg, wParam, lParam); return 0;
    case WM_CAPTURECHANGED:
      // The pointer was taken by another window (a list or pop-up opened on the press): no click follows.
      clicks_.CaptureChanged(hWnd(), static_cast<HWND>(lParam));
      return 0;
    case WM_KEYDOWN: {
      int16_t key = static_cast<int16_t>(wParam);
      if (onKeyDown) onKeyDown(key, ShiftOfKey(lParam));
      return 0;
    }
    case WM_CHAR: {
      // The handler changes this local through its reference. If it turns 97 into 65, then 65 is
      // both remembered and returned; the return reads the local, so it works even when the box is
      // gone.
      int16_t ascii = static_cast<int16_t>(wParam);
      const Liveness::Witness alive = Watch();
      if (onKeyPress) onKeyPress(ascii);
      // The handler may have destroyed this picture box (and the control around it) meanwhile.
      if (alive) lastKeyAscii_ = ascii;
      return ascii;
    }
    // Without a handler the answer is 0, which leaves Return and Escape to the form's buttons.
    case WM_GETDLGCODE: return onWantsKey && onWantsKey(static_cast<int16_t>(wParam)) ? DLGC_WANTALLKEYS : 0;
    case WM_SETFOCUS:
      if (onGotFocus) onGotFocus();
      return 0;
    case WM_KILLFOCUS:
      if (onLostFocus) onLostFocus();
      return 0;
    case WM_UPDATEUISTATE:
      if (onKeyboardCuesShown) onKeyboardCuesShown();
      return 0;
    default: return Control::WndProc(msg, wParam, lParam);
  }
}

// The cast gives null for other kinds of control, which are passed over, but their children are
// still searched.
void PackPictures(HWND window) {
  if (auto* box = dynamic_cast<PictureBox*>(ControlFromWindow(window))) box->Surface().Pack();
  for (HWND child : GetChildren(window)) PackPictures(child);
}

}  // namespace qm::platform
