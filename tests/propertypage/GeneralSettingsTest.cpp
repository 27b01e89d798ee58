// The General page's lists, loading the seven settings from the first selected control and writing them back.
#include <string>
#include <vector>

#include "calendar/Languages.h"
#include "control/CalendarTypeLibrary.h"
#include "tests/propertypage/GeneralFixture.h"

namespace qm::propertypage::test {
namespace {

// Most tests here put values straight into the first fake, load, and look at the controls, then
// apply and look at what the fake holds. Setting and reading a value directly on the fake bypasses
// its setters and leaves its call log alone, so the log shows just what the page did. A load reads
// the settings one after another and an apply writes them in a fixed order, so a failure part way
// leaves the earlier ones done and the later ones untouched.
std::vector<std::u16string> Entries(const platform::ComboBox& list) {
  std::vector<std::u16string> out;
  for (int32_t i = 0; i < list.ListCount(); ++i) out.push_back(list.List(i));
  return out;
}

// The fixture's constructor has already run the initialisation but no load, so the language list
// is filled and still has no choice, index -1.
TEST_F(GeneralTest, InitializeFillsBothListsInTheirOrderWithNoEntryChosen) {
  EXPECT_EQ(Entries(page->LanguageCombo),
            (std::vector<std::u16string>{u"English", u"Spanish", u"French", u"German", u"Swedish", u"Norwegian",
                                         u"Danish", u"Dutch", u"Italian", u"Portuguese"}));
  EXPECT_EQ(Entries(page->FirstDayOfWeekCombo),
            (std::vector<std::u16string>{u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday",
                                         u"Saturday"}));
  EXPECT_EQ(page->LanguageCombo.ListIndex(), -1);
  // A second initialisation does not double the entries.
  page->PageInitialize();
  EXPECT_EQ(page->LanguageCombo.ListCount(), 10);
  EXPECT_EQ(page->FirstDayOfWeekCombo.ListCount(), 7);
}

// The page's list, the published enumeration and the name tables all follow the one table of languages: entry
// i of the list is the member of value i, as the type library publishes it.
TEST_F(GeneralTest, TheLanguageListAndThePublishedEnumerationFollowTheLanguageTable) {
  const platform::TypeInfo* published = control::CalendarTypeLibrary().Find("Languagecodes");
  // Stops the test here, as the lines below dereference the pointer. The size checks that follow
  // are assertions too, since the loop uses one index for all three sequences.
  ASSERT_NE(published, nullptr);
  ASSERT_EQ(published->values.size(), calendar::LanguageMembers.size());
  ASSERT_EQ(page->LanguageCombo.ListCount(), static_cast<int32_t>(calendar::LanguageMembers.size()));
  for (size_t i = 0; i < calendar::LanguageMembers.size(); ++i) {
    const calendar::LanguageMember& member = calendar::LanguageMembers[i];
    SCOPED_TRACE(std::string(member.Name));
    EXPECT_EQ(published->values[i].name, member.Name);
    EXPECT_EQ(published->values[i].value, member.Value);
    EXPECT_EQ(published->values[i].helpString, calendar::LanguageDisplayName(member));
    EXPECT_EQ(page->LanguageCombo.List(static_cast<int32_t>(i)), calendar::LanguageDisplayName(member));
  }
}

// The second control gets values of its own, a true double-click switch and language 8, so that a
// page reading or writing the wrong control would show.
TEST_F(GeneralTest, LoadsTheFirstControlOnlyAndApplyChangesOnlyIt) {
  first->Set("SnglClckEvent", Variant::Boolean(true));
  first->Set("SelectedBackColor", Variant(int32_t{0x000000FF}));
  // The cast keeps the bit pattern: 0x80000008 is held as the signed number -2147483640 and has to
  // come out of the button as the same unsigned value. The write-back check below covers the way
  // back.
  first->Set("SelectedForeColor", Variant(static_cast<int32_t>(0x80000008u)));
  first->Set("Language", Variant(int32_t{3}));
  first->Set("FirstDayOfWeek", Variant(int32_t{5}));
  second->Set("DblClckEvent", Variant::Boolean(true));
  second->Set("Language", Variant(int32_t{8}));
  Load();
  EXPECT_EQ(page->chkSnglClckEvent.Value(), 1);
  EXPECT_EQ(page->chkDblClckEvent.Value(), 0);
  EXPECT_EQ(page->chkReturnkeyEvent.Value(), 0);
  EXPECT_EQ(page->ctlSelBackgroundColour().SelectedColor(), 0x000000FFu);
  EXPECT_EQ(page->ctlSelForegroundColour().SelectedColor(), 0x80000008u);
  EXPECT_EQ(page->LanguageCombo.Text(), u"German");
  // Weekdays count from 1 and list entries from 0, so 5 is entry 4, Thursday. Languages need no
  // shift: 3 is entry 3, German.
  EXPECT_EQ(page->FirstDayOfWeekCombo.Text(), u"Thursday");
  EXPECT_TRUE(page->ctlSelBackgroundColourSite().Window().Visible());
  EXPECT_TRUE(page->ctlSelForegroundColourSite().Window().Visible());

  // Changes the controls from code instead of by a click; the apply takes what the controls hold
  // at that moment.
  page->chkReturnkeyEvent.SetValue(1);
  page->LanguageCombo.SetListIndex(9);
  Apply();
  EXPECT_TRUE(first->Value("ReturnkeyEvent").ToBool());
  EXPECT_EQ(first->Value("Language").ToInt32(), 9);
  EXPECT_EQ(first->Value("SelectedForeColor").ToInt32(), static_cast<int32_t>(0x80000008u));
  // An empty log means that the second control was not even read.
  EXPECT_TRUE(second->calls.empty());
  EXPECT_TRUE(second->Value("DblClckEvent").ToBool());
  EXPECT_EQ(second->Value("Language").ToInt32(), 8);
}

TEST_F(GeneralTest, FirstDayOfWeekTwoShowsMondayAndSaturdayIsStoredAsSeven) {
  first->Set("FirstDayOfWeek", Variant(int32_t{2}));
  Load();
  EXPECT_EQ(page->FirstDayOfWeekCombo.Text(), u"Monday");
  PickEntry(page->FirstDayOfWeekCombo, 6);
  EXPECT_EQ(page->FirstDayOfWeekCombo.Text(), u"Saturday");
  Apply();
  // The type is the fake's doing: its setter keeps numbers at 32 bits, although the page sends the
  // weekday as a 16-bit value. Entry 6 becomes 6 + 1 = 7.
  EXPECT_EQ(first->Value("FirstDayOfWeek").Type(), VarType::I4);
  EXPECT_EQ(first->Value("FirstDayOfWeek").ToInt32(), 7);
}

TEST_F(GeneralTest, ApplyWithoutEditsWritesAllSevenInOrderWithSixNotifications) {
  first->Set("DblClckEvent", Variant::Boolean(true));
  first->Set("SelectedBackColor", Variant(int32_t{0x00C0FFEE}));
  first->Set("SelectedForeColor", Variant(int32_t{0x00123456}));
  first->Set("Language", Variant(int32_t{4}));
  first->Set("FirstDayOfWeek", Variant(int32_t{7}));
  Load();
  // Removes the reads of the load, so that the log holds nothing but the writes of the apply.
  first->calls.clear();
  Apply();
  // Both the order and the type of each write are fixed. The switches arrive as the 16-bit numbers
  // 0 and 1, not as Booleans, the colours as 32-bit numbers and the list choices as 16-bit ones.
  const std::vector<Call> expected = {{"put DblClckEvent", VarType::I2, 1},
                                      {"put SnglClckEvent", VarType::I2, 0},
                                      {"put ReturnkeyEvent", VarType::I2, 0},
                                      {"put SelectedBackColor", VarType::I4, 0x00C0FFEE},
                                      {"put SelectedForeColor", VarType::I4, 0x00123456},
                                      {"put Language", VarType::I2, 4},
                                      {"put FirstDayOfWeek", VarType::I2, 7}};
  // Must stop the test on a mismatch, because the loop indexes the log by the expected count.
  ASSERT_EQ(first->calls.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].what);
    EXPECT_EQ(first->calls[i].what, expected[i].what);
    EXPECT_EQ(first->calls[i].type, expected[i].type);
    EXPECT_EQ(first->calls[i].value, expected[i].value);
  }
  // Seven writes give six notifications because the setter for the first weekday does not notify.
  EXPECT_EQ(first->notifications, (std::vector<std::string>{"DblClckEvent", "SnglClckEvent", "ReturnkeyEvent",
                                                            "SelectedBackColor", "SelectedForeColor", "Language"}));
  EXPECT_TRUE(first->Value("DblClckEvent").ToBool());
  EXPECT_FALSE(first->Value("SnglClckEvent").ToBool());
  EXPECT_EQ(first->Value("SelectedBackColor").ToInt32(), 0x00C0FFEE);
  EXPECT_EQ(first->Value("FirstDayOfWeek").ToInt32(), 7);
}

TEST_F(GeneralTest, AllThreeSwitchesTickedAndClearingDoubleClickStoresOnlyItFalse) {
  for (const char* name : {"SnglClckEvent", "DblClckEvent", "ReturnkeyEvent"}) first->Set(name, Variant::Boolean(true));
  Load();
  EXPECT_EQ(page->chkSnglClckEvent.Value(), 1);
  EXPECT_EQ(page->chkDblClckEvent.Value(), 1);
  EXPECT_EQ(page->chkReturnkeyEvent.Value(), 1);
  Click(page->chkDblClckEvent);
  EXPECT_EQ(page->chkDblClckEvent.Value(), 0);
  Apply();
  // The page sends a 16-bit 0 for a cleared box; the fake's setter turns it into a Boolean before
  // storing it.
  EXPECT_EQ(first->Value("DblClckEvent").Type(), VarType::Bool);
  EXPECT_FALSE(first->Value("DblClckEvent").ToBool());
  EXPECT_TRUE(first->Value("SnglClckEvent").ToBool());
  EXPECT_TRUE(first->Value("ReturnkeyEvent").ToBool());
}

// The values are set behind the fake's setter, which would turn each into a plain Boolean, so the
// page itself has to cope with Null, with an empty value and with numbers.
TEST_F(GeneralTest, ASwitchIsTickedOnlyForATrueValue) {
  struct Row {
    const char* name;
    Variant value;
    int16_t expected;
  };
  const Row rows[] = {{"null", Variant::Null(), 0},          {"empty", Variant(), 0},
                      {"false", Variant::Boolean(false), 0}, {"true", Variant::Boolean(true), 1},
                      {"16-bit 1", Variant(int16_t{1}), 1},  {"32-bit 0", Variant(int32_t{0}), 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Puts the box in the opposite state first, so a load that left it alone would fail. For Null
    // the box starts ticked and must end clear.
    page->chkReturnkeyEvent.SetValue(row.expected ? 0 : 1);
    first->Set("ReturnkeyEvent", row.value);
    Load();
    EXPECT_EQ(page->chkReturnkeyEvent.Value(), row.expected);
  }
}

// A value no entry stands for shows no entry, and an apply that leaves the list alone gives the control back
// what it holds.
TEST_F(GeneralTest, AValueOutsideAListShowsNoEntryAndIsWrittenBackUnchanged) {
  struct Row {
    const char* property;
    int32_t value;
    int32_t stored;  // what the control holds after the apply
  };
  // 70000 does not fit the 16 bits used for a chosen entry. Cut to that size it would come back as
  // 70000 - 65536 = 4464, so the row proves that the value held is returned whole.
  const Row rows[] = {{"Language", 10, 10},
                      {"Language", -1, -1},
                      {"Language", 70000, 70000},
                      {"FirstDayOfWeek", 8, 8},
                      {"FirstDayOfWeek", -3, -3},
                      // The control's own setter turns a first weekday of 0 into 1.
                      {"FirstDayOfWeek", 0, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.property) + " " + std::to_string(row.value));
    first->Set("Language", Variant(int32_t{2}));
    first->Set("FirstDayOfWeek", Variant(int32_t{3}));
    // This first load chooses real entries, French and Tuesday. The -1 seen after the second load
    // therefore shows that the old choice was cleared, not that nothing had been chosen.
    Load();
    first->Set(row.property, Variant(row.value));
    Load();
    const platform::ComboBox& list = std::string(row.property) == "Language" ? page->LanguageCombo
                                                                             : page->FirstDayOfWeekCombo;
    EXPECT_EQ(list.ListIndex(), -1);
    Apply();
    EXPECT_EQ(first->Value(row.property).ToInt32(), row.stored);
    // The other property must keep its valid value: 3 for the weekday when the language is under
    // test, 2 for the language otherwise.
    EXPECT_EQ(first->Value(std::string(row.property) == "Language" ? "FirstDayOfWeek" : "Language").ToInt32(),
              std::string(row.property) == "Language" ? 3 : 2);
  }
}

TEST_F(GeneralTest, AFailingReadEndsTheLoadWithTheEarlierSettingsShown) {
  first->Set("DblClckEvent", Variant::Boolean(true));
  first->Set("SelectedBackColor", Variant(int32_t{0x000080}));
  first->Set("SelectedForeColor", Variant(int32_t{0x008000}));
  first->FailGetOf("SelectedForeColor");
  // A try block instead of EXPECT_THROW, so that the error's number can be checked. FAIL leaves
  // the test at once if nothing is thrown.
  try {
    Load();
    FAIL() << "the load went through";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), ErrorNumber::InvalidPropertyValue);
  }
  EXPECT_EQ(page->chkDblClckEvent.Value(), 1);
  EXPECT_EQ(page->ctlSelBackgroundColour().SelectedColor(), 0x000080u);
  // The read of this colour threw, so the button still has its default and not the 0x008000 set
  // above.
  EXPECT_EQ(page->ctlSelForegroundColour().SelectedColor(), colorbutton::DefaultSelectedColor);
  // The steps after the failure did not run: the buttons stay hidden and the lists show nothing.
  EXPECT_FALSE(page->ctlSelForegroundColourSite().Window().Visible());
  EXPECT_EQ(page->LanguageCombo.ListIndex(), -1);
  EXPECT_EQ(site.marks, 0);
}

TEST_F(GeneralTest, AFailingWriteEndsTheApplyWithTheEarlierSettingsWritten) {
  Load();
  page->chkSnglClckEvent.SetValue(1);
  page->LanguageCombo.SetListIndex(5);
  first->FailPutOf("SelectedBackColor");
  EXPECT_THROW(Apply(), Error);
  EXPECT_TRUE(first->Value("SnglClckEvent").ToBool());
  // The list shows entry 5, but the language comes after the background colour in the order of
  // writing, so the apply never got to it and the fake keeps its initial 0.
  EXPECT_EQ(first->Value("Language").ToInt32(), 0);
  // The fake logs a call before it throws, which makes the refused write the last entry.
  EXPECT_EQ(first->calls.back().what, "put SelectedBackColor");
}

TEST_F(GeneralTest, WithNothingSelectedLoadAndApplyFailAndTouchNothing) {
  // Only the site's list is emptied. The fixture still holds the fake, so its log can be read
  // afterwards.
  site.selection.clear();
  EXPECT_THROW(Load(), Error);
  EXPECT_THROW(Apply(), Error);
  EXPECT_TRUE(first->calls.empty());
}

}  // namespace
}  // namespace qm::propertypage::test
