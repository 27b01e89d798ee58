// The count of live hosts and of open windows, on the loop's thread, and each window's form for the hosts.
#include "control/window/WindowHosts.h"

#include "control/window/WindowImpl.h"

namespace qm::window {

namespace {
int hosts = 0;
int open = 0;
}  // namespace

void HostStarted() { ++hosts; }
void HostStopped() { --hosts; }
bool HostLives() { return hosts > 0; }
void WindowOpened() { ++open; }
void WindowClosed() { --open; }
int OpenWindows() { return open; }
uint32_t FormWindowOf(Window& window) { return window.Internals().host->GetForm().hWnd(); }
platform::FormHost& FormHostOf(Window& window) { return *window.Internals().host; }

}  // namespace qm::window
