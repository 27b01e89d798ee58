// Opening the display for a window command, joining the accessibility bus after the first frame, and reporting
// the errors that escape the controls.
#include "apps/qmcal/DesktopSession.h"

#include <ostream>

#include "apps/qmcal/Desktop.h"
#include "platform/access/AtspiBridge.h"
#include "platform/core/Error.h"
#include "platform/core/UnhandledError.h"

namespace qm::qmcal {

std::unique_ptr<DesktopSession> DesktopSession::Open(const platform::DesktopOptions& options, const Reporter& report,
                                                     const char* noDisplayHelp) {
  std::unique_ptr<platform::DesktopBackend> backend;
  try {
    backend = OpenDesktop(options);
  } catch (const Error& e) {
    report.Line(e.what());
    report.Stream() << noDisplayHelp;
    return nullptr;
  }
  return std::unique_ptr<DesktopSession>(new DesktopSession(std::move(backend), report));
}

DesktopSession::DesktopSession(std::unique_ptr<platform::DesktopBackend> backend, const Reporter& report)
    : backend_(std::move(backend)) {
  // Screen readers find the windows when the desktop runs an accessibility bus; without one nothing changes. The
  // bridge joins the bus once the first frame shows, and announces the windows there are then.
  backend_->AfterFirstFrame([this] { bridge_ = platform::AtspiBridge::Start({"qmcal", ""}); });
  // An error escaping a control while the loop delivers input is reported and the loop goes on.
  reporting_ = std::make_unique<platform::ScopedUnhandledErrorHandler>([report](std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const Error& e) {
      report.Line("error " + std::to_string(e.Number()) + ": " + e.what());
    }
  });
}

DesktopSession::~DesktopSession() = default;

}  // namespace qm::qmcal
