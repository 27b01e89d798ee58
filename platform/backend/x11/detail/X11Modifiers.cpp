// The server's modifier bits of an event as the run time's shift state.
#include <cstdint>

#include "platform/core/Messages.h"

namespace qm::platform {
namespace {
// Taken before Xlib's macro of the same name hides the run time's.
constexpr int16_t RunTimeShift = ShiftMask;
}  // namespace
}  // namespace qm::platform

#include <X11/X.h>

namespace qm::platform {

int16_t ShiftStateOf(unsigned int state) {
  int16_t shift = 0;
  if (state & ShiftMask) shift |= RunTimeShift;
  if (state & ControlMask) shift |= CtrlMask;
  if (state & Mod1Mask) shift |= AltMask;
  return shift;
}

}  // namespace qm::platform
