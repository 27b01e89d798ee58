// What the C++ windows share with the hosts that show them: whether a host lives, and how many windows are open.
#pragma once

#pragma GCC visibility push(default)
namespace qm::window {

// A host (the on-screen one or a toolkit adapter) starts and stops; windows are made only while one lives.
void HostStarted();
void HostStopped();
bool HostLives();
// The windows shown and not yet closed; a host's loop ends when none is left.
void WindowOpened();
void WindowClosed();
int OpenWindows();

}  // namespace qm::window
#pragma GCC visibility pop
