// Form-file limits and odd values found by fuzzing, and a control that outlives its site.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/container/FormFile.h"
#include "platform/container/FormHost.h"
#include "platform/core/Error.h"

namespace qm::platform {
namespace {

const std::string Head = R"({"format": "qmcontrols-form", "version": 1, "controls": [)";

// Parsing either gives the form or the error text.
std::string Refusal(const std::string& text) {
  try {
    ParseFormFile(text, "form.json");
    return "";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), ErrorNumber::BadFileFormat);
    return e.what();
  }
}

// A document of `levels` nested levels: the form, its list of controls, then plain lists inside.
std::string Nested(int levels) {
  std::string inner = std::string(static_cast<size_t>(levels - 2), '[') +
                      std::string(static_cast<size_t>(levels - 2), ']');
  return Head + inner + "]}";
}

TEST(FormFileLimits, NestingIsRefusedWhileParsingPastTheLimit) {
  // At the limit the parser takes it (the list is then refused as no control); one more level is not parsed.
  EXPECT_EQ(Refusal(Nested(FormFileMaxDepth)).find("nested deeper"), std::string::npos);
  EXPECT_NE(Refusal(Nested(FormFileMaxDepth + 1)).find("nested deeper than 8 levels"), std::string::npos);
  // Far deeper input stops at the limit instead of growing the parser's stacks with it.
  EXPECT_NE(Refusal(std::string(100000, '[')).find("nested deeper"), std::string::npos);
  EXPECT_NE(Refusal(Head + std::string(100000, '[')).find("nested deeper"), std::string::npos);
}

TEST(FormFileLimits, FilesLargerThanTheLimitAreRefused) {
  std::string text = Head + "]}";
  text.resize(FormFileMaxBytes, ' ');
  EXPECT_EQ(Refusal(text), "");
  text += ' ';
  EXPECT_NE(Refusal(text).find("larger than"), std::string::npos);
}

TEST(FormFileLimits, MistypedFormatIsARefusalNotAnotherError) {
  for (const char* text : {R"({"format": 5, "version": 1})", R"({"format": null})", R"({"format": ["x"]})", "[1]"})
    EXPECT_NE(Refusal(text).find("not a qmcontrols form file"), std::string::npos) << text;
}

TEST(FormFileLimits, LargeUnsignedNumbersKeepTheirValue) {
  StoredForm form = ParseFormFile(Head + R"({"class": "X", "name": "x", "properties": {"Max": 18446744073709551615,
      "Bits": 4294967295, "Big": 9223372036854775808}}]})",
                                  "form.json");
  const StoredProperties& p = form.controls.at(0).properties;
  EXPECT_EQ(p.Find("Max")->Type(), VarType::R8);
  EXPECT_EQ(p.Find("Max")->ToDouble(), 18446744073709551615.0);
  EXPECT_EQ(p.Find("Big")->ToDouble(), 9223372036854775808.0);
  EXPECT_EQ(p.Find("Bits")->ToInt32(), -1);  // the 32 bits of a colour
}

// What is saved loads again: a tooltip the control also stores is written once, and a form past the reading
// limit is refused on saving with the old file kept.
TEST(FormFileLimits, NothingIsSavedThatWouldNotLoad) {
  const std::string path = ::testing::TempDir() + "/limits-" + std::to_string(::getpid()) + ".form";
  const std::u16string tip(3u << 20, u't');
  StoredForm form;
  form.controls.push_back(StoredControl{"X", "x", 0, 0, 100, 100, tip, {}});
  form.controls[0].properties.Set("ToolTipText", Variant(tip));
  WriteFormFile(path, form);
  const std::string saved = ReadTextFile(path, FormFileMaxBytes);
  StoredForm loaded = ParseFormFile(saved, path);
  EXPECT_EQ(loaded.controls.at(0).toolTip, tip);
  ASSERT_NE(loaded.controls.at(0).properties.Find("ToolTipText"), nullptr) << "the control's own key was left out";
  EXPECT_EQ(loaded.controls.at(0).properties.Find("ToolTipText")->ToString(), tip);

  form.controls[0].properties.Set("Big", Variant(std::u16string(1u << 20, u'b')));
  try {
    WriteFormFile(path, form);
    FAIL() << "a form past the limit was saved";
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find(path + ": cannot save: the form would take "), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("more than the 4194304 bytes a form file may have"), std::string::npos);
  }
  EXPECT_EQ(ReadTextFile(path, FormFileMaxBytes), saved);
  std::remove(path.c_str());
}

class Bare : public UserControl {
 public:
  static std::shared_ptr<Bare> Create() { return std::shared_ptr<Bare>(new Bare); }
  std::string ClassName() const override { return "Bare"; }
  IDispatch& Dispatch() override { return dispatch; }
  DispatchTable dispatch;

 protected:
  Bare() = default;
};

TEST(DetachedControl, ControlHeldPastItsRemovalHasNoSite) {
  HeadlessBackend backend;
  FormHost host;
  auto held = Bare::Create();
  host.Add(held, "Held", 0, 0, 600, 600);
  EXPECT_TRUE(held->HasSite());
  host.Remove(*host.Find("Held"));
  EXPECT_FALSE(held->HasSite());
  EXPECT_EQ(held->hWnd(), 0u);
}

}  // namespace
}  // namespace qm::platform
