// A host registers the library into a registry file of its own and unregisters it, keeping others' entries.
#include <fstream>
#include <nlohmann/json.hpp>

#include "HostSupport.h"

namespace host {
namespace {

using nlohmann::json;

// Has the library write its entries into a JSON file and take them out again, then reads that file
// independently of the library. TemporaryRegistry names the file in an environment variable while
// it lives, so it must be declared before Register or Unregister is called. The two decoding
// helpers take apart the toolbox picture, which is stored as base64 text.
const char* const CalendarClass = "{C3512CC5-E5F2-4564-99DA-1655978C90F2}";
const char* const GeneralClass = "{51046681-D828-4B45-8960-3F49CD261A6E}";
const char* const LibraryGuid = "{DBC656A6-EBD7-4350-9D9D-874967C7FFC0}";

// A missing or broken file makes json::parse throw, which fails the test.
json ReadJson(const std::string& path) {
  std::ifstream in(path);
  return json::parse(in);
}

// The stream is a temporary, so the file is written and closed before the library opens it.
void WriteJson(const std::string& path, const json& doc) { std::ofstream(path) << doc.dump(2); }

// Decodes base64 text with padding.
std::string FromBase64(const std::string& text) {
  const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    if (c == '=') break;
    // Each character adds 6 bits, and a byte is taken once 8 are waiting. For "Qk0=", 16 and 36
    // make 12 bits, giving 66 ('B') with 4 left over; 52 makes 10, giving 77 ('M'). Text must hold
    // only characters from digits before its padding.
    bits = (bits << 6) | static_cast<uint32_t>(digits.find(c));
    count += 6;
    if (count >= 8) {
      count -= 8;
      out.push_back(static_cast<char>((bits >> count) & 0xFF));
    }
  }
  return out;
}

uint32_t LittleEndian(const std::string& bytes, size_t at, int n) {
  uint32_t v = 0;
  // Goes from the last byte to the first, so 10 00 00 00 in hex gives 16. The cast keeps bytes
  // above 127 from being sign-extended.
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
  return v;
}

TEST(HostRegistration, RegistersTheTwoClassesAndTheLibraryAndUnregistersExactlyThose) {
  TemporaryRegistry registry;
  const json others = {{"classes", {{"{00000000-1111-2222-3333-444444444444}", {{"name", "Other"}}}}},
                       {"progIds", {{"Other.Thing", "{00000000-1111-2222-3333-444444444444}"}}},
                       {"settings", {{"kept", true}}}};
  WriteJson(registry.Path(), others);

  ASSERT_EQ(Library::Get().Register(), S_OK);
  json doc = ReadJson(registry.Path());
  // Refers into doc and is used again for the picture below, so doc must not be replaced before
  // then.
  const json& calendar = doc["classes"][CalendarClass];
  EXPECT_EQ(calendar["name"], "qmCalendar");
  EXPECT_EQ(calendar["miscStatus"], 0x20191);
  EXPECT_EQ(calendar["control"], true);
  EXPECT_EQ(calendar["typeLibrary"], LibraryGuid);
  EXPECT_EQ(calendar["server"], std::filesystem::canonical(QM_CALENDAR_LIBRARY).string());
  ASSERT_EQ(calendar["propertyPages"].size(), 2u);
  EXPECT_EQ(calendar["propertyPages"][0]["name"], "General");
  EXPECT_EQ(calendar["propertyPages"][0]["classId"], GeneralClass);
  EXPECT_EQ(calendar["propertyPages"][1]["name"], "StandardFont");
  EXPECT_EQ(doc["classes"][GeneralClass]["name"], "General");
  EXPECT_EQ(doc["typeLibraries"][LibraryGuid]["version"], "1.0");
  EXPECT_EQ(doc["typeLibraries"][LibraryGuid]["lcid"], 0x409);
  EXPECT_EQ(doc["interfaces"].size(), 3u);
  EXPECT_EQ(doc["classes"]["{00000000-1111-2222-3333-444444444444}"],
            others["classes"]["{00000000-1111-2222-3333-444444444444}"]);

  // The toolbox picture: a 16 x 15 BMP at 24 bits per pixel.
  const json& bitmap = calendar["toolboxBitmap"];
  EXPECT_EQ(bitmap["resource"], 30000);
  std::string bmp = FromBase64(bitmap["data"]);
  // Headers of 54 bytes, then 15 rows of 48; 48 is a multiple of four, so rows need no padding,
  // and the total is 774.
  ASSERT_EQ(bmp.size(), 54u + 16 * 3 * 15);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  EXPECT_EQ(LittleEndian(bmp, 18, 4), 16u);
  EXPECT_EQ(LittleEndian(bmp, 22, 4), 15u);
  EXPECT_EQ(LittleEndian(bmp, 28, 2), 24u);

  // Registering again replaces the entries rather than adding more.
  ASSERT_EQ(Library::Get().Register(), S_OK);
  EXPECT_EQ(ReadJson(registry.Path()), doc);

  ASSERT_EQ(Library::Get().Unregister(), S_OK);
  // The starting document had no typeLibraries or interfaces, so these sections must vanish
  // entirely, not stay behind empty.
  EXPECT_EQ(ReadJson(registry.Path()), others);
}

TEST(HostRegistration, AFileThatIsNoRegistryFailsAndIsLeftAlone) {
  TemporaryRegistry registry;
  std::ofstream(registry.Path()) << "[1, 2";
  EXPECT_EQ(Library::Get().Register(), E_FAIL);
  EXPECT_EQ(Library::Get().Unregister(), E_FAIL);
  std::ifstream in(registry.Path());
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "[1, 2");
}

TEST(HostRegistration, UnregisteringWithoutARegistryFileChangesNothing) {
  // Creates the folder but only names the file, so none exists yet.
  TemporaryRegistry registry;
  EXPECT_EQ(Library::Get().Unregister(), S_OK);
  EXPECT_FALSE(std::filesystem::exists(registry.Path()));
}

}  // namespace
}  // namespace host
