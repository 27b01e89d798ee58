// The event loop of the on-screen backends: the run time's messages, the backend's events, presents and waits.
#include "platform/backend/desktop/DesktopBackend.h"

#include "platform/core/LoopSources.h"
#include "platform/core/Window.h"

namespace qm::platform {

void DesktopBackend::RunPending() {
  PumpMessages();
  SyncNatives();
  DeliverEvents([] { return false; });
  DispatchLoopSources();
  SyncNatives();
}

void DesktopBackend::RunUntil(const std::function<bool()>& done) {
  while (true) {
    PumpMessages();
    if (done()) break;
    SyncNatives();
    const bool any = DeliverEvents(done);
    if (done()) break;
    if (!any) WaitForWork();
    DispatchLoopSources();
  }
  SyncNatives();
}

void DesktopBackend::RunModalLoop(HWND form, const std::function<bool()>& isClosed) {
  RunUntil([&] {
    if (QuitRequested() && !isClosed() && IsWindow(form)) SendMessageA(form, WM_CLOSE, 0, 0);
    return isClosed() || !IsWindow(form);
  });
}

}  // namespace qm::platform
