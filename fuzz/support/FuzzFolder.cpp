// The fuzz targets' folder: made with mkdtemp, removed with everything in it when the program ends.
#include "fuzz/support/FuzzFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "fuzz/support/FuzzCheck.h"

namespace qm::fuzz {

namespace {

// Makes one uniquely named folder on the first request and serves its path to later requests,
// until the static object's destructor removes it at normal exit.
struct TempFolder {
  std::string path;
  explicit TempFolder(const char* tag) {
    const std::string base = std::filesystem::exists("/dev/shm") ? "/dev/shm"
                                                                 : std::filesystem::temp_directory_path().string();
    const std::string pattern = base + "/qm-fuzz-" + tag + "-XXXXXX";
    // mkdtemp writes the name it picks over the X characters, so it needs a writable,
    // NUL-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data())) FuzzFail(std::string("cannot make a folder for the ") + tag + " files");
    path = name.data();
  }
  ~TempFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

const std::string& FuzzFolder(const char* tag) {
  static const TempFolder folder(tag);
  return folder.path;
}

}  // namespace qm::fuzz
