// The calendar's stored settings: the keys and defaults written, a form file saved and loaded into a fresh form,
// the tooltip taken from the container, and a read that fails part way.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/container/FormFile.h"
#include "platform/core/Assert.h"
#include "platform/core/SafeReplace.h"
#include "platform/draw/TextRenderer.h"
#include "tests/calendar/InputFixture.h"

namespace qm::calendar::test {
namespace {

using nlohmann::ordered_json;

// A store that answers from a map, records every call and fails the read of one key.
class ScriptedStore : public platform::PropertyStore {
 public:
  struct Written {
    std::string key;
    Variant value, defaultValue;
  };
  Variant ReadStoredProperty(const std::string& key, const Variant& defaultValue) override {
    read.push_back(key);
    if (key == failAt) throw Error(ErrorNumber::DeviceIoError, "Device I/O error");
    auto it = values.find(key);
    return it == values.end() ? defaultValue.Value() : it->second;
  }
  void WriteStoredProperty(const std::string& key, const Variant& value, const Variant& defaultValue) override {
    written.push_back({key, value.Value(), defaultValue.Value()});
  }
  std::map<std::string, Variant> values;
  std::string failAt;
  std::vector<std::string> read;
  std::vector<Written> written;
};

const std::vector<std::string> KeyOrder = {"SelectedForeColor", "SelectedBackColor", "DblClckEvent",   "SnglClckEvent",
                                           "ReturnkeyEvent",    "Language",          "FirstDayOfWeek", "Font",
                                           "ToolTipText"};

class PersistenceTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    RegisterCalendarClass();
    dir = std::filesystem::path(::testing::TempDir()) / "calendar-persistence";
    std::filesystem::create_directories(dir);
    path = (dir / (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".form")).string();
  }
  // The stored properties of the first control of the saved file.
  ordered_json SavedProperties() {
    host->Save(path);
    return ordered_json::parse(platform::ReadTextFile(path, platform::FormFileMaxBytes))["controls"][0]["properties"];
  }
  static std::vector<std::string> Keys(const ordered_json& properties) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : properties.items()) keys.push_back(key);
    return keys;
  }
  // Loads the saved file into a fresh form; the calendar on it.
  qmCalendar& LoadFresh() {
    fresh = std::make_unique<platform::FormHost>();
    fresh->Load(path);
    auto* loaded = dynamic_cast<qmCalendar*>(&fresh->Find("qmCalendar1")->Control());
    QM_ASSERT(loaded != nullptr, "the loaded control is no calendar");
    return *loaded;
  }
  void WriteForm(const ordered_json& control) {
    ordered_json doc{{"format", "qmcontrols-form"}, {"version", 1}, {"controls", ordered_json::array({control})}};
    platform::SafeReplaceFile(path, doc.dump(2));
  }

  std::filesystem::path dir;
  std::string path;
  std::unique_ptr<platform::FormHost> fresh;
};

// Both handlers visit the keys in one order; the defaults are the store's, not the initial values.
TEST_F(PersistenceTest, WritesEveryKeyInOrderWithItsDefault) {
  ScriptedStore store;
  calendar->WriteProperties(store);
  ASSERT_EQ(store.written.size(), KeyOrder.size());
  for (size_t i = 0; i < KeyOrder.size(); ++i) EXPECT_EQ(store.written[i].key, KeyOrder[i]);
  const Variant defaults[] = {Variant(White),
                              Variant(Blue),
                              Variant::Boolean(true),
                              Variant::Boolean(false),
                              Variant::Boolean(true),
                              Variant(int32_t{0}),
                              Variant(int32_t{1}),
                              Variant(host->AmbientFont()),
                              Variant(u"")};
  for (size_t i = 0; i < KeyOrder.size(); ++i) EXPECT_TRUE(store.written[i].defaultValue.Equals(defaults[i])) << i;
  EXPECT_EQ(store.written[7].value.ToFont(), calendar->Font());

  calendar->ReadProperties(store);
  EXPECT_EQ(store.read, std::vector<std::string>(KeyOrder.begin(), KeyOrder.end() - 1));
}

// A newly placed control keeps its initial switches, which differ from the store's defaults for two of them; its
// font is stored since its size follows the height (14 points), not the ambient font's 8.25.
TEST_F(PersistenceTest, ANewControlStoresTheTwoSwitchesOffAndItsFont) {
  const ordered_json properties = SavedProperties();
  EXPECT_EQ(Keys(properties), (std::vector<std::string>{"DblClckEvent", "ReturnkeyEvent", "Font"}));
  EXPECT_EQ(properties["DblClckEvent"], false);
  EXPECT_EQ(properties["ReturnkeyEvent"], false);
  EXPECT_EQ(properties["Font"]["font"], "DejaVu Sans");
  EXPECT_EQ(properties["Font"]["size"], 14);

  qmCalendar& loaded = LoadFresh();
  EXPECT_FALSE(loaded.SnglClckEvent());
  EXPECT_FALSE(loaded.DblClckEvent());
  EXPECT_FALSE(loaded.ReturnkeyEvent());
}

TEST_F(PersistenceTest, AllSwitchesOnStoreOnlyTheSingleClick) {
  calendar->SetSnglClckEvent(true);
  calendar->SetDblClckEvent(true);
  calendar->SetReturnkeyEvent(true);
  const ordered_json properties = SavedProperties();
  EXPECT_EQ(Keys(properties), (std::vector<std::string>{"SnglClckEvent", "Font"}));
  EXPECT_EQ(properties["SnglClckEvent"], true);
  qmCalendar& loaded = LoadFresh();
  EXPECT_TRUE(loaded.SnglClckEvent() && loaded.DblClckEvent() && loaded.ReturnkeyEvent());
}

// Every setting comes back in a fresh form; the selected date and the marks are never stored, so the loaded
// calendar starts on today's date with no marks. (The font's weight is not a setting: painting sets the bold of
// picCalendar's font cell by cell.)
TEST_F(PersistenceTest, AConfiguredCalendarComesBackFromItsFormFile) {
  calendar->SetSelectedForeColor(Yellow);
  calendar->SetSelectedBackColor(platform::SystemColor::ButtonFace);
  calendar->SetLanguage(4);
  calendar->SetFirstDayOfWeek(2);
  calendar->SetSnglClckEvent(true);
  calendar->SetReturnkeyEvent(true);
  platform::FontPtr font = platform::Font::Create("DejaVu Serif", 12);
  font->SetItalic(true);
  calendar->SetFont(font);
  calendar->SetToolTipText(u"ignored: the container's tooltip is stored");
  site->SetExtenderToolTipText(u"Välj ett datum");
  calendar->MarkDate(20, 3, 2001, Yellow, Red);
  calendar->SetSelectedDateYear(2010);

  const ordered_json properties = SavedProperties();
  // The stored tooltip is the container's, which the file holds once, among the control's stored keys.
  EXPECT_EQ(Keys(properties),
            (std::vector<std::string>{"SelectedForeColor", "SelectedBackColor", "DblClckEvent", "SnglClckEvent",
                                      "Language", "FirstDayOfWeek", "Font", "ToolTipText"}));
  EXPECT_EQ(properties["ToolTipText"], platform::ToUtf8(u"Välj ett datum"));
  EXPECT_EQ(host->Sites()[0]->Stored().Find("ToolTipText")->ToString(), u"Välj ett datum");
  EXPECT_FALSE(
      ordered_json::parse(platform::ReadTextFile(path, platform::FormFileMaxBytes))["controls"][0].contains("tooltip"));

  backend->SetToday({2, 6, 2002});
  qmCalendar& loaded = LoadFresh();
  EXPECT_EQ(loaded.SelectedForeColor(), Yellow);
  EXPECT_EQ(loaded.SelectedBackColor(), platform::SystemColor::ButtonFace);
  EXPECT_EQ(loaded.Language(), 4);
  EXPECT_EQ(loaded.FirstDayOfWeek(), 2);
  EXPECT_TRUE(loaded.SnglClckEvent());
  EXPECT_FALSE(loaded.DblClckEvent());
  EXPECT_TRUE(loaded.ReturnkeyEvent());
  EXPECT_EQ(loaded.Font()->Name(), "DejaVu Serif");
  EXPECT_TRUE(loaded.Font()->Italic());
  EXPECT_EQ(loaded.Font()->Size(), loaded.State().CalendarFontSize);
  EXPECT_EQ(loaded.ToolTipText(), u"Välj ett datum");
  EXPECT_EQ(loaded.SelectedDateDay(), 2);
  EXPECT_EQ(loaded.SelectedDateMonth(), 6);
  EXPECT_EQ(loaded.SelectedDateYear(), 2002);
  EXPECT_EQ(loaded.State().Marks.MarkCount(), 0);
}

// The stored "ToolTipText" is never read back: the loaded control shows the container's tooltip. Stored values are
// taken unchecked, a FirstDayOfWeek of 0 too; missing keys take the store's defaults.
TEST_F(PersistenceTest, ReadingTakesTheContainersTooltipAndStoredValuesUnchecked) {
  WriteForm({{"class", "qmCalendar"},
             {"name", "qmCalendar1"},
             {"width", 4200},
             {"height", 3600},
             {"tooltip", "from the container"},
             {"properties", {{"ToolTipText", "stale"}, {"FirstDayOfWeek", 0}, {"Language", 12}}}});
  qmCalendar& loaded = LoadFresh();
  EXPECT_EQ(loaded.ToolTipText(), u"from the container");
  EXPECT_EQ(loaded.FirstDayOfWeek(), 0);
  EXPECT_EQ(loaded.Language(), 12);
  EXPECT_TRUE(loaded.DblClckEvent());
  EXPECT_TRUE(loaded.ReturnkeyEvent());
  EXPECT_FALSE(loaded.SnglClckEvent());
  EXPECT_EQ(loaded.SelectedForeColor(), White);
  EXPECT_EQ(loaded.SelectedBackColor(), Blue);
}

// Without a stored font the calendar takes the ambient font's face on a copy of its own: sizing the calendar
// leaves the container's font, which every control of the form shares, as it was.
TEST_F(PersistenceTest, TheAmbientFontIsCopiedNotShared) {
  WriteForm({{"class", "qmCalendar"}, {"name", "qmCalendar1"}, {"width", 4200}, {"height", 3600}});
  fresh = std::make_unique<platform::FormHost>();
  platform::FontPtr ambient = platform::Font::Create("DejaVu Sans Mono", 9);
  fresh->SetAmbientFont(ambient);
  fresh->Load(path);
  auto& loaded = dynamic_cast<qmCalendar&>(fresh->Find("qmCalendar1")->Control());
  EXPECT_NE(loaded.Font(), ambient);
  EXPECT_EQ(loaded.Font()->Name(), "DejaVu Sans Mono");
  EXPECT_EQ(loaded.Font()->Size(), 14);
  EXPECT_EQ(ambient->Size(), 9);
}

struct FailRow {
  const char* failAt;
  size_t taken;  // keys read before the failure, which keep their new values
};

class FailingReadTest : public PersistenceTest, public ::testing::WithParamInterface<FailRow> {};

// A failing read ends the load: the keys before it keep their new values, the others their earlier ones, and
// nothing is painted. Without a failure the load paints once and takes the container's tooltip.
TEST_P(FailingReadTest, KeepsTheKeysReadBeforeAndPaintsNothing) {
  ScriptedStore store;
  platform::FontPtr font = platform::Font::Create("DejaVu Serif", 10);
  store.values = {{"SelectedForeColor", Variant(Yellow)},      {"SelectedBackColor", Variant(Green)},
                  {"DblClckEvent", Variant::Boolean(false)},   {"SnglClckEvent", Variant::Boolean(true)},
                  {"ReturnkeyEvent", Variant::Boolean(false)}, {"Language", Variant(int32_t{4})},
                  {"FirstDayOfWeek", Variant(int16_t{3})},     {"Font", Variant(font)}};
  store.failAt = GetParam().failAt;
  site->SetExtenderToolTipText(u"tip");
  calendar->MutableState().DblClckEvent = True16;
  calendar->MutableState().ReturnkeyEvent = True16;
  log.clear();
  const size_t taken = GetParam().taken;
  if (taken < 8) {
    EXPECT_EQ(ErrorOf([&] { calendar->ReadProperties(store); }), ErrorNumber::DeviceIoError);
  } else {
    calendar->ReadProperties(store);
  }
  const CalendarState& s = State();
  EXPECT_EQ(s.SelectedForeColor, taken > 0 ? Yellow : White);
  EXPECT_EQ(s.SelectedBackColor, taken > 1 ? Green : Blue);
  EXPECT_EQ(s.DblClckEvent, taken > 2 ? False16 : True16);
  EXPECT_EQ(s.SnglClckEvent, taken > 3 ? True16 : False16);
  EXPECT_EQ(s.ReturnkeyEvent, taken > 4 ? False16 : True16);
  EXPECT_EQ(s.Language, taken > 5 ? 4 : 0);
  EXPECT_EQ(s.FirstDayOfWeek, taken > 6 ? 3 : 1);
  EXPECT_EQ(calendar->Font()->Name(), taken > 7 ? "DejaVu Serif" : "DejaVu Sans");
  EXPECT_EQ(RedrawCount(), taken > 7 ? 1u : 0u);
  EXPECT_EQ(calendar->ToolTipText(), taken > 7 ? u"tip" : u"");
}

INSTANTIATE_TEST_SUITE_P(Keys, FailingReadTest,
                         ::testing::Values(FailRow{"SelectedForeColor", 0}, FailRow{"SelectedBackColor", 1},
                                           FailRow{"SnglClckEvent", 3}, FailRow{"Language", 5}, FailRow{"Font", 7},
                                           FailRow{"none", 8}),
                         [](const auto& info) { return std::string(info.param.failAt); });

// A stored font that is no font object fails the load of the form, which names the key and keeps what it had.
TEST_F(PersistenceTest, AStoredFontOfTheWrongTypeFailsTheLoad) {
  WriteForm({{"class", "qmCalendar"},
             {"name", "qmCalendar1"},
             {"width", 4200},
             {"height", 3600},
             {"properties", {{"Language", 3}, {"Font", "DejaVu Sans"}}}});
  platform::FormHost form;
  try {
    form.Load(path);
    ADD_FAILURE() << "loaded";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), ErrorNumber::BadFileFormat);
    EXPECT_NE(std::string(e.what()).find("key \"Font\""), std::string::npos) << e.what();
  }
  EXPECT_TRUE(form.Controls().empty());
}

}  // namespace
}  // namespace qm::calendar::test
