// The objects the library hands to hosts: reference counts, and the module's count of live objects and locks.
#pragma once
#include <atomic>
#include <cstdint>

#include "include/qm/Unknown.h"

namespace qm::control {

// Live objects of the library and locks held by LockServer; the library may be unloaded when both are 0.
int32_t LiveObjects();
void LockServer(bool lock);
bool CanUnloadNow();

// The reference count of an object handed to a host. It starts at 1 (the reference handed out), and the
// object counts as live from construction to destruction. Derived classes forward AddRef and Release here.
class ComObject {
 public:
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

 protected:
  ComObject();
  virtual ~ComObject();

  uint32_t AddRefObject() { return ++refs_; }
  uint32_t ReleaseObject();
  // The last reference went: the object is deleted, unless a derived class must wait for a safer moment.
  virtual void LastReleased() { delete this; }

 private:
  std::atomic<uint32_t> refs_{1};
};

// Hands out `self` as the interface asked for, with a reference of its own.
template <class Interface>
api::HRESULT HandOut(Interface* self, void** object) {
  self->AddRef();
  *object = self;
  return api::S_OK;
}

}  // namespace qm::control
