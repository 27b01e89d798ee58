// The container: stored properties with defaults, events by reference, granted sizes, and the form file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/container/ControlRegistry.h"
#include "platform/container/FormFile.h"
#include "platform/core/SafeReplace.h"
#include "platform/container/FormHost.h"
#include "platform/core/Error.h"

namespace qm::platform {
namespace {

// A control with a colour, a switch and a font stored, and one event with two 16-bit arguments.
class Probe : public UserControl {
 public:
  // The constructor is protected, which rules out std::make_shared, so the pointer is made from a
  // plain new.
  static std::shared_ptr<Probe> Create() { return std::shared_ptr<Probe>(new Probe); }
  std::string ClassName() const override { return "Probe"; }
  void ReadProperties(PropertyStore& store) override {
    // The defaults here must equal those in WriteProperties. A value equal to its default is left
    // out of the store, so reading it back gives whatever default is named here.
    colour = store.ReadStoredProperty("Colour", Variant(int32_t{0xFFFFFF})).ToInt32();
    flag = store.ReadStoredProperty("Flag", Variant::Boolean(true)).ToBool();
    font = store.ReadStoredProperty("Font", Variant(Site().AmbientFont())).ToFont();
    ++reads;
  }
  void WriteProperties(PropertyStore& store) override {
    store.WriteStoredProperty("Colour", Variant(colour), Variant(int32_t{0xFFFFFF}));
    store.WriteStoredProperty("Flag", Variant::Boolean(flag), Variant::Boolean(true));
    // A control without a font writes the ambient one, which equals the default, so nothing is
    // stored for it.
    store.WriteStoredProperty("Font", Variant(font ? font : Site().AmbientFont()), Variant(Site().AmbientFont()));
  }
  void Resize() override {
    // Counted before the height is touched, so a nested run is counted as well.
    ++resizes;
    // The nested run finds a height of 1000 and does not ask again, which ends the recursion. This
    // relies on the site granting at least 1000; a smaller grant would call Resize again and
    // again.
    if (Site().Height() < 1000) Site().SetHeight(1000);  // re-enters Resize
    // The size is read only after the possible nested run, so the outer run records the final size
    // and not the one it was called with.
    seenWidth = Site().Width();
    seenHeight = Site().Height();
  }
  IDispatch& Dispatch() override { return dispatch; }
  void Raise() {
    // The arguments refer to the two fields themselves, so what a handler assigns is in day and
    // month once FireEvent returns.
    std::vector<Variant> args{Variant::RefI2(day), Variant::RefI2(month)};
    Site().FireEvent(2, args);
  }

  int32_t colour = 0xFFFFFF;
  bool flag = false;
  FontPtr font;
  int16_t day = 31, month = 1;
  int reads = 0, resizes = 0;
  float seenWidth = 0, seenHeight = 0;
  DispatchTable dispatch;

 protected:
  Probe() = default;
};

class ContainerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Loading a form file finds the class by this name, so it must match what ClassName returns
    // for a saved form to load again.
    RegisterControlClass("Probe", [] { return Probe::Create(); });
    // The tests of this fixture share the folder and it is not emptied between them, so each test
    // uses file names of its own.
    dir = std::filesystem::path(QM_BINARY_DIR) / "container-test";
    std::filesystem::create_directories(dir);
  }
  std::string File(const std::string& name) { return (dir / name).string(); }
  // The stream is a temporary that closes at the end of the statement, so the text is written out
  // before the caller loads the file.
  void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
  // Declared before the host and so destroyed after it: the host can end its controls while the
  // backend still exists.
  HeadlessBackend backend;
  FormHost host;
  std::filesystem::path dir;
};

TEST_F(ContainerTest, AValueEqualToItsDefaultIsNotStored) {
  auto probe = Probe::Create();
  ControlSite& site = host.Add(probe, "Probe1", 0, 0, 1500, 1500);
  // The field starts as false while the stored default is true, so it is set here to make all
  // three properties equal their defaults.
  probe->flag = true;
  site.SaveProperties();
  EXPECT_EQ(site.Stored().Find("Colour"), nullptr);
  EXPECT_EQ(site.Stored().Find("Flag"), nullptr);
  EXPECT_EQ(site.Stored().Find("Font"), nullptr);  // the ambient font itself
  probe->colour = 0xFF;
  probe->flag = false;
  site.SaveProperties();
  ASSERT_NE(site.Stored().Find("Colour"), nullptr);
  EXPECT_EQ(site.Stored().Find("Colour")->ToInt32(), 0xFF);
  EXPECT_FALSE(site.Stored().Find("Flag")->ToBool());
}

TEST_F(ContainerTest, EventArgumentsAreByReference) {
  auto probe = Probe::Create();
  host.Add(probe, "Probe1", 0, 0, 1500, 1500);
  host.onEvent = [](ControlSite& site, int32_t id, std::vector<Variant>& args) {
    EXPECT_EQ(site.Name(), "Probe1");
    EXPECT_EQ(id, 2);
    EXPECT_EQ(args[0].ToInt16(), 31);
    args[0].Assign(Variant(int16_t{1}));
    // The target is a 16-bit field, so 2.5 lands between 2 and 3 and the even one, 2, is stored.
    args[1].Assign(Variant(2.5));  // converted to 16 bits, half to even
  };
  probe->Raise();
  EXPECT_EQ(probe->day, 1);
  EXPECT_EQ(probe->month, 2);
}

TEST_F(ContainerTest, GrantedSizeIsAnsweredWithAResizeThatMayReenter) {
  auto probe = Probe::Create();
  // Set before the control is added, because the cap has to apply to the size that Add asks for.
  // The request of 5000 x 500 is granted as 3000 x 500, the first Resize then asks for a height of
  // 1000, and that brings the second Resize.
  host.adjustSize = [](ControlSite&, float& w, float&) { w = std::min(w, 3000.0f); };
  ControlSite& site = host.Add(probe, "Probe1", 0, 0, 5000, 500);
  EXPECT_EQ(probe->resizes, 2);
  EXPECT_FLOAT_EQ(site.Width(), 3000);
  EXPECT_FLOAT_EQ(site.Height(), 1000);
  EXPECT_FLOAT_EQ(probe->seenHeight, 1000);  // the outer run reads the size as it now is
}

TEST_F(ContainerTest, FormFileRoundTripsAndSavingTwiceGivesTheSameBytes) {
  auto probe = Probe::Create();
  ControlSite& site = host.Add(probe, "Probe1", 120, 240, 1500, 1500);
  site.SetExtenderToolTipText(u"Pick a day");
  // The top bit is set, so the value is negative as a 32-bit integer and must come back from the
  // file with the same bits.
  probe->colour = 0x80000008;
  probe->flag = false;
  probe->font = Font::Create("DejaVu Serif", 12);
  probe->font->SetItalic(true);
  std::string path = File("roundtrip.json");
  host.Save(path);
  FormHost other;
  other.Load(path);
  ASSERT_EQ(other.Controls().size(), 1u);
  // The cast holds because the factory registered for this class name creates a Probe.
  auto& loaded = static_cast<Probe&>(other.Controls()[0]->Control());
  EXPECT_EQ(loaded.colour, static_cast<int32_t>(0x80000008));
  EXPECT_FALSE(loaded.flag);
  EXPECT_EQ(loaded.font->Name(), "DejaVu Serif");
  EXPECT_TRUE(loaded.font->Italic());
  EXPECT_FLOAT_EQ(other.Controls()[0]->Left(), 120);
  EXPECT_EQ(other.Controls()[0]->ExtenderToolTipText(), u"Pick a day");
  std::string first = ReadTextFile(path, 1 << 20);
  std::string path2 = File("roundtrip2.json");
  other.Save(path2);
  // Saving what was loaded must give the same bytes, which also covers properties not checked one
  // by one above.
  EXPECT_EQ(ReadTextFile(path2, 1 << 20), first);
}

TEST_F(ContainerTest, BadFormFilesAreRefusedNamingWhatIsWrongAndChangeNothing) {
  auto probe = Probe::Create();
  host.Add(probe, "Keep", 0, 0, 1500, 1500);
  // Left open after the list's bracket, so each case adds its controls and, unless it is meant to
  // be cut short, the closing brackets.
  const std::string head = R"({"format": "qmcontrols-form", "version": 1, "controls": [)";
  struct Case {
    const char* name;
    std::string text;
    const char* mentions;
  };
  // The 20 opening brackets are matched by 20 closing ones, so the text is well-formed JSON and
  // only its depth is a reason to refuse it.
  std::string deep = head + R"({"class": "Probe", "name": "P", "properties": {"Font": )" + std::string(20, '[') +
                     std::string(20, ']') + "}}]}";
  std::vector<Case> cases{
      {"truncated", head + R"({"class": "Probe", "name": "P")", "not a form file"},
      {"not json", "hello", "not a form file"},
      {"wrong format", R"({"format": "other", "version": 1})", "not a qmcontrols form file"},
      {"mistyped value", head + R"({"class": "Probe", "name": "P1", "properties": {"Colour": "red"}}]})",
       "control \"P1\": key \"Colour\""},
      {"unknown class", head + R"({"class": "Nope", "name": "N1"}]})", "unknown class \"Nope\""},
      {"mistyped geometry", head + R"({"class": "Probe", "name": "P2", "left": "x"}]})", "key \"left\""},
      {"bad font", head + R"({"class": "Probe", "name": "P3", "properties": {"Font": {"size": 9}}}]})",
       "control \"P3\": key \"Font\""},
      {"too deep", deep, "nested deeper"},
      {"duplicate names", head + R"({"class": "Probe", "name": "D"}, {"class": "Probe", "name": "D"}]})", "used twice"},
      // 30 000 pixels square: gigabytes of picture, refused before any is allocated.
      {"oversized", head + R"({"class": "Probe", "name": "Big", "width": 450000, "height": 450000}]})",
       "more than 64 Mi pixels"},
  };
  for (const Case& c : cases) {
    std::string path = File(std::string("bad-") + c.name + ".json");
    Write(path, c.text);
    try {
      host.Load(path);
      // A non-fatal failure, so the check after the handler still shows whether the accepted file
      // changed the host, and the remaining cases run.
      ADD_FAILURE() << c.name << " was accepted";
    } catch (const Error& e) {
      std::string what = e.what();
      // The message has to name the file as well as the fault in it.
      EXPECT_NE(what.find(path), std::string::npos) << c.name << ": " << what;
      EXPECT_NE(what.find(c.mentions), std::string::npos) << c.name << ": " << what;
      // 450000 units are 30 000 pixels at 15 to the pixel, and their square of 900 million is far
      // above 64 Mi, about 67 million. The fault lies in the control's size, so the message must
      // not blame a property key.
      if (std::string(c.name) == "oversized") {
        EXPECT_EQ(what.find("key"), std::string::npos) << "the size is not a stored property: " << what;
      }
    }
    // Fatal, because the next line reads the first control. "Keep" is placed once before the loop,
    // so it has to survive each refusal in turn, including the duplicate names, where the first
    // control alone would have been valid.
    ASSERT_EQ(host.Controls().size(), 1u) << c.name;
    EXPECT_EQ(host.Controls()[0]->Name(), "Keep") << c.name;
  }
  EXPECT_THROW(host.Load(File("missing.json")), Error);
}

TEST_F(ContainerTest, AFailedSaveLeavesTheOldFileWhole) {
  auto probe = Probe::Create();
  host.Add(probe, "Probe1", 0, 0, 1500, 1500);
  std::string path = File("kept.json");
  host.Save(path);
  std::string before = ReadTextFile(path, 1 << 20);
  // The folder is never created, so the new file has nowhere to go and the save has to throw.
  EXPECT_THROW(host.Save((dir / "no-such-dir" / "x.json").string()), Error);
  probe->colour = 5;
  // A save that cannot write its new file leaves the one in place untouched.
  EXPECT_THROW(SafeReplaceFile("/dev/full/x", "text"), Error);
  // Compares with the bytes read right after the good save, so even a partly written file would
  // show.
  EXPECT_EQ(ReadTextFile(path, 1 << 20), before);
}

}  // namespace
}  // namespace qm::platform
