// Basic window-layer types: 32-bit handles, message parameters, rectangles and points in pixels.
#pragma once
#include <cstdint>

namespace qm::platform {

using HWND = uint32_t;  // window handle; 0 = none (or the desktop where a parent is asked for)
using HDC = uint32_t;   // device-context handle; 0 = none
using UINT = uint32_t;
using WPARAM = int32_t;
using LPARAM = int32_t;
using LRESULT = int32_t;
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

// A pixel coordinate worked out in 64 bits, held to the 32-bit range (coordinates near +-2^31 saturate).
inline int32_t SaturateToInt32(int64_t v) {
  return v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : static_cast<int32_t>(v);
}

// Pixels; right and bottom lie outside (a point is inside when left <= x < right and top <= y < bottom).
struct RECT {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  int32_t Width() const { return SaturateToInt32(int64_t{right} - left); }
  int32_t Height() const { return SaturateToInt32(int64_t{bottom} - top); }
  bool operator==(const RECT&) const = default;
};

struct POINT {
  int32_t x = 0, y = 0;
  bool operator==(const POINT&) const = default;
};

// Low and high 16-bit halves of an lParam, signed as mouse coordinates are.
inline LPARAM MAKELPARAM(int32_t lo, int32_t hi) {
  return static_cast<LPARAM>((static_cast<uint32_t>(static_cast<uint16_t>(lo))) |
                             (static_cast<uint32_t>(static_cast<uint16_t>(hi)) << 16));
}
inline int16_t GET_X_LPARAM(LPARAM l) { return static_cast<int16_t>(static_cast<uint32_t>(l) & 0xFFFF); }
inline int16_t GET_Y_LPARAM(LPARAM l) { return static_cast<int16_t>((static_cast<uint32_t>(l) >> 16) & 0xFFFF); }
// The wheel's turn in a WM_MOUSEWHEEL: multiples of WHEEL_DELTA, positive away from the user.
constexpr int16_t WHEEL_DELTA = 120;
inline int16_t GET_WHEEL_DELTA_WPARAM(WPARAM w) {
  return static_cast<int16_t>((static_cast<uint64_t>(w) >> 16) & 0xFFFF);
}

}  // namespace qm::platform
