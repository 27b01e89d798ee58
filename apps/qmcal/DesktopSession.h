// What qmcal's window commands (pick, design) share around their windows: the display opened, a screen reader
// bridge once the first frame shows, and errors escaping the controls reported while the loop runs.
#pragma once
#include <memory>

#include "apps/qmcal/Report.h"
#include "platform/backend/desktop/DesktopBackend.h"

namespace qm::platform {
class AtspiBridge;
class ScopedUnhandledErrorHandler;
}  // namespace qm::platform

namespace qm::qmcal {

class DesktopSession {
 public:
  // Opens the display. Without one, reports why on one line, then `noDisplayHelp` as it is, and returns nullptr.
  static std::unique_ptr<DesktopSession> Open(const platform::DesktopOptions& options, const Reporter& report,
                                              const char* noDisplayHelp);
  ~DesktopSession();
  DesktopSession(const DesktopSession&) = delete;
  DesktopSession& operator=(const DesktopSession&) = delete;

  platform::DesktopBackend& Backend() { return *backend_; }

 private:
  DesktopSession(std::unique_ptr<platform::DesktopBackend> backend, const Reporter& report);

  // Declared in the order they start; they end in reverse: the reporting first, the backend last.
  std::unique_ptr<platform::DesktopBackend> backend_;
  std::unique_ptr<platform::AtspiBridge> bridge_;
  std::unique_ptr<platform::ScopedUnhandledErrorHandler> reporting_;
};

}  // namespace qm::qmcal
