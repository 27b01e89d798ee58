// Splitting a list such as "a:b" (a search path) or "Liberation Sans,DejaVu Sans" (a family list) into its items.
#pragma once
#include <string>
#include <vector>

namespace qm::platform {

// The items of list between separators, first to last, empty ones left out.
inline std::vector<std::string> SplitList(const std::string& list, char separator) {
  std::vector<std::string> items;
  for (size_t start = 0; start <= list.size();) {
    size_t end = list.find(separator, start);
    if (end == std::string::npos) end = list.size();
    if (end > start) items.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return items;
}

}  // namespace qm::platform
