// The embedding backend: the pump and the timers run in turns that the toolkit's loop calls.
#include "platform/backend/embedded/EmbeddedBackend.h"

#include <algorithm>

#include "platform/backend/desktop/KeptImage.h"
#include "platform/core/Clock.h"
#include "platform/core/Window.h"

namespace qm::platform {

EmbeddedBackend::EmbeddedBackend(EmbeddedToolkit toolkit, ScreenMetrics screen) : toolkit_(std::move(toolkit)) {
  SetScreen(screen);
  SetClock(&RealClock());
  SetBackend(this);
}

EmbeddedBackend::~EmbeddedBackend() {
  ResetWindowLayer();
  SetBackend(nullptr);
  SetClock(nullptr);
  SetScreen(ScreenMetrics{});
}

void EmbeddedBackend::Turn() {
  // Messages posted while the turn pumps are delivered by it; they need no second turn.
  turning_ = true;
  PumpMessages();
  turning_ = false;
  toolkit_.scheduleTurn(MsUntilNextMessage());
}

void EmbeddedBackend::Wake() {
  if (!turning_) toolkit_.wake();
}

void EmbeddedBackend::TopLevelDestroyed(HWND hwnd) {
  pictures_.erase(hwnd);
  toolkit_.topLevelDestroyed(hwnd);
}

void EmbeddedBackend::WindowInvalidated(HWND topLevel, HWND hwnd) {
  RECT top, own;
  if (!GetWindowRect(topLevel, &top)) return;
  RECT area{0, 0, top.Width(), top.Height()};
  if (hwnd != topLevel && GetWindowRect(hwnd, &own))
    area = RECT{own.left - top.left, own.top - top.top, own.right - top.left, own.bottom - top.top};
  auto kept = pictures_.find(topLevel);
  if (kept != pictures_.end()) {
    if (hwnd == topLevel) kept->second.dirty.AddAll();
    else kept->second.dirty.Add(area);
  }
  toolkit_.invalidated(topLevel, area);
}

cairo_surface_t* EmbeddedBackend::Picture(HWND topLevel) {
  RECT r;
  if (!GetWindowRect(topLevel, &r) || r.Width() <= 0 || r.Height() <= 0) return nullptr;
  Kept& kept = pictures_[topLevel];
  DirtyArea dirty = kept.dirty;
  kept.dirty = DirtyArea{};
  // A window first painted, or of a new size, is painted whole.
  if (!kept.image) dirty.AddAll();
  const PaintedArea painted = PaintKeptImage(topLevel, kept.image, r.Width(), r.Height(), dirty);
  // A paint handler may have destroyed the window, and its picture with it.
  auto still = pictures_.find(topLevel);
  if (still == pictures_.end() || still->second.image.get() != painted.image) return nullptr;
  return still->second.image.get();
}

void EmbeddedBackend::RunModalLoop(HWND form, const std::function<bool()>& isClosed) {
  Turn();
  toolkit_.runNested([&] { return isClosed() || !IsWindow(form); });
}

}  // namespace qm::platform
