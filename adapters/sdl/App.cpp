// The on-screen host: the run time's windows shown by the SDL backend, and its loop until no window is open.
#include "include/qm/App.h"

#include <cerrno>
#include <cstdio>
#include <optional>
#include <stdexcept>

#include "control/window/WindowHosts.h"
#include "platform/access/AtspiBridge.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Error.h"
#include "platform/core/UnhandledError.h"

namespace qm {

struct App::Impl {
  std::unique_ptr<platform::DesktopBackend> backend;
  // The windows on the desktop's accessibility bus, when one runs.
  std::unique_ptr<platform::AtspiBridge> access;
  // Reports errors that escape a delivery; the handler before it comes back when the host ends, and also when
  // its constructor fails after installing it.
  std::optional<platform::ScopedUnhandledErrorHandler> reporting;
};

App::App(int32_t dpi) : impl_(std::make_unique<Impl>()) {
  if (window::HostLives()) throw std::runtime_error("qm::App: another host lives in this program");
  try {
    impl_->backend = platform::OpenSdlBackend(platform::DesktopOptions{dpi});
  } catch (const Error& e) {
    throw std::runtime_error(std::string("qm::App: ") + e.what());
  }
  impl_->reporting.emplace([](std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const Error& e) {
      std::fprintf(stderr, "qm::App: error %d: %s\n", static_cast<int>(e.Number()), e.what());
    } catch (const std::exception& e) {
      std::fprintf(stderr, "qm::App: %s\n", e.what());
    } catch (...) {
      std::fprintf(stderr, "qm::App: an unknown error\n");
    }
  });
  impl_->access = platform::AtspiBridge::Start(platform::AtspiOptions{program_invocation_short_name, {}});
  window::HostStarted();
}

App::~App() {
  window::HostStopped();
  impl_->reporting.reset();
  impl_->access.reset();
  impl_->backend.reset();
}

int App::Run() {
  platform::DesktopBackend& backend = *impl_->backend;
  backend.RunUntil([&backend] { return window::OpenWindows() == 0 || backend.QuitRequested(); });
  return 0;
}

}  // namespace qm
