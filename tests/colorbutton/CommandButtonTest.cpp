// The CommandButton that host forms use as their OK and cancel buttons: properties by name, keys, the form file.
#include "platform/automation/Dispatch.h"
#include "platform/container/ControlRegistry.h"
#include "platform/core/Error.h"
#include "tests/colorbutton/ColorButtonFixture.h"

namespace qm::colorbutton::test {
namespace {

using platform::Variant;

// Checks the form's push buttons in two ways: properties set by name followed by the keys that
// trigger them, and a save and reload through a form file. Both tests look at the control and at
// the inner button it wraps, since a property must reach both to have an effect.
TEST_F(ColorButtonTest, CommandButtonPropertiesByNameAndTheFormsKeys) {
  PlaceForm(100, 100);
  platform::CommandButton& ok = AddCommandButton("cmdOk", false, 0);
  platform::CommandButton& cancel = AddCommandButton("cmdCancel", false, 1500);
  platform::PutProperty(ok.Dispatch(), "Caption", Variant(u"OK"));
  platform::PutProperty(ok.Dispatch(), "Default", Variant::Boolean(true));
  // The lower-case name and the integer 1 are deliberate: the value must read back as true under
  // "Cancel", so case is ignored and the number is converted.
  platform::PutProperty(cancel.Dispatch(), "cancel", Variant(int16_t{1}));
  EXPECT_EQ(platform::GetProperty(ok.Dispatch(), "Caption").ToString(), u"OK");
  EXPECT_EQ(ok.Button()->Caption(), u"OK");
  EXPECT_TRUE(platform::GetProperty(cancel.Dispatch(), "Cancel").ToBool());
  EXPECT_THROW(platform::GetProperty(ok.Dispatch(), "SelectedColor"), Error);

  // The focus stays on OK for both keys, so Escape has to reach the cancel button through the
  // form.
  platform::SetFocus(ok.Button()->hWnd());
  backend.KeyDown(platform::VK_RETURN);
  backend.KeyDown(platform::VK_ESCAPE);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].control, "cmdOk");
  EXPECT_EQ(events[1].control, "cmdCancel");
}

TEST_F(ColorButtonTest, CommandButtonSurvivesTheFormFile) {
  // Registered before the load, which has to create the control again from what the file says.
  platform::RegisterCommandButtonClass();
  PlaceForm(0, 0);
  platform::CommandButton& cancel = AddCommandButton("cmdCancel", true);
  cancel.SetCaption(u"Cancel");
  const std::string path = std::string(QM_BINARY_DIR) + "/colorbutton-command-form.json";
  host.Save(path);
  platform::FormHost loaded;
  loaded.Load(path);
  auto* restored = dynamic_cast<platform::CommandButton*>(&loaded.Find("cmdCancel")->Control());
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->Caption(), u"Cancel");
  EXPECT_TRUE(restored->Cancel());
  EXPECT_TRUE(restored->Button()->Cancel());
  EXPECT_FALSE(restored->Default());
}

}  // namespace
}  // namespace qm::colorbutton::test
