// The fuzz targets as plain programs: every file of the folders and files named runs once through the target.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/support/FuzzCheck.h"

// Replays stored inputs without a fuzzing engine: main expands each argument through InputsOf,
// reads each file whole and hands its bytes to the linked target. The target's return value is
// ignored, so a failing input must stop the process itself to be noticed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<std::filesystem::path> InputsOf(const std::filesystem::path& path) {
  std::vector<std::filesystem::path> inputs;
  if (std::filesystem::is_directory(path)) {
    for (const auto& entry : std::filesystem::directory_iterator(path))
      if (entry.is_regular_file()) inputs.push_back(entry.path());
    // Directory iteration order is unspecified; sorting makes runs over the same folder
    // repeatable. Subfolders are not entered.
    std::sort(inputs.begin(), inputs.end());
  } else {
    // A missing path also lands here and is reported when main fails to open it.
    inputs.push_back(path);
  }
  return inputs;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s CORPUS-FOLDER-OR-FILE...\n", argv[0]);
    return 2;
  }
  size_t count = 0;
  for (int i = 1; i < argc; ++i) {
    for (const auto& path : InputsOf(argv[i])) {
      std::ifstream in(path, std::ios::binary);
      if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return 1;
      }
      std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      // Set before the call, so the name is already in place while the target runs.
      qm::fuzz::SetCurrentInputName(path.string());
      LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
      ++count;
    }
  }
  qm::fuzz::SetCurrentInputName("");
  // Folders without regular files give 0 here, and exit status 1 keeps an empty corpus from
  // passing as success.
  if (count == 0) {
    std::fprintf(stderr, "no inputs found\n");
    return 1;
  }
  std::printf("%zu inputs replayed, none failed\n", count);
  return 0;
}
