// Answering the bridge's method calls without a bus, over the bridge's own state.
#include "platform/access/AtspiCalls.h"

#include <functional>
#include <optional>

#include "platform/access/detail/BridgeImpl.h"
#include "platform/access/detail/DbusLibrary.h"
#include "platform/access/detail/Signatures.h"
#include "platform/access/detail/Tree.h"
#include "platform/core/Error.h"
#include "platform/core/Window.h"

namespace qm::platform {

// If the bus library cannot be loaded, impl_ stays null: Answer then returns nullptr and
// RunRequested does nothing.
AtspiCalls::AtspiCalls(const std::string& appName) {
  if (!detail::LoadDbusLibrary(AtspiOptions{}.library)) return;
  impl_ = std::make_unique<AtspiBridge::Impl>();
  // No bus assigns a name here, so a fixed one in the form of a unique bus name takes its place.
  impl_->unique = ":1.1";
  impl_->appName = appName;
}

AtspiCalls::~AtspiCalls() = default;

DBusMessage* AtspiCalls::Answer(DBusMessage* call) { return impl_ ? impl_->Answer(call) : nullptr; }

void AtspiCalls::RunRequested() {
  if (!impl_) return;
  std::vector<std::function<void()>> work;
  // Taken out first, so that a step deferring more work does not change the vector being walked;
  // the new work waits for the next call.
  work.swap(impl_->deferred);
  for (auto& step : work) {
    // An Error ends only its own step; any other exception leaves the method and drops the steps
    // after it.
    try {
      step();
    } catch (const Error&) {
    }
  }
  // Without a bus nothing is told: what changed is forgotten rather than kept for a flush.
  impl_->dirty.clear();
  impl_->created.clear();
}

std::vector<std::string> AtspiCalls::ObjectPaths(int32_t maxParts) {
  std::vector<std::string> paths{detail::RootPath};
  std::vector<HWND> windows = GetTopLevelWindows();
  // The vector grows during the walk, hence the index and not an iterator; children land behind
  // their parents, level by level.
  for (size_t i = 0; i < windows.size(); ++i)
    for (HWND child : GetChildren(windows[i])) windows.push_back(child);
  for (HWND hwnd : windows) {
    paths.push_back(detail::PathOf(detail::Ref{hwnd, -1}));
    // Part -1 is the window itself. With firstCell 2, 6 rows and 7 columns, the parts run 0..43; a
    // maxParts of 10 cuts them to 0..9, for each window separately.
    if (std::optional<AccessibleTable> table = detail::TableOf(detail::Ref{hwnd, -1}))
      for (int32_t part = 0; part < table->firstCell + table->rows * table->columns && part < maxParts; ++part)
        paths.push_back(detail::PathOf(detail::Ref{hwnd, part}));
  }
  return paths;
}

bool AtspiCalls::IsOurs(const std::string& path) { return detail::RefOfPath(path).has_value(); }

bool AtspiCalls::IsAlive(const std::string& path) {
  const std::optional<detail::Ref> ref = detail::RefOfPath(path);
  return ref && detail::IsAlive(*ref);
}

bool AtspiCalls::ArgumentsFit(const char* iface, const char* member, const char* signature) {
  return detail::ArgumentsFit(iface, member, signature);
}

}  // namespace qm::platform
