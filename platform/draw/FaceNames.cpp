// Metric-compatible faces for the classic face names.
#include "platform/draw/FaceNames.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace qm::platform {
namespace {

struct Substitute {
  std::string_view face;      // lower case
  std::string_view family;    // the installed face of the same widths
  std::string_view fallback;  // the DejaVu family of the same kind
};

// Liberation Sans, Serif and Mono have the advance widths of the classic sans-serif, serif and typewriter faces,
// so that text laid out for those fits as it was laid out.
constexpr std::array Substitutes{
    Substitute{"ms sans serif", "Liberation Sans", "DejaVu Sans"},
    Substitute{"microsoft sans serif", "Liberation Sans", "DejaVu Sans"},
    Substitute{"ms shell dlg", "Liberation Sans", "DejaVu Sans"},
    Substitute{"ms shell dlg 2", "Liberation Sans", "DejaVu Sans"},
    Substitute{"arial", "Liberation Sans", "DejaVu Sans"},
    Substitute{"helvetica", "Liberation Sans", "DejaVu Sans"},
    Substitute{"ms serif", "Liberation Serif", "DejaVu Serif"},
    Substitute{"times new roman", "Liberation Serif", "DejaVu Serif"},
    Substitute{"times", "Liberation Serif", "DejaVu Serif"},
    Substitute{"courier new", "Liberation Mono", "DejaVu Sans Mono"},
    Substitute{"courier", "Liberation Mono", "DejaVu Sans Mono"},
};

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// A face name as one entry of a family list: the list's separator and anything that is no part of a name dropped.
std::string Sanitised(std::string_view face) {
  std::string out;
  for (char c : face)
    if (c != ',' && static_cast<unsigned char>(c) >= 0x20) out += c;
  return out;
}

}  // namespace

std::string FamilyListFor(const std::string& face) {
  const std::string lower = Lower(face);
  for (const Substitute& s : Substitutes)
    if (lower == s.face) return std::string(s.family) + "," + std::string(s.fallback);
  const std::string name = Sanitised(face);
  const bool serif = lower.find("serif") != std::string::npos && lower.find("sans") == std::string::npos;
  const bool mono = lower.find("mono") != std::string::npos || lower.find("courier") != std::string::npos;
  const char* fallback = mono ? "DejaVu Sans Mono" : serif ? "DejaVu Serif" : "DejaVu Sans";
  if (name.empty()) return fallback;
  return name + "," + fallback;
}

}  // namespace qm::platform
