// Every include of the tree follows the layer table of docs/ARCHITECTURE.md; the checker itself on small cases.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "LayerTable.h"

namespace qm::layers {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  // Read as bytes, so line ends stay as they are in the file. A file that cannot be opened gives
  // empty text, and for the table itself Parse then throws.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool IsSource(const std::filesystem::path& path) {
  const std::string ext = path.extension().string();
  return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".c";
}

TEST(Layers, EveryIncludeOfTheTreeFollowsTheTable) {
  const std::filesystem::path source = QM_SOURCE_DIR;
  const LayerTable table = LayerTable::Parse(ReadFile(source / "docs/ARCHITECTURE.md"));
  std::vector<std::string> problems;
  // One counter for each row, under the same index that FolderOf gives back.
  std::vector<size_t> filesOfRow(table.Rows().size(), 0);
  for (const std::string& root : table.Roots()) {
    // Checked first because the directory iterator throws on a missing folder, while this failure
    // names the root.
    ASSERT_TRUE(std::filesystem::is_directory(source / root)) << root << " of the table is no folder";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(source / root)) {
      if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
      // The rows are written relative to the source folder with forward slashes, so the path is
      // brought to that form on every platform.
      const std::string path = entry.path().lexically_relative(source).generic_string();
      size_t row = 0;
      // FolderOf fills row before the counter is used. A file in no layer is not counted here;
      // Violations reports it.
      if (!table.FolderOf(path, &row).empty()) ++filesOfRow[row];
      for (std::string& problem : table.Violations(path, ReadFile(entry.path()))) problems.push_back(problem);
    }
  }
  // A row without files is a problem too, so the table cannot keep folders that have gone. A
  // pattern row counts the files it wins, not those taken by an explicit row such as
  // "adapters/common".
  for (size_t i = 0; i < filesOfRow.size(); ++i)
    if (filesOfRow[i] == 0) problems.push_back("the row of " + table.Rows()[i].folder + " holds no source file");
  // Problems are gathered over the whole tree and shown together, so one run lists them all.
  std::string all;
  for (const std::string& p : problems) all += p + "\n";
  EXPECT_TRUE(problems.empty()) << all << "(the table: the ```layers block of docs/ARCHITECTURE.md)";
}

TEST(Layers, TheCheckerFindsEachKindOfFault) {
  // A small table with one row of each kind. "adapters/common" stands after the pattern that also
  // fits it and allows less, so the explicit row has to win whatever the order.
  const LayerTable table = LayerTable::Parse(
      "text\n```layers\n"
      "include/qm:\n"
      "core:\n"
      "draw: core <cairo>\n"
      "backend/x: core draw <X11>\n"
      "adapters/*: core include/qm <Qt>\n"
      "adapters/common: core\n"
      "tests: *\n"
      "```\n");
  struct Row {
    const char* path;
    const char* text;
    bool allowed;
  };
  // backend/x may use draw but not draw/detail, while tests may use both through its "*".
  // "elsewhere/Thing.h" passes because elsewhere is no root, so the quoted name counts as a file
  // beside the includer. The last row has no text at all: its path alone is the problem.
  const std::vector<Row> rows = {
      {"draw/Paint.cpp", "#include \"core/Window.h\"\n#include <cairo.h>\n#include <vector>\n", true},
      {"draw/Paint.cpp", "  #  include \"draw/detail/Cache.h\"\n", true},
      {"core/Window.cpp", "#include \"draw/Paint.h\"\n", false},
      {"core/Window.cpp", "#include <cairo.h>\n", false},
      {"draw/Paint.cpp", "#include <X11/Xlib.h>\n", false},
      {"draw/Paint.cpp", "#include \"backend/x/Backend.h\"\n", false},
      {"backend/x/Backend.cpp", "#include \"draw/detail/Cache.h\"\n", false},
      {"backend/x/Backend.cpp", "#include \"elsewhere/Thing.h\"\n", true},
      {"include/qm/App.h", "#include \"Window.h\"\n", true},
      {"include/qm/App.h", "#include \"core/Window.h\"\n", false},
      {"adapters/gtk4/Host.cpp", "#include <qm/App.h>\n#include <QWidget>\n#include \"core/Window.h\"\n", true},
      {"adapters/gtk4/Host.cpp", "#include \"draw/Paint.h\"\n", false},
      {"adapters/common/Rules.h", "#include <qm/App.h>\n", false},
      {"tests/draw/PaintTest.cpp", "#include \"draw/detail/Cache.h\"\n#include <X11/Xlib.h>\n", true},
      {"unlisted/File.cpp", "", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.path) + ": " + row.text);
    // Compares only whether there are problems, so the wording of the messages can change without
    // touching these rows.
    EXPECT_EQ(table.Violations(row.path, row.text).empty(), row.allowed);
  }
  EXPECT_THROW(LayerTable::Parse("no table here"), std::runtime_error);
}

}  // namespace
}  // namespace qm::layers
