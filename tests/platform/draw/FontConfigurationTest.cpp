// The process's font configuration: the desktop's own file, or a program's pinned font folders when they are enough.
// Each case runs in a process of its own, since a configuration, once made, is the process's.
#include <gtest/gtest.h>
#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <string>

#include "platform/draw/FontConfiguration.h"
#include "platform/draw/TextRenderer.h"

namespace qm::platform {
namespace {

// The folder of the tests' own font files, beside their configuration file.
std::string TestFontFolder() {
  const std::string conf = QM_TEST_FONTS_CONF;
  return conf.substr(0, conf.rfind('/')) + "/files";
}

int FontCount() {
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
  FcFontSet* set = FcFontList(nullptr, pattern, objects);
  const int count = set ? set->nfont : 0;
  if (set) FcFontSetDestroy(set);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return count;
}

// Exits 0 when the case's expectation holds in this process, 1 when it does not.
#define EXIT_WITH(condition) std::exit((condition) ? 0 : 1)

// Each case in a fresh run of the test program: earlier tests of this program have drawn text, which made a
// configuration.
class FontConfigurationTest : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(FontConfigurationTest, PinnedFoldersAreUsedOnlyWhenTheyHoldEveryFamilyAndCharacter) {
  struct Case {
    const char* name;
    std::vector<std::string> folders;
    std::vector<std::string> families;
    std::u16string texts;
    bool pinned;
  };
  const std::string folder = TestFontFolder();
  const Case cases[] = {
      {"Latin text in faces the folder holds",
       {folder},
       {"Liberation Sans", "DejaVu Sans"},
       u"März Übermorgen 15",
       true},
      {"a family no face of the folder has", {folder}, {"Liberation Sans", "No Such Face"}, u"March", false},
      {"a character in none of the faces", {folder}, {"DejaVu Sans"}, u"Tibetan \u0F40", false},
      {"a folder that does not exist", {folder + "/none"}, {"DejaVu Sans"}, u"March", false},
      {"no folder", {}, {"DejaVu Sans"}, u"March", false},
  };
  for (const Case& c : cases) {
    EXPECT_EXIT(EXIT_WITH(PinFonts(PinnedFonts{c.folders, c.families, c.texts}) == c.pinned),
                ::testing::ExitedWithCode(0), "")
        << c.name;
  }
}

TEST_F(FontConfigurationTest, APinnedConfigurationHoldsOnlyItsFoldersAndStays) {
  const std::string folder = TestFontFolder();
  EXPECT_EXIT(
      {
        const bool pinned = PinFonts(PinnedFonts{{folder}, {"DejaVu Sans"}, u"March"});
        FcStrList* dirs = FcConfigGetFontDirs(nullptr);
        const FcChar8* first = dirs ? FcStrListNext(dirs) : nullptr;
        const bool onlyFolder = first && std::string(reinterpret_cast<const char*>(first)) == folder &&
                                FcStrListNext(dirs) == nullptr;
        if (dirs) FcStrListDone(dirs);
        // Neither a second pin nor the text stack's start replaces it.
        const bool again = PinFonts(PinnedFonts{{folder}, {"DejaVu Sans"}, u"March"});
        EnsureFontConfiguration();
        const bool drawn = MeasureText(*Font::Create("MS Sans Serif", 8.25), 96, u"March").width > 0;
        EXIT_WITH(pinned && onlyFolder && !again && drawn && FontCount() > 0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(FontConfigurationTest, TheDesktopConfigurationIsTheFileFontconfigWouldRead) {
  // FONTCONFIG_FILE names the tests' own file, which lists only the tests' font folder.
  EXPECT_EXIT(
      {
        EnsureFontConfiguration();
        FcStrList* dirs = FcConfigGetFontDirs(nullptr);
        const FcChar8* first = dirs ? FcStrListNext(dirs) : nullptr;
        const bool ownFolder = first && std::string(reinterpret_cast<const char*>(first)) == TestFontFolder();
        if (dirs) FcStrListDone(dirs);
        // Once made, nothing pins other fonts over it.
        EXIT_WITH(ownFolder && !PinFonts(PinnedFonts{{TestFontFolder()}, {"DejaVu Sans"}, u"March"}));
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace qm::platform
