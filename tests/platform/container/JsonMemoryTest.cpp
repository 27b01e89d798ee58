// JSON documents when memory runs out while they are parsed, built or written: the command fails with
// std::bad_alloc or its own error, and freeing the half-made document never ends the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include "control/Registration.h"
#include "platform/container/FormFile.h"
#include "platform/core/Error.h"
#include "tests/support/MemoryLimit.h"

namespace qm::platform {
namespace {

// One calendar's stored keys, many of them: their document is tens of MiB.
std::string ManyKeysText() {
  std::string text =
      R"({"format":"qmcontrols-form","version":1,"controls":[{"class":"qmCalendar","name":"c","properties":{)";
  for (int i = 0; i < 200000; ++i) text.append(i ? "," : "").append("\"K").append(std::to_string(i)).append("\":1");
  return text.append("}}]}\n");
}

// Whether the action ended in a result or in running out of memory (or the program's own error): no abort.
bool EndsCleanly(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::bad_alloc&) {
  } catch (const Error&) {
  }
  return true;
}

// For each limit memory runs out at another point; the child always ends by itself (status 0), never by a signal.
void ExpectNoAbortUnderLimits(const std::function<void()>& warmUp, const std::function<void()>& action) {
  for (rlim_t mib = 2; mib <= 40; mib += 2) {
    SCOPED_TRACE(std::to_string(mib) + " MiB of room");
    EXPECT_EQ(test::UnderMemoryLimit(mib << 20, warmUp, [&] { return EndsCleanly(action); }), 0);
  }
}

TEST(JsonMemory, AFormFileParsedWithoutMemoryIsFreedWithoutAnAbort) {
  if (!test::AddressSpaceIsOurs()) GTEST_SKIP() << "the address space is shared with a sanitizer or valgrind";
  const std::string text = ManyKeysText();
  ExpectNoAbortUnderLimits([] {}, [&] { (void)ParseFormFile(text, "keys.json"); });
}

TEST(JsonMemory, AFormFileFormattedWithoutMemoryIsFreedWithoutAnAbort) {
  if (!test::AddressSpaceIsOurs()) GTEST_SKIP() << "the address space is shared with a sanitizer or valgrind";
  const StoredForm form = ParseFormFile(ManyKeysText(), "keys.json");
  ExpectNoAbortUnderLimits([] {}, [&] { (void)FormatFormFile(form); });
}

TEST(JsonMemory, ARegistryReadWithoutMemoryIsFreedWithoutAnAbort) {
  if (!test::AddressSpaceIsOurs()) GTEST_SKIP() << "the address space is shared with a sanitizer or valgrind";
  const std::string folder = ::testing::TempDir() + "json-memory-" + std::to_string(::getpid());
  std::filesystem::create_directories(folder);
  const std::string registry = folder + "/registry.json";
  {
    // Another library's entries, many of them, beside the sections this library writes.
    std::ofstream out(registry);
    out << R"({"classes":{)";
    for (int i = 0; i < 200000; ++i) out << (i ? "," : "") << "\"{" << i << "}\":{\"name\":\"x\"}";
    out << "}}\n";
  }
  ExpectNoAbortUnderLimits([] {}, [&] { control::Unregister(registry); });
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace qm::platform
