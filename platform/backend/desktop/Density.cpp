// The screen's density for the on-screen backends, in the order the user's settings come.
#include "platform/backend/desktop/Density.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/backend/desktop/WindowRules.h"
#include "platform/core/Numbers.h"

namespace qm::platform {

namespace {

// A desktop's scale factor from the environment (GDK_SCALE, then QT_SCALE_FACTOR) in dots per inch, 0 for none.
int32_t EnvironmentDpi() {
  for (const char* name : {"GDK_SCALE", "QT_SCALE_FACTOR"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    char* end = nullptr;
    const double scale = std::strtod(value, &end);
    if (end != value && *end == '\0' && scale > 0 && scale <= 16) return RoundToInt32(96.0 * scale);
  }
  return 0;
}

}  // namespace

int32_t XftDpiOf(const char* resources) {
  if (!resources) return 0;
  const std::string text = resources;
  const std::string key = "Xft.dpi:";
  for (size_t line = 0; line < text.size();) {
    size_t end = text.find('\n', line);
    if (end == std::string::npos) end = text.size();
    if (text.compare(line, key.size(), key) == 0) {
      const std::string value = text.substr(line + key.size(), end - line - key.size());
      char* stop = nullptr;
      const double dpi = std::strtod(value.c_str(), &stop);
      if (stop != value.c_str() && dpi >= 24 && dpi <= 960) return RoundToInt32(dpi);
    }
    line = end + 1;
  }
  return 0;
}

int32_t ChooseDpi(int32_t option, int32_t resource, float reported) {
  if (option > 0) return option;
  if (resource > 0) return resource;
  if (int32_t environment = EnvironmentDpi(); environment > 0) return environment;
  // A server that reports a screen a few millimetres wide (2540 or 25400 dots per inch) would make windows larger
  // than the screen: the display's own density counts up to twice the usual, as far as toolkits scale unasked.
  if (reported > 0) return std::min(SnappedDpi(reported), MostDisplayDpi);
  return 96;
}

}  // namespace qm::platform
