// Reference counts of the objects handed to hosts, and the module's live objects and locks.
#include "control/ComObject.h"

namespace qm::control {

namespace {
std::atomic<int32_t> liveObjects{0};
std::atomic<int32_t> serverLocks{0};
}  // namespace

int32_t LiveObjects() { return liveObjects; }

void LockServer(bool lock) {
  if (lock) {
    ++serverLocks;
    return;
  }
  // An unlock without a lock leaves the count at 0.
  int32_t held = serverLocks;
  while (held > 0 && !serverLocks.compare_exchange_weak(held, held - 1)) {
  }
}

bool CanUnloadNow() { return liveObjects == 0 && serverLocks == 0; }

ComObject::ComObject() { ++liveObjects; }

ComObject::~ComObject() { --liveObjects; }

uint32_t ComObject::ReleaseObject() {
  uint32_t left = --refs_;
  if (left == 0) LastReleased();
  return left;
}

}  // namespace qm::control
