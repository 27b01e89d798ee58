// Environment variables set for a span of code and given back their own values (or their absence) after it.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qm::platform {

class ScopedEnvironment {
 public:
  ScopedEnvironment() = default;
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
  // Gives every variable set through Set its value from before, or unsets it where it had none.
  ~ScopedEnvironment();
  void Set(const char* name, const char* value);

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace qm::platform
