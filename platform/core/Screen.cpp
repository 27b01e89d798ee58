// The screen in force and the backend in force.
#include "platform/core/Backend.h"
#include "platform/core/Screen.h"

namespace qm::platform {
namespace {
ScreenMetrics screen;
Backend* backend = nullptr;
}  // namespace

const ScreenMetrics& GetScreen() { return screen; }
void SetScreen(const ScreenMetrics& metrics) { screen = metrics; }
Backend* GetBackend() { return backend; }
void SetBackend(Backend* b) { backend = b; }

}  // namespace qm::platform
