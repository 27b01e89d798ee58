// The window layer: classes, handles, procedures, messages, geometry, capture and focus (Win32-shaped).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Messages.h"
#include "platform/core/RuntimeExport.h"
#include "platform/core/Types.h"

namespace qm::platform {

// Registers a window class by name (exact, case-sensitive); re-registering a name replaces it.
void RegisterClassA(const std::string& className, WNDPROC proc, uint32_t classStyle = 0);
bool IsClassRegistered(const std::string& className);

// Creates a window. Geometry in pixels: relative to the parent's client area, or to the screen when
// parent is 0. `object` is stored as the window's user data before WM_CREATE is sent. Returns 0 when
// the class is unknown or the parent is not a window.
HWND CreateWindowExA(int32_t exStyle, const std::string& className, const std::string& text, uint32_t style, int32_t x,
                     int32_t y, int32_t width, int32_t height, HWND parent, void* object = nullptr);

// Sends WM_DESTROY, destroys the children, then sends WM_NCDESTROY last; the handle is never reused.
bool DestroyWindow(HWND hwnd);
QM_RUNTIME bool IsWindow(HWND hwnd);
// True from the start of DestroyWindow until the handle is gone: such a window takes no new children, and
// state kept outside the layer for it (hooks) must not be made any more, since nothing would end it.
QM_RUNTIME bool IsWindowDestroying(HWND hwnd);

// Procedure, styles and user data. GWL_WNDPROC values are WNDPROCs cast to intptr_t.
QM_RUNTIME intptr_t GetWindowLongA(HWND hwnd, int index);
intptr_t SetWindowLongA(HWND hwnd, int index, intptr_t value);
void* GetWindowObject(HWND hwnd);

LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Calls the window's current procedure at once (re-entrant); 0 for a dead window.
QM_RUNTIME LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Queues a message; PumpMessages delivers it, unless the window is gone by then.
QM_RUNTIME bool PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Delivers every queued message (also those posted meanwhile) and due timers; returns how many.
QM_RUNTIME int PumpMessages();
// The default processing of a message for procedures that do not handle it.
LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Parent and children. SetParent(child, 0) makes it a top-level window on the desktop (screen coordinates).
HWND SetParent(HWND hwnd, HWND newParent);
QM_RUNTIME HWND GetParent(HWND hwnd);
QM_RUNTIME HWND GetTopLevel(HWND hwnd);
QM_RUNTIME std::vector<HWND> GetChildren(HWND hwnd);  // bottom of the z-order first
QM_RUNTIME std::vector<HWND> GetTopLevelWindows();    // bottom of the z-order first

int GetClassNameA(HWND hwnd, char* buffer, int maxCount);
QM_RUNTIME std::string GetClassName(HWND hwnd);
QM_RUNTIME std::string GetWindowTextA(HWND hwnd);
void SetWindowTextA(HWND hwnd, const std::string& text);

// Geometry in pixels.
QM_RUNTIME bool GetWindowRect(HWND hwnd, RECT* rect);  // screen coordinates
bool GetClientRect(HWND hwnd, RECT* rect);             // origin 0, 0
bool ClientToScreen(HWND hwnd, POINT* point);
bool ScreenToClient(HWND hwnd, POINT* point);
QM_RUNTIME bool MoveWindow(HWND hwnd, int32_t x, int32_t y, int32_t width, int32_t height);
bool SetWindowPos(HWND hwnd, HWND insertAfter, int32_t x, int32_t y, int32_t cx, int32_t cy, UINT flags);
// Width of the frame around the client area on every side, in pixels (0 = none).
void SetWindowBorder(HWND hwnd, int32_t pixels);
int32_t GetWindowBorder(HWND hwnd);
bool ShowWindow(HWND hwnd, int command);
QM_RUNTIME bool IsWindowVisible(HWND hwnd);  // the window and all its parents are shown
bool EnableWindow(HWND hwnd, bool enable);
QM_RUNTIME bool IsWindowEnabled(HWND hwnd);
bool BringWindowToTop(HWND hwnd);
QM_RUNTIME bool PtInRect(const RECT* rect, POINT point);
// The deepest shown window under a screen point, through the z-order; 0 over the bare desktop.
HWND WindowFromPoint(POINT point);

// Capture and focus.
HWND SetCapture(HWND hwnd);
QM_RUNTIME HWND GetCapture();
QM_RUNTIME bool ReleaseCapture();
QM_RUNTIME HWND SetFocus(HWND hwnd);
QM_RUNTIME HWND GetFocus();
// Keyboard cues: a window draws its focus mark only once a key has gone to a window of its top-level window
// (and from then on), so that a window only ever used with the mouse, and its pictures, show no mark.
bool KeyboardCuesShown(HWND hwnd);
// Marks hwnd's top-level window as used with the keyboard; the first time, the focus window hears
// WM_UPDATEUISTATE so that it can draw its mark.
void ShowKeyboardCues(HWND hwnd);

// Marks a window's picture as changed so that the backend presents it again.
void InvalidateRect(HWND hwnd);
// Marks a part of it as changed: `rect` in the window's client pixels, clipped to its client area. A backend
// that presents parts of a window presents only that part; an empty part presents nothing.
void InvalidateRect(HWND hwnd, const RECT& rect);

// The pointer in screen pixels and the mouse-button state as MK_ flags.
bool GetCursorPos(POINT* point);
QM_RUNTIME WPARAM GetMouseButtons();

// Timers: WM_TIMER with wParam = id reaches the window every `ms` milliseconds of the platform clock.
// An interval of 0 does not tick. Setting an existing id restarts it.
bool SetTimer(HWND hwnd, uint32_t id, uint32_t ms);
bool KillTimer(HWND hwnd, uint32_t id);
// Milliseconds of the platform clock until the pump has something to deliver: 0 when messages are posted or a
// timer is due, -1 when nothing is posted and no timer ticks (only input can bring work).
QM_RUNTIME int64_t MsUntilNextMessage();

// Discards every window, queued message and timer (tests and program exit).
QM_RUNTIME void ResetWindowLayer();

}  // namespace qm::platform

namespace qm::platform {
// Named values attached to a window (our controls keep their coordinate mode here); gone with the window.
bool SetPropA(HWND hwnd, const std::string& name, intptr_t value);
intptr_t GetPropA(HWND hwnd, const std::string& name);
}  // namespace qm::platform
