// The handler for errors that escape controls during input and pump delivery.
#include "platform/core/UnhandledError.h"

namespace qm::platform {

namespace {
UnhandledErrorHandler& Handler() {
  thread_local UnhandledErrorHandler handler;
  return handler;
}
}  // namespace

void SetUnhandledErrorHandler(UnhandledErrorHandler handler) { Handler() = std::move(handler); }

void ReportUnhandledError(std::exception_ptr error) {
  if (!Handler()) std::rethrow_exception(error);
  Handler()(error);
}

}  // namespace qm::platform
