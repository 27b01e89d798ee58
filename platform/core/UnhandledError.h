// Errors that escape a control while the run time delivers input or timers, and where they go.
#pragma once
#include <exception>
#include <functional>

#include "platform/core/RuntimeExport.h"

namespace qm::platform {

// Receives an error that escaped a window procedure during input or pump delivery. Without a handler the
// error goes on to the caller of the input call or the pump (tests see it there); programs with a real
// message loop install one that reports it and keeps the loop running.
using UnhandledErrorHandler = std::function<void(std::exception_ptr error)>;
// Called from inside a catch block of the run time's entry points.
QM_RUNTIME void ReportUnhandledError(std::exception_ptr error);

// A handler installed for the lifetime of this object; the one before it comes back however the scope ends,
// so that no handler outlives what it captures.
class ScopedUnhandledErrorHandler {
 public:
  QM_RUNTIME explicit ScopedUnhandledErrorHandler(UnhandledErrorHandler handler);
  QM_RUNTIME ~ScopedUnhandledErrorHandler();
  ScopedUnhandledErrorHandler(const ScopedUnhandledErrorHandler&) = delete;
  ScopedUnhandledErrorHandler& operator=(const ScopedUnhandledErrorHandler&) = delete;

 private:
  UnhandledErrorHandler previous_;
};

}  // namespace qm::platform
