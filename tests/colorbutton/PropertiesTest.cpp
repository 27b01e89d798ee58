// SelectedColor: its default, stored property, notification and repaint, dispatch, and the class registration.
#include "platform/automation/Dispatch.h"
#include "platform/container/ControlRegistry.h"
#include "platform/core/Error.h"
#include "tests/colorbutton/ColorButtonFixture.h"

namespace qm::colorbutton::test {
namespace {

using platform::DrawKind;
using platform::DrawLog;
using platform::Variant;

// A bare store of stored properties.
class MapStore : public platform::PropertyStore {
 public:
  // A missing key yields the caller's default; the store itself knows no defaults.
  Variant ReadStoredProperty(const std::string& key, const Variant& defaultValue) override {
    const Variant* v = values.Find(key);
    return v ? *v : defaultValue;
  }
  // Writing the default also removes an older entry, so the key never keeps a value that was set
  // back.
  void WriteStoredProperty(const std::string& key, const Variant& value, const Variant& defaultValue) override {
    if (value.Equals(defaultValue)) values.Remove(key);
    else values.Set(key, value);
  }
  // Open to the tests, which fill it directly and so bypass the rule about defaults.
  platform::StoredProperties values;
};

// Drawing the face starts with exactly one Cls, so this counts complete repaints. Each comparison
// adds 0 or 1.
int CountCls(const DrawLog& log) {
  int n = 0;
  for (const auto& op : log) n += op.kind == DrawKind::Cls;
  return n;
}

TEST_F(ColorButtonTest, NewControlIsWhiteAndStoresNothing) {
  PlaceForm(0, 0);
  AddButton();
  EXPECT_EQ(button->SelectedColor(), 0x00FFFFFFu);
  site->SaveProperties();
  EXPECT_TRUE(site->Stored().Entries().empty());
  // A system colour has its top bit set and is negative when read as a 32-bit integer; the cast
  // back to unsigned below makes the values comparable.
  button->SetSelectedColor(0x8000000F);
  site->SaveProperties();
  ASSERT_NE(site->Stored().Find("SelectedColor"), nullptr);
  EXPECT_EQ(static_cast<uint32_t>(site->Stored().Find("SelectedColor")->ToInt32()), 0x8000000Fu)
      << "a system colour is stored unchanged";
  // Going back to the default must delete the entry saved before, not store white.
  button->SetSelectedColor(0x00FFFFFF);
  site->SaveProperties();
  EXPECT_EQ(site->Stored().Find("SelectedColor"), nullptr);
}

TEST_F(ColorButtonTest, EverySetNotifiesAndRepaintsAlsoWithTheSameValue) {
  PlaceForm(0, 0);
  AddButton();
  DrawLog log;
  site->Surface().SetRecorder(&log);
  button->SetSelectedColor(0x00FFFFFF);
  button->SetSelectedColor(0x00FFFFFF);
  site->Surface().SetRecorder(nullptr);
  EXPECT_EQ(notifications, (std::vector<std::string>{"SelectedColor", "SelectedColor"}));
  EXPECT_EQ(CountCls(log), 2);
  // Operation 2 is the swatch of the first repaint, after the clearing and the border.
  EXPECT_EQ(log[2].color, 0x00FFFFFFu) << "the swatch in the colour set";
}

TEST_F(ColorButtonTest, ReadingStoredPropertiesNeitherNotifiesNorRepaints) {
  PlaceForm(0, 0);
  AddButton();
  MapStore store;
  store.values.Set("SelectedColor", Variant(int32_t{0x00123456}));
  DrawLog log;
  site->Surface().SetRecorder(&log);
  // Loading goes past the setter's effects: the value arrives, but there is no notification and no
  // drawing.
  button->ReadProperties(store);
  site->Surface().SetRecorder(nullptr);
  EXPECT_EQ(button->SelectedColor(), 0x00123456u);
  EXPECT_TRUE(notifications.empty());
  EXPECT_TRUE(log.empty());

  MapStore empty;
  // The button still holds 0x00123456 here, so white proves that a missing key resets the colour
  // and does not keep the old one.
  button->ReadProperties(empty);
  EXPECT_EQ(button->SelectedColor(), 0x00FFFFFFu) << "a missing key reads as the default";
}

TEST_F(ColorButtonTest, StoredTextThatIsNoNumberFailsTheRead) {
  PlaceForm(0, 0);
  AddButton();
  MapStore store;
  store.values.Set("SelectedColor", Variant(u"blue"));
  try {
    button->ReadProperties(store);
    // Reached only if the read returns normally. An exception of another type is not caught here
    // and fails the test too.
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), ErrorNumber::TypeMismatch);
  }
}

TEST_F(ColorButtonTest, StoredColourSurvivesTheFormFile) {
  // The class must be registered before a control can be created by its name.
  RegisterColorButtonClass();
  EXPECT_EQ(platform::CreateControl("ColorButton")->ClassName(), "ColorButton");
  PlaceForm(0, 0);
  AddButton().SetSelectedColor(0x000080FF);
  const std::string path = std::string(QM_BINARY_DIR) + "/colorbutton-form.json";
  host.Save(path);
  // A second, empty host, so whatever it contains after Load came from the file and not from the
  // button above.
  platform::FormHost loaded;
  loaded.Load(path);
  auto* restored = dynamic_cast<ColorButton*>(&loaded.Find("ctlColor")->Control());
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->SelectedColor(), 0x000080FFu);
  // The released swatch covers pixels 6 to 32 across and 5 to 11 down, so (10, 8) lies well inside
  // it.
  EXPECT_EQ(loaded.Find("ctlColor")->Surface().PixelAt(10, 8), 0x0080FFu) << "the face shows the stored colour";
}

TEST_F(ColorButtonTest, SelectedColorByNameThroughDispatch) {
  PlaceForm(0, 0);
  AddButton();
  // The lower-case name has to find the property as well. The single notification checked below
  // shows that setting it this way behaves like one call of the setter.
  platform::PutProperty(button->Dispatch(), "selectedcolor", Variant(int32_t{0x00010203}));
  EXPECT_EQ(button->SelectedColor(), 0x00010203u);
  EXPECT_EQ(platform::GetProperty(button->Dispatch(), "SelectedColor").ToInt32(), 0x00010203);
  EXPECT_EQ(notifications, (std::vector<std::string>{"SelectedColor"}));
}

}  // namespace
}  // namespace qm::colorbutton::test
