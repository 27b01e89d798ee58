// The count of live hosts and of open windows, on the loop's thread.
#include "control/window/WindowHosts.h"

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

}  // namespace qm::window
