// The layer table of docs/ARCHITECTURE.md read as rules, and the includes of a source file checked against it.
#pragma once
#include <string>
#include <vector>

namespace qm::layers {

// One row: a folder ("adapters/*" stands for each folder directly under adapters) and what its files may
// include: folders (each with its subfolders) and system header groups ("<X11>"); "*" allows everything.
struct LayerRow {
  std::string folder;
  std::vector<std::string> allowed;
};

class LayerTable {
 public:
  // The rows of the ```layers block of a Markdown text, one "folder: allowed ..." a line (a line that starts
  // with a space goes on with the row above); throws
  // std::runtime_error when the text has no such block.
  static LayerTable Parse(const std::string& markdown);

  const std::vector<LayerRow>& Rows() const { return rows_; }
  // The first path components that the rows name (platform, calendar, ...): the tree's own folders.
  std::vector<std::string> Roots() const;
  // The folder a path belongs to (the longest row that holds it, "adapters/*" made concrete) and its row's
  // index; an empty folder when no row holds it.
  std::string FolderOf(const std::string& path, size_t* row = nullptr) const;
  // What in one file's text goes against its row, a line each ("path: includes X ...").
  std::vector<std::string> Violations(const std::string& path, const std::string& text) const;

 private:
  std::string Check(const std::string& path, const std::string& folder, const LayerRow& row, const std::string& include,
                    bool quoted) const;
  std::vector<LayerRow> rows_;
};

// The system header group of an include the table restricts ("X11", "SDL", "cairo", ...), or "" for the rest.
std::string SystemGroupOf(const std::string& include);

}  // namespace qm::layers
