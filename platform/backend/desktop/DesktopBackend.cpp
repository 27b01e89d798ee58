// The event loop of the on-screen backends: the run time's messages, the backend's events, presents and waits.
#include "platform/backend/desktop/DesktopBackend.h"

#include "platform/core/LoopSources.h"
#include "platform/core/Window.h"

namespace qm::platform {

void DesktopBackend::AfterFirstFrame(std::function<void()> work) {
  afterFirstFrame_.push_back(std::move(work));
  if (Presents() > 0) RunAfterFirstFrame();
}

void DesktopBackend::RunAfterFirstFrame() {
  if (afterFirstFrame_.empty() || Presents() == 0) return;
  std::vector<std::function<void()>> due;
  due.swap(afterFirstFrame_);
  for (const std::function<void()>& work : due) work();
}

void DesktopBackend::RunPending() {
  PumpMessages();
  SyncNatives();
  RunAfterFirstFrame();
  DeliverEvents([] { return false; });
  DispatchLoopSources();
  SyncNatives();
}

void DesktopBackend::RunUntil(const std::function<bool()>& done) {
  while (true) {
    PumpMessages();
    if (done()) break;
    SyncNatives();
    RunAfterFirstFrame();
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
