// Connections other than the window system's that the event loop also waits on (the accessibility bus).
#pragma once
#include <vector>

#include "platform/core/RuntimeExport.h"

namespace qm::platform {

class LoopSource {
 public:
  virtual ~LoopSource() = default;
  // The descriptor to wait on for reading, or -1 while there is none.
  virtual int Fd() const = 0;
  // Handles what arrived and sends what is due; never blocks. Called once per turn of the loop, ready or not.
  virtual void Dispatch() = 0;
};

// The sources of this thread's loop. A source removes itself before it goes away.
QM_RUNTIME void AddLoopSource(LoopSource* source);
QM_RUNTIME void RemoveLoopSource(LoopSource* source);
// The descriptors of the sources that have one, for a loop that waits on them beside its own connection.
QM_RUNTIME std::vector<int> LoopSourceFds();
// Dispatches every source once.
QM_RUNTIME void DispatchLoopSources();
// Waits up to `timeoutMs` for any source's descriptor (a plain pause while there is none), then dispatches every
// source once.
QM_RUNTIME void WaitForLoopSources(int timeoutMs);

}  // namespace qm::platform
