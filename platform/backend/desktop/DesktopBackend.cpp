// The event loop of the on-screen backends: the run time's messages, the driver's events, presents and waits.
#include "platform/backend/desktop/DesktopBackend.h"

#include <cstdlib>

#include "platform/backend/desktop/NativeWindows.h"
#include "platform/core/Clock.h"
#include "platform/core/LoopSources.h"
#include "platform/core/Window.h"
#include "platform/draw/ColorScheme.h"

namespace qm::platform {

DesktopBackend::DesktopBackend(std::unique_ptr<DesktopDriver> driver, const DesktopOptions& options)
    : driver_(std::move(driver)), natives_(std::make_unique<NativeWindows>(*driver_)) {
  driver_->natives = natives_.get();
  driver_->Open(options);
  ResetWindowLayer();
  SetScreen(driver_->Metrics(options.dpi));
  // A high-contrast desktop paints every window in its scheme from the first frame on.
  SetColorScheme(DesktopColorScheme(std::getenv("GTK_THEME"), driver_->ThemeName()));
  SetClock(&RealClock());
  SetBackend(this);
}

DesktopBackend::~DesktopBackend() {
  ResetWindowLayer();
  driver_->Close();
  SetBackend(nullptr);
  SetClock(nullptr);
  SetScreen(ScreenMetrics{});
  SetColorScheme(ColorScheme::Classic);
}

bool DesktopBackend::QuitRequested() const { return driver_->QuitRequested(); }
bool DesktopBackend::ConnectionLost() const { return driver_->ConnectionLost(); }
int64_t DesktopBackend::Presents() const { return natives_->Presents(); }
std::optional<NativeView> DesktopBackend::NativeWindow(HWND topLevel) const {
  return natives_->Shows(topLevel) ? driver_->View(topLevel) : std::nullopt;
}
std::optional<uint32_t> DesktopBackend::NativePixel(HWND topLevel, int32_t x, int32_t y) const {
  const NativeState* native = natives_->Find(topLevel);
  if (!native || !native->shown || x < 0 || y < 0 || x >= native->rect.Width() || y >= native->rect.Height())
    return std::nullopt;
  return driver_->Pixel(topLevel, x, y);
}
void DesktopBackend::SyncNatives() { natives_->Sync(); }
void DesktopBackend::TopLevelChanged(HWND hwnd) { natives_->TopLevelChanged(hwnd); }
void DesktopBackend::TopLevelDestroyed(HWND hwnd) { natives_->TopLevelDestroyed(hwnd); }
void DesktopBackend::Invalidated(HWND topLevel) { natives_->Invalidated(topLevel); }
void DesktopBackend::WindowInvalidated(HWND topLevel, HWND hwnd) { natives_->WindowInvalidated(topLevel, hwnd); }
void DesktopBackend::AreaInvalidated(HWND topLevel, HWND, const RECT& area) {
  natives_->AreaInvalidated(topLevel, area);
}
void DesktopBackend::SetTopLevelHints(HWND hwnd, const TopLevelHints& hints) { natives_->SetHints(hwnd, hints); }
bool DesktopBackend::QueryCursorPos(POINT* screen) { return natives_->QueryCursorPos(screen); }

void DesktopBackend::CaptureChanged(HWND) {
  // While the run time holds the pointer for a window, every move and release reaches it, also outside our
  // windows; a capture window not yet shown is grabbed for once it is.
  natives_->SyncGrab();
}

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

bool DesktopBackend::DeliverEvents(const std::function<bool()>& done) {
  bool any = false;
  while (!done() && driver_->DeliverOne()) {
    any = true;
    PumpMessages();
  }
  natives_->CheckFocusLoss();
  natives_->CheckLostRelease();
  return any;
}

void DesktopBackend::WaitForWork() {
  // Work of the run time's own that is ready now: a posted message, a due timer, a window to place or present.
  const int64_t timeout = natives_->HasWork() ? 0 : MsUntilNextMessage();
  if (timeout != 0 && !QuitRequested()) driver_->Wait(timeout);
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
