// What the C++ windows share with the hosts that show them: whether a host lives, how many windows are open, and
// the run time's window of each.
#pragma once
#include <cstdint>

#include "platform/core/RuntimeExport.h"

namespace qm {
class Window;
namespace platform {
class FormHost;
}  // namespace platform
}  // namespace qm

namespace qm::window {

// A host (the on-screen one or a toolkit adapter) starts and stops; windows are made only while one lives.
QM_RUNTIME void HostStarted();
QM_RUNTIME void HostStopped();
QM_RUNTIME bool HostLives();
// The windows shown and not yet closed; a host's loop ends when none is left.
void WindowOpened();
void WindowClosed();
QM_RUNTIME int OpenWindows();
// The run time's form window (its handle) that shows `window`, for a host that embeds it in a widget of its own.
QM_RUNTIME uint32_t FormWindowOf(Window& window);
// The form host of `window`: its controls, for a host that lays them out in a widget of its own.
QM_RUNTIME platform::FormHost& FormHostOf(Window& window);

}  // namespace qm::window
