// The embedding backend: the pump and the timers run in turns that the toolkit's loop calls.
#include "platform/backend/embedded/EmbeddedBackend.h"

#include <algorithm>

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

void EmbeddedBackend::RunModalLoop(HWND form, const std::function<bool()>& isClosed) {
  Turn();
  toolkit_.runNested([&] { return isClosed() || !IsWindow(form); });
}

}  // namespace qm::platform
