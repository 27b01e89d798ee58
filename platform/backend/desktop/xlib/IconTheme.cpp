// Icon themes read as the freedesktop rules describe them: index.theme's Inherits and Directories, each folder's
// Size, Type, MinSize, MaxSize and Threshold, and the distance of a folder's size from the size wanted.
#include "platform/backend/desktop/xlib/IconTheme.h"

#include "platform/core/SplitList.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <set>

namespace qm::platform {

namespace {

bool IsFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// One folder of a theme as its index.theme describes it.
struct ThemeFolder {
  std::string path;  // relative to the theme: "48x48/apps", "16x16/legacy"
  int32_t size = 0, minSize = 0, maxSize = 0, threshold = 2;
  enum class Type { Fixed, Scalable, Threshold } type = Type::Threshold;
};

struct Theme {
  std::vector<std::string> inherits;
  std::vector<ThemeFolder> folders;
  bool indexed = false;
};

int32_t Number(const std::string& text, int32_t fallback) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  return end != text.c_str() && value >= 0 && value < 100000 ? static_cast<int32_t>(value) : fallback;
}

// The groups of an index.theme file: [Group] then Key=Value lines.
std::map<std::string, std::map<std::string, std::string>> ReadIndex(const std::string& file) {
  std::map<std::string, std::map<std::string, std::string>> groups;
  std::ifstream in(file);
  std::string line, group;
  // A theme index is a few kilobytes; a line past this many is not one, and is read no further.
  for (int lines = 0; lines < 20000 && std::getline(in, line); ++lines) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[' && line.back() == ']') {
      group = line.substr(1, line.size() - 2);
      continue;
    }
    const size_t eq = line.find('=');
    if (eq != std::string::npos) groups[group][line.substr(0, eq)] = line.substr(eq + 1);
  }
  return groups;
}

Theme ReadTheme(const std::string& name, const std::vector<std::string>& bases) {
  Theme theme;
  for (const std::string& base : bases) {
    const std::string index = base + "/" + name + "/index.theme";
    if (!IsFile(index)) continue;
    auto groups = ReadIndex(index);
    const auto& main = groups["Icon Theme"];
    auto value = [&](const std::string& key) {
      auto it = main.find(key);
      return it == main.end() ? std::string() : it->second;
    };
    theme.inherits = SplitList(value("Inherits"), ',');
    for (const std::string& path : SplitList(value("Directories"), ',')) {
      const auto& g = groups[path];
      auto field = [&](const char* key) {
        auto it = g.find(key);
        return it == g.end() ? std::string() : it->second;
      };
      ThemeFolder folder;
      folder.path = path;
      folder.size = Number(field("Size"), 0);
      folder.minSize = Number(field("MinSize"), folder.size);
      folder.maxSize = Number(field("MaxSize"), folder.size);
      folder.threshold = Number(field("Threshold"), 2);
      const std::string type = field("Type");
      folder.type = type == "Fixed"      ? ThemeFolder::Type::Fixed
                    : type == "Scalable" ? ThemeFolder::Type::Scalable
                                         : ThemeFolder::Type::Threshold;
      theme.folders.push_back(folder);
    }
    theme.indexed = true;
    return theme;
  }
  return theme;
}

// How far a folder's icons are from the size wanted, as the rules measure it.
int32_t Distance(const ThemeFolder& f, int32_t size) {
  switch (f.type) {
    case ThemeFolder::Type::Fixed: return std::abs(f.size - size);
    case ThemeFolder::Type::Scalable:
      if (size < f.minSize) return f.minSize - size;
      return size > f.maxSize ? size - f.maxSize : 0;
    case ThemeFolder::Type::Threshold:
      if (size < f.size - f.threshold) return f.size - f.threshold - size;
      return size > f.size + f.threshold ? size - f.size - f.threshold : 0;
  }
  return 0;
}

// The icon in one theme: the nearest size among the folders its index lists, in any base folder.
std::string FindInTheme(const std::string& name, const std::string& themeName, const Theme& theme,
                        const IconSearch& search) {
  std::string best;
  int32_t bestDistance = std::numeric_limits<int32_t>::max();
  for (const ThemeFolder& folder : theme.folders)
    for (const std::string& base : search.baseFolders) {
      const std::string path = base + "/" + themeName + "/" + folder.path + "/" + name + ".png";
      const int32_t distance = Distance(folder, search.size);
      if (distance < bestDistance && IsFile(path)) best = path, bestDistance = distance;
    }
  return best;
}

// A theme folder without an index: its usual size and context folders, the sizes nearest a title bar's first.
std::string FindUnindexed(const std::string& name, const std::string& themeName, const IconSearch& search) {
  constexpr std::array sizes{"48x48", "64x64", "32x32", "96x96", "128x128", "256x256", "24x24", "16x16"};
  constexpr std::array kinds{"apps", "mimetypes", "places", "devices", "status", "actions", "categories", "legacy"};
  for (const std::string& base : search.baseFolders)
    for (const char* size : sizes)
      for (const char* kind : kinds) {
        const std::string path = base + "/" + themeName + "/" + size + "/" + kind + "/" + name + ".png";
        if (IsFile(path)) return path;
      }
  return {};
}

}  // namespace

IconSearch EnvironmentIconSearch(const std::string& theme) {
  IconSearch search;
  search.theme = theme;
  const char* home = std::getenv("HOME");
  if (home && *home == '/') search.baseFolders.push_back(std::string(home) + "/.icons");
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && *dataHome == '/') search.baseFolders.push_back(std::string(dataHome) + "/icons");
  else if (home && *home == '/') search.baseFolders.push_back(std::string(home) + "/.local/share/icons");
  const char* dataDirs = std::getenv("XDG_DATA_DIRS");
  for (const std::string& dir : SplitList(dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share", ':')) {
    if (dir[0] != '/') continue;  // a relative folder would depend on where the program was started
    search.baseFolders.push_back(dir + "/icons");
    search.pixmapFolders.push_back(dir + "/pixmaps");
  }
  return search;
}

std::string FindThemeIcon(const std::string& name, const IconSearch& search) {
  if (name.empty() || name.find('/') != std::string::npos) return {};
  // The chain: the user's theme (Adwaita, the desktops' default, when none is set), what it inherits breadth
  // first, hicolor last; each theme once, and a bounded number of them whatever the indexes say.
  std::vector<std::string> chain{search.theme.empty() ? "Adwaita" : search.theme};
  std::set<std::string> seen{chain[0]};
  for (size_t i = 0; i < chain.size() && i < 32; ++i) {
    const Theme theme = ReadTheme(chain[i], search.baseFolders);
    const std::string found = theme.indexed ? FindInTheme(name, chain[i], theme, search)
                                            : FindUnindexed(name, chain[i], search);
    if (!found.empty()) return found;
    for (const std::string& parent : theme.inherits)
      if (seen.insert(parent).second) chain.push_back(parent);
    if (i + 1 == chain.size() && seen.insert("hicolor").second) chain.push_back("hicolor");
  }
  for (const std::string& folder : search.pixmapFolders)
    if (IsFile(folder + "/" + name + ".png")) return folder + "/" + name + ".png";
  return {};
}

}  // namespace qm::platform
