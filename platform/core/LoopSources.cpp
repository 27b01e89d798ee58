// The loop's further connections: waiting on their descriptors and dispatching them.
#include "platform/core/LoopSources.h"

#include <poll.h>

#include <algorithm>
#include <vector>

namespace qm::platform {

namespace {
std::vector<LoopSource*>& Sources() {
  thread_local std::vector<LoopSource*> sources;
  return sources;
}
}  // namespace

void AddLoopSource(LoopSource* source) {
  if (source && std::find(Sources().begin(), Sources().end(), source) == Sources().end()) Sources().push_back(source);
}

void RemoveLoopSource(LoopSource* source) { std::erase(Sources(), source); }

std::vector<int> LoopSourceFds() {
  std::vector<int> fds;
  for (LoopSource* source : Sources())
    if (int fd = source->Fd(); fd >= 0) fds.push_back(fd);
  return fds;
}

void DispatchLoopSources() {
  // A source may remove itself (or another) while dispatching: walk a copy and skip what left.
  const std::vector<LoopSource*> sources = Sources();
  for (LoopSource* source : sources)
    if (std::find(Sources().begin(), Sources().end(), source) != Sources().end()) source->Dispatch();
}

void WaitForLoopSources(int timeoutMs) {
  std::vector<pollfd> fds;
  for (LoopSource* source : Sources())
    if (int fd = source->Fd(); fd >= 0) fds.push_back(pollfd{fd, POLLIN, 0});
  // Interrupted or failed, the wait is only shorter: the loop's next turn looks again.
  poll(fds.empty() ? nullptr : fds.data(), static_cast<nfds_t>(fds.size()), std::max(0, timeoutMs));
  if (!fds.empty()) DispatchLoopSources();
}

}  // namespace qm::platform
