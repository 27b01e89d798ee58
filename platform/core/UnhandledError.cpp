// The handler for errors that escape controls during input and pump delivery.
#include "platform/core/UnhandledError.h"

#include <utility>

namespace qm::platform {

namespace {
UnhandledErrorHandler& Handler() {
  thread_local UnhandledErrorHandler handler;
  return handler;
}
}  // namespace

ScopedUnhandledErrorHandler::ScopedUnhandledErrorHandler(UnhandledErrorHandler handler)
    : previous_(std::exchange(Handler(), std::move(handler))) {}

ScopedUnhandledErrorHandler::~ScopedUnhandledErrorHandler() { Handler() = std::move(previous_); }

void ReportUnhandledError(std::exception_ptr error) {
  if (!Handler()) std::rethrow_exception(error);
  Handler()(error);
}

}  // namespace qm::platform
