// Reading the desktop's button order from its settings manager or the names of the desktops in use.
#include "apps/qmcal/ButtonOrder.h"

#include <array>

namespace qm::qmcal {

bool DesktopPutsOkFirst(std::string_view currentDesktops) {
  constexpr std::array<std::string_view, 3> OkFirst = {"KDE", "LXQt", "Trinity"};
  // The first desktop of the list that is named decides: it is the one the user runs.
  for (size_t start = 0; start <= currentDesktops.size();) {
    size_t end = currentDesktops.find(':', start);
    if (end == std::string_view::npos) end = currentDesktops.size();
    const std::string_view desktop = currentDesktops.substr(start, end - start);
    if (!desktop.empty()) {
      for (std::string_view name : OkFirst)
        if (desktop == name) return true;
      return false;
    }
    start = end + 1;
  }
  return false;
}

bool PutsOkFirst(std::string_view currentDesktops, std::optional<int32_t> alternativeButtonOrder) {
  if (alternativeButtonOrder) return *alternativeButtonOrder != 0;
  return DesktopPutsOkFirst(currentDesktops);
}

}  // namespace qm::qmcal
