// Reading the layer table and checking one file's includes: own folder, allowed folders, private headers, system groups.
#include "LayerTable.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <stdexcept>

namespace qm::layers {

namespace {

// compare cuts the range to the length of s, so a string shorter than the prefix just compares
// unequal and needs no check of its own.
bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// Whether `path` is `folder` itself or lies under it.
bool Within(const std::string& path, const std::string& folder) {
  // The added slash keeps "core" from taking in a neighbour such as "corelib/File.h".
  return path == folder || StartsWith(path, folder + "/");
}

// Any run of blanks separates words, and empty text gives an empty list, as for a row like "core:"
// that allows nothing beyond its own folder.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// A "*" in the row answers yes to every entry. Check also passes "*" itself, to ask whether the
// row allows everything.
bool Allows(const LayerRow& row, const std::string& entry) {
  return std::find(row.allowed.begin(), row.allowed.end(), entry) != row.allowed.end() ||
         std::find(row.allowed.begin(), row.allowed.end(), "*") != row.allowed.end();
}

// The name inside #include "..." or <...>, and whether it was quoted; false for any other line.
bool IncludeOf(const std::string& line, std::string& name, bool& quoted) {
  // Blanks may stand before and after the #, as in "  #  include". Lines are judged one at a time,
  // so an include switched off by #if still counts, while one behind // does not. name is written
  // only when the result is true.
  size_t at = line.find_first_not_of(" \t");
  if (at == std::string::npos || line[at] != '#') return false;
  at = line.find_first_not_of(" \t", at + 1);
  if (at == std::string::npos || line.compare(at, 7, "include") != 0) return false;
  at = line.find_first_of("\"<", at + 7);
  if (at == std::string::npos) return false;
  quoted = line[at] == '"';
  size_t end = line.find(quoted ? '"' : '>', at + 1);
  if (end == std::string::npos) return false;
  name = line.substr(at + 1, end - at - 1);
  return true;
}

}  // namespace

std::string SystemGroupOf(const std::string& include) {
  struct Group {
    const char* prefix;
    const char* name;
  };
  // The first prefix that fits decides. Some libraries share a group: gdk counts as gtk and pango
  // as cairo, so a row names one group for both.
  static const Group groups[] = {{"X11/", "X11"}, {"SDL", "SDL"},     {"dbus/", "dbus"},   {"gtk/", "gtk"},
                                 {"gdk/", "gtk"}, {"cairo", "cairo"}, {"pango/", "cairo"}, {"Qt", "Qt"}};
  for (const Group& g : groups)
    if (StartsWith(include, g.prefix)) return g.name;
  // Qt's class headers: <QWidget>, <QApplication>, ...
  if (include.size() > 1 && include[0] == 'Q' && std::isupper(static_cast<unsigned char>(include[1])) &&
      include.find('.') == std::string::npos)
    return "Qt";
  // An empty group means that the table does not restrict the header, as for <vector>, and Check
  // lets it pass.
  return "";
}

LayerTable LayerTable::Parse(const std::string& markdown) {
  // The newline belongs to the marker, so the word layers must end its line exactly; a trailing
  // blank or a carriage return there means no block is found.
  const std::string open = "```layers\n";
  size_t begin = markdown.find(open);
  if (begin == std::string::npos) throw std::runtime_error("no ```layers block");
  begin += open.size();
  size_t end = markdown.find("```", begin);
  if (end == std::string::npos) throw std::runtime_error("the ```layers block does not end");
  LayerTable table;
  std::istringstream lines(markdown.substr(begin, end - begin));
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line[0] == ' ' && !table.rows_.empty()) {  // the row above goes on
      for (std::string& word : Words(line)) table.rows_.back().allowed.push_back(word);
      continue;
    }
    size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    // The folder is everything before the first colon, taken as written. "draw: core <cairo>"
    // becomes folder "draw" with the entries "core" and "<cairo>".
    table.rows_.push_back(LayerRow{line.substr(0, colon), Words(line.substr(colon + 1))});
  }
  return table;
}

std::vector<std::string> LayerTable::Roots() const {
  std::vector<std::string> roots;
  for (const LayerRow& row : rows_) {
    std::string root = row.folder.substr(0, row.folder.find('/'));
    if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
  }
  return roots;
}

std::string LayerTable::FolderOf(const std::string& path, size_t* row) const {
  std::string best;
  bool bestIsPattern = false;
  for (size_t i = 0; i < rows_.size(); ++i) {
    std::string folder = rows_[i].folder;
    const bool pattern = folder.size() > 2 && folder.compare(folder.size() - 2, 2, "/*") == 0;
    if (pattern) {
      // A pattern row: the folder directly under its parent that holds the path.
      std::string parent = folder.substr(0, folder.size() - 1);
      size_t slash = path.find('/', parent.size());
      if (!StartsWith(path, parent) || slash == std::string::npos || slash == parent.size()) continue;
      folder = path.substr(0, slash);
    }
    if (!StartsWith(path, folder + "/") || folder.size() < best.size()) continue;
    // An explicit row wins over a pattern row of the same folder.
    if (folder.size() == best.size() && (pattern || !bestIsPattern)) continue;
    best = folder;
    bestIsPattern = pattern;
    // Written at each better match and left untouched when no row fits, so the index means
    // something only if the returned folder is not empty.
    if (row) *row = i;
  }
  return best;
}

std::string LayerTable::Check(const std::string& path, const std::string& folder, const LayerRow& row,
                              const std::string& include, bool quoted) const {
  std::string target;
  const std::vector<std::string> roots = Roots();
  const std::string first = include.substr(0, include.find('/'));
  if (StartsWith(include, "qm/")) {
    // Public headers are included without their include/ folder, so it is put back to give a path
    // that the table knows.
    target = "include/" + include;
  } else if (include.find('/') != std::string::npos && std::find(roots.begin(), roots.end(), first) != roots.end()) {
    target = include;
  } else if (quoted) {
    return "";  // beside the file itself
  } else {
    const std::string group = SystemGroupOf(include);
    if (group.empty() || Allows(row, "<" + group + ">")) return "";
    return path + ": includes <" + include + ">, and " + folder + " may not use " + group;
  }
  if (size_t detail = target.find("/detail/");
      detail != std::string::npos && !Allows(row, "*") && !Within(path, target.substr(0, detail)))
    return path + ": includes " + include + ", a private header of " + target.substr(0, detail);
  // From here on the layer of the target counts, not its full path. A row that allows a folder
  // also allows the layers listed below it.
  const std::string targetFolder = FolderOf(target);
  if (targetFolder.empty()) return path + ": includes " + include + ", which is in no layer";
  if (Within(targetFolder, folder) || Allows(row, "*")) return "";
  for (const std::string& allowed : row.allowed)
    if (Within(targetFolder, allowed)) return "";
  return path + ": includes " + include + " (" + targetFolder + "), not in the row of " + folder;
}

std::vector<std::string> LayerTable::Violations(const std::string& path, const std::string& text) const {
  size_t index = 0;
  const std::string folder = FolderOf(path, &index);
  // A file without a row has nothing to be checked against, so its place is the single problem
  // reported and its includes are not read.
  if (folder.empty()) return {path + ": in no layer"};
  std::vector<std::string> found;
  std::istringstream lines(text);
  std::string name;
  bool quoted = false;
  for (std::string line; std::getline(lines, line);) {
    if (!IncludeOf(line, name, quoted)) continue;
    std::string problem = Check(path, folder, rows_[index], name, quoted);
    if (!problem.empty()) found.push_back(problem);
  }
  return found;
}

}  // namespace qm::layers
