// What a save leaves behind: the names of temporary files in a folder, which must be none after every save.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/SafeReplace.h"

namespace qm::test {

inline std::vector<std::string> SaveTemporaries(const std::filesystem::path& folder) {
  std::vector<std::string> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.find(platform::SafeReplaceMarker) != std::string::npos) found.push_back(name);
  }
  return found;
}

}  // namespace qm::test
