// Message numbers, styles and flags of the window layer (the numbers are the Windows ones).
#pragma once
#include <cstdint>

#include "platform/core/Types.h"

namespace qm::platform {

constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETREDRAW = 0x000B;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_GETDLGCODE = 0x0087;  // wParam: the key; a window that wants it answers DLGC_WANTALLKEYS
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
constexpr UINT WM_UPDATEUISTATE = 0x0128;  // the keyboard cues of the window's top-level window are now shown
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_MOUSEMOVE = 0x0200;    // 512
constexpr UINT WM_LBUTTONDOWN = 0x0201;  // 513
constexpr UINT WM_LBUTTONUP = 0x0202;    // 514
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
constexpr UINT WM_MOUSEWHEEL = 0x020A;  // wParam: key state low, wheel delta high; lParam: the pointer on the screen
constexpr UINT WM_CAPTURECHANGED = 0x0215;
// By Windows convention, window classes number their private messages from here up.
constexpr UINT WM_USER = 0x0400;

// Combo-box messages.
constexpr UINT CB_SHOWDROPDOWN = 0x014F;
constexpr UINT CB_GETITEMHEIGHT = 0x0154;

// Mouse key-state flags in a mouse message's wParam.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
// These bits differ from ShiftMask and CtrlMask below, so the input code translates them one by
// one: Shift held with the left button gives 0x0004 | 0x0001 = 5.
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;

// Window styles.
constexpr uint32_t WS_POPUP = 0x80000000u;
constexpr uint32_t WS_CHILD = 0x40000000u;
constexpr uint32_t WS_VISIBLE = 0x10000000u;
constexpr uint32_t WS_DISABLED = 0x08000000u;
// Decides the z-order group of a window; SetWindowPos sets and clears it through the two special
// handles below.
constexpr int32_t WS_EX_TOPMOST = 0x00000008;
constexpr int32_t WS_EX_TOOLWINDOW = 0x00000080;

// Class styles.
constexpr uint32_t CS_DBLCLKS = 0x0008;

// GetWindowLongA / SetWindowLongA indices.
constexpr int GWL_WNDPROC = -4;
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWL_USERDATA = -21;

// SetWindowPos.
constexpr HWND HWND_TOP = 0;
constexpr HWND HWND_TOPMOST = 0xFFFFFFFFu;    // -1
constexpr HWND HWND_NOTOPMOST = 0xFFFFFFFEu;  // -2
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;

// ShowWindow.
constexpr int SW_HIDE = 0;
// ShowWindow treats this and SW_SHOW alike.
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;

// Key codes and shift-state bits (1 Shift, 2 Ctrl, 4 Alt).
constexpr int16_t VK_BACK = 8;
constexpr int16_t VK_TAB = 9;
constexpr int16_t VK_RETURN = 13;
constexpr int16_t VK_SHIFT = 16;
constexpr int16_t VK_CONTROL = 17;
constexpr int16_t VK_MENU = 18;
constexpr int16_t VK_ESCAPE = 27;
constexpr int16_t VK_SPACE = 32;
constexpr int16_t VK_PRIOR = 33;
constexpr int16_t VK_NEXT = 34;
constexpr int16_t VK_END = 35;
constexpr int16_t VK_HOME = 36;
constexpr int16_t VK_LEFT = 37;
constexpr int16_t VK_UP = 38;
constexpr int16_t VK_RIGHT = 39;
constexpr int16_t VK_DOWN = 40;
constexpr int16_t VK_F4 = 115;
// Bits of the shift state passed with keys, so Shift with Ctrl is 3; not to be mixed with the MK_
// flags.
constexpr int16_t ShiftMask = 1;
constexpr int16_t CtrlMask = 2;
constexpr int16_t AltMask = 4;

}  // namespace qm::platform
