// Icons found by the freedesktop theme rules in a theme tree made by the test, and the desktop's settings read
// from the bytes a settings manager publishes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/backend/desktop/xlib/IconTheme.h"
#include "platform/backend/desktop/xlib/XSettings.h"

namespace qm::platform {
namespace {

namespace fs = std::filesystem;

// Each test gets its own tree on disk, with themes under icons and loose files under pixmaps.
// SetUp builds it through Index and Icon, and Search points a lookup at it.
class IconThemeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's trees.
    root_ = ::testing::TempDir() + "qm-icon-themes-" + std::to_string(getpid());
    // A run that ended before TearDown may have left a tree under the same process id.
    fs::remove_all(root_);
    // The user's theme inherits a middle theme, which inherits nothing: hicolor still comes last.
    Index("Mine", "Middle", {{"16x16/actions", "16", "Fixed"}, {"48x48/apps", "48", "Threshold"}});
    Index("Middle", "", {{"16x16/legacy", "16", "Threshold"}, {"64x64/legacy", "64", "Threshold"}});
    Index("hicolor", "", {{"32x32/apps", "32", "Threshold"}});
    Icon("Mine/16x16/actions/go-next");
    Icon("Mine/48x48/apps/office");
    Icon("Middle/16x16/legacy/dialog-information");
    Icon("Middle/64x64/legacy/dialog-information");
    Icon("hicolor/32x32/apps/only-in-hicolor");
    // No Index call is made for this theme, so its folder has no index.theme, and the icon can be
    // found only by looking at the folders themselves.
    Icon("Unindexed/48x48/status/dialog-warning");
    fs::create_directories(root_ + "/pixmaps");
    std::ofstream(root_ + "/pixmaps/old-program.png") << "png";
    // A folder the index does not list is no part of the theme.
    Icon("Mine/22x22/apps/unlisted");
  }
  void TearDown() override { fs::remove_all(root_); }

  // Size and type are text because they are copied into the index as they stand.
  struct Folder {
    const char* path;
    const char* size;
    const char* type;
  };
  // Writes only the theme's folder and its index.theme. The listed subfolders come into being when
  // Icon puts a file in them, so an index may name folders that do not exist, as Loop's does.
  void Index(const std::string& theme, const std::string& inherits, std::initializer_list<Folder> folders) {
    fs::create_directories(root_ + "/icons/" + theme);
    std::ofstream index(root_ + "/icons/" + theme + "/index.theme");
    index << "[Icon Theme]\nName=" << theme << "\n";
    if (!inherits.empty()) index << "Inherits=" << inherits << "\n";
    index << "Directories=";
    for (const Folder& f : folders) index << f.path << ",";
    index << "\n";
    for (const Folder& f : folders) index << "\n[" << f.path << "]\nSize=" << f.size << "\nType=" << f.type << "\n";
  }
  // The content is not a real image, which is enough because the tests compare only the path that
  // is found.
  void Icon(const std::string& path) {
    fs::create_directories(fs::path(root_ + "/icons/" + path).parent_path());
    std::ofstream(root_ + "/icons/" + path + ".png") << "png";
  }
  IconSearch Search(const std::string& theme, int32_t size = 48) const {
    return IconSearch{theme, {root_ + "/icons"}, {root_ + "/pixmaps"}, size};
  }
  // Set first in SetUp; the helpers build their paths from it, so they must not be called earlier.
  std::string root_;
};

TEST_F(IconThemeTest, TheThemeItsParentsHicolorAndThePixmapsInTurnTheNearestSizeFirst) {
  struct Case {
    const char* name;
    const char* theme;
    int32_t size;
    const char* found;  // below the tree's root; "" for none
  };
  // For dialog-information at 48, the 64 folder is 16 away and the 16 folder 32 away, so 64 wins;
  // at 20 the distances are 44 and 4, so 16 wins. go-next exists only at 16 and is still found for
  // 48. Inheritance runs one way, so Middle does not see office in Mine. The name with a path in
  // it would reach a real file if joined to a theme's folder, yet it must find nothing.
  const Case cases[] = {
      {"office", "Mine", 48, "/icons/Mine/48x48/apps/office.png"},
      {"go-next", "Mine", 48, "/icons/Mine/16x16/actions/go-next.png"},
      // Inherited, from the legacy folders, of the size nearest the one wanted.
      {"dialog-information", "Mine", 48, "/icons/Middle/64x64/legacy/dialog-information.png"},
      {"dialog-information", "Mine", 20, "/icons/Middle/16x16/legacy/dialog-information.png"},
      {"only-in-hicolor", "Mine", 48, "/icons/hicolor/32x32/apps/only-in-hicolor.png"},
      {"old-program", "Mine", 48, "/pixmaps/old-program.png"},
      {"unlisted", "Mine", 48, ""},
      {"dialog-warning", "Unindexed", 48, "/icons/Unindexed/48x48/status/dialog-warning.png"},
      // A theme that is not there leaves hicolor and the pixmaps.
      {"only-in-hicolor", "Missing", 48, "/icons/hicolor/32x32/apps/only-in-hicolor.png"},
      {"office", "Middle", 48, ""},
      {"../Mine/48x48/apps/office", "Mine", 48, ""},
      {"", "Mine", 48, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " in " + c.theme + " at " + std::to_string(c.size));
    const std::string found = FindThemeIcon(c.name, Search(c.theme, c.size));
    // An empty expectation means an empty result, not the bare root, so the root is added only
    // when there is a path to add it to.
    EXPECT_EQ(found, *c.found ? root_ + c.found : "");
  }
}

TEST_F(IconThemeTest, InheritanceLoopsEndAndAThemeIsSearchedOnce) {
  // Loop names itself before Mine, so hicolor's icon is reached only if the search gets past the
  // self-reference.
  Index("Loop", "Loop,Mine", {{"16x16/apps", "16", "Fixed"}});
  EXPECT_EQ(FindThemeIcon("only-in-hicolor", Search("Loop")), root_ + "/icons/hicolor/32x32/apps/only-in-hicolor.png");
  // A miss has to go through every inherited theme before giving up, so a search that did not
  // remember visited themes would never return here.
  EXPECT_EQ(FindThemeIcon("nothing-anywhere", Search("Loop")), "");
}

// The bytes of a settings manager's property: byte order, serial, count, then each setting.
std::string Settings(bool bigEndian, std::initializer_list<std::pair<std::string, std::string>> strings, bool withInt) {
  // Writes v in the given number of bytes, taking the lowest byte first and placing it at the
  // front for little-endian or at the back for big-endian. card(19, 2) gives 13 00 or 00 13 in
  // hex.
  auto card = [bigEndian](uint32_t v, size_t bytes) {
    std::string out(bytes, '\0');
    for (size_t i = 0; i < bytes; ++i) out[bigEndian ? bytes - 1 - i : i] = static_cast<char>(v >> (8 * i));
    return out;
  };
  // Fills up to a multiple of four with zeros: 17 characters get 3 more. The outer remainder keeps
  // a length that already fits, such as 12, from gaining 4.
  auto padded = [](std::string s) { return s + std::string((4 - s.size() % 4) % 4, '\0'); };
  // The header takes 12 bytes: the byte order mark with three bytes of padding, the serial and the
  // count. The offsets patched in the test below rely on this.
  std::string data = std::string(1, bigEndian ? 1 : 0) + std::string(3, '\0') + card(7, 4);
  data += card(static_cast<uint32_t>(strings.size() + (withInt ? 1 : 0)), 4);
  // The 19 is the length of the name that follows and must change with it. This record goes before
  // the strings, so a string lookup has to step over a setting of another type.
  if (withInt)
    data += std::string(1, 0) + '\0' + card(19, 2) + padded("Gtk/CursorBlinkTime") + card(1, 4) + card(1200, 4);
  // Both lengths are those of the text without its padding, so a reader must round them up to four
  // to find the next field.
  for (const auto& [name, value] : strings)
    data += std::string(1, 1) + '\0' + card(static_cast<uint32_t>(name.size()), 2) + padded(name) + card(1, 4) +
            card(static_cast<uint32_t>(value.size()), 4) + padded(value);
  return data;
}

TEST(XSettings, StringsAndIntegersAreReadInEitherByteOrderAndCutDataGivesNothing) {
  for (bool big : {false, true}) {
    const std::string data = Settings(big, {{"Net/ThemeName", "Adwaita-dark"}, {"Net/IconThemeName", "Papirus"}}, true);
    EXPECT_EQ(XSettingsString(data, "Net/IconThemeName"), "Papirus") << big;
    EXPECT_EQ(XSettingsString(data, "Net/ThemeName"), "Adwaita-dark") << big;
    EXPECT_EQ(XSettingsString(data, "Gtk/CursorBlinkTime"), std::nullopt) << "an integer is no string";
    EXPECT_EQ(XSettingsString(data, "Net/Missing"), std::nullopt);
    EXPECT_EQ(XSettingsInteger(data, "Gtk/CursorBlinkTime"), 1200) << big;
    EXPECT_EQ(XSettingsInteger(data, "Net/IconThemeName"), std::nullopt) << "a string is no integer";
    // Every shorter prefix must give the whole value or nothing, never a part such as "Papi". The
    // whole value is allowed because the integer comes first and survives later cuts, and because
    // the last cut removes only the padding byte after "Papirus".
    for (size_t cut = 0; cut < data.size(); ++cut) {
      const auto value = XSettingsString(data.substr(0, cut), "Net/IconThemeName");
      EXPECT_TRUE(!value || *value == "Papirus") << "cut at " << cut;
      const auto number = XSettingsInteger(data.substr(0, cut), "Gtk/CursorBlinkTime");
      EXPECT_TRUE(!number || *number == 1200) << "cut at " << cut;
    }
  }
  // A count far past the data, and a string's length past it, end the reading.
  std::string huge = Settings(false, {{"Net/IconThemeName", "X"}}, false);
  // Bytes 8 to 11 hold the little-endian count, which becomes 65535 while one setting is present.
  // That setting is still read.
  huge[8] = '\xFF';
  huge[9] = '\xFF';
  EXPECT_EQ(XSettingsString(huge, "Net/IconThemeName"), "X");
  std::string longString = Settings(false, {{"Net/IconThemeName", "X"}}, false);
  // The index adds the header, the type and name length, the name padded from 17 to 20, the
  // serial, and 3 to reach the top byte of the value's length. The length turns from 1 into
  // 0x7F000001, far more than the data holds.
  longString[12 + 4 + 20 + 4 + 3] = '\x7F';
  EXPECT_EQ(XSettingsString(longString, "Net/IconThemeName"), std::nullopt);
}

}  // namespace
}  // namespace qm::platform
