// Setting environment variables for a span of code and putting them back after it, newest first.
#include "platform/backend/desktop/ScopedEnvironment.h"

#include <cstdlib>

namespace qm::platform {

void ScopedEnvironment::Set(const char* name, const char* value) {
  const char* before = std::getenv(name);
  saved_.emplace_back(name, before ? std::optional<std::string>(before) : std::nullopt);
  setenv(name, value, 1);
}

ScopedEnvironment::~ScopedEnvironment() {
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
    if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1);
    else unsetenv(it->first.c_str());
  }
}

}  // namespace qm::platform
