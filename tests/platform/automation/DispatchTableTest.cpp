// DispatchTable: lookup by name, the statuses of Invoke, errors of members, by-reference arguments.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/automation/Dispatch.h"
#include "tests/platform/automation/AutomationTestSupport.h"

namespace qm::platform {
namespace {

// DispatchTable is driven here by numeric id, where a failure comes back as a status and not as an
// exception. SetUp registers members that work on value_ or on their arguments alone, and Call
// invokes one of them, leaving its value in result_ and the details of an error in error_. Tests
// that need by-reference arguments or null outputs call Invoke on the table directly. The ids only
// have to be distinct and agree between registration and call.
constexpr DISPID ValueId = 1;
constexpr DISPID SwapId = 2;
constexpr DISPID FailId = 3;
constexpr DISPID CrashId = 4;
constexpr DISPID ItemId = 5;

// A small object: a 16-bit property "Value", an indexed read-only "Item", and methods.
class DispatchTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    table_.Add({"Value", ValueId, InvokeKind::PropertyGet, 0, [this](auto&) { return Variant(value_); }});
    // The argument count registered for a put leaves out the value: this one says 0 and yet takes
    // one argument, and a put with none is refused as a wrong count.
    table_.Add({"Value", ValueId, InvokeKind::PropertyPut, 0, [this](std::vector<Variant>& args) {
                  value_ = args.back().ToInt16();
                  return Variant();
                }});
    table_.Add({"Item", ItemId, InvokeKind::PropertyGet, 1,
                [](std::vector<Variant>& args) { return Variant(int32_t{args[0].ToInt32() * 10}); }});
    table_.Add({"Swap", SwapId, InvokeKind::Method, 2, [](std::vector<Variant>& args) {
                  // Value() takes the plain value out before the first write. A copy still tied to
                  // the caller's variable would change along with it, and both arguments would end
                  // up with the second value.
                  Variant first = args[0].Value();
                  args[0].Assign(args[1]);
                  args[1].Assign(first);
                  return Variant();
                }});
    table_.Add({"Fail", FailId, InvokeKind::Method, 0,
                [](auto&) -> Variant { throw Error(ErrorNumber::InvalidPropertyValue, "Invalid property value é"); }});
    // An exception that is not an Error must not escape from Invoke; the status table below
    // expects E_FAIL for it.
    table_.Add({"Crash", CrashId, InvokeKind::Method, 0, [](auto&) -> Variant { throw std::runtime_error("x"); }});
  }

  // The arguments are taken by value so that cases can pass temporary lists. Invoke works on this
  // copy, and changes to the list's own elements are not seen by the caller.
  HRESULT Call(DISPID id, InvokeKind kind, std::vector<Variant> args) {
    return table_.Invoke(id, kind, args, &result_, &error_);
  }

  DispatchTable table_;
  int16_t value_ = 3;
  Variant result_;
  ExcepInfo error_;
};

TEST_F(DispatchTableTest, NamesCompareWithoutCase) {
  DISPID id = 0;
  EXPECT_EQ(table_.GetIDsOfNames("vALUE", &id), S_OK);
  EXPECT_EQ(id, ValueId);
  EXPECT_EQ(table_.GetIDsOfNames("swap", &id), S_OK);
  EXPECT_EQ(id, SwapId);
  // The whole name has to match; a registered name followed by more letters is unknown.
  EXPECT_EQ(table_.GetIDsOfNames("Values", &id), DISP_E_UNKNOWNNAME);
  // A null output is refused even though the name exists.
  EXPECT_EQ(table_.GetIDsOfNames("Value", nullptr), E_POINTER);
}

TEST_F(DispatchTableTest, InvokeStatuses) {
  struct Case {
    const char* name;
    DISPID id;
    InvokeKind kind;
    std::vector<Variant> args;
    HRESULT expected;
  };
  // A known id called with a kind it lacks counts as member not found, just like an unknown id.
  // The put to Item passes an index and a value, the right count for an indexed put, so only the
  // kind is at fault. 32767.5 rounds to the even 32768, one more than 16 bits hold, and so
  // overflows.
  const std::vector<Case> cases = {
      {"get", ValueId, InvokeKind::PropertyGet, {}, S_OK},
      {"put takes the value last", ValueId, InvokeKind::PropertyPut, {Variant(int16_t{4})}, S_OK},
      {"indexed get", ItemId, InvokeKind::PropertyGet, {Variant(int16_t{2})}, S_OK},
      {"unknown id", 99, InvokeKind::PropertyGet, {}, DISP_E_MEMBERNOTFOUND},
      {"property called as method", ValueId, InvokeKind::Method, {}, DISP_E_MEMBERNOTFOUND},
      {"put by reference on a plain put", ValueId, InvokeKind::PropertyPutRef, {Variant()}, DISP_E_MEMBERNOTFOUND},
      {"read-only property put", ItemId, InvokeKind::PropertyPut, {Variant(), Variant()}, DISP_E_MEMBERNOTFOUND},
      {"put without a value", ValueId, InvokeKind::PropertyPut, {}, DISP_E_BADPARAMCOUNT},
      {"get with an argument", ValueId, InvokeKind::PropertyGet, {Variant()}, DISP_E_BADPARAMCOUNT},
      {"method short of arguments", SwapId, InvokeKind::Method, {Variant()}, DISP_E_BADPARAMCOUNT},
      {"put of a word", ValueId, InvokeKind::PropertyPut, {Variant(u"abc")}, DISP_E_TYPEMISMATCH},
      {"put of 32767.5", ValueId, InvokeKind::PropertyPut, {Variant(32767.5)}, DISP_E_OVERFLOW},
      {"member error", FailId, InvokeKind::Method, {}, DISP_E_EXCEPTION},
      {"foreign exception", CrashId, InvokeKind::Method, {}, E_FAIL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Call(c.id, c.kind, c.args), c.expected);
  }
}

TEST_F(DispatchTableTest, GetterValueGoesToResultWhichMayBeAbsent) {
  EXPECT_EQ(Call(ItemId, InvokeKind::PropertyGet, {Variant(int16_t{4})}), S_OK);
  // The 16-bit 4 is read as 32 bits and multiplied by 10, so the result is a 32-bit 40.
  EXPECT_TRUE(result_.Equals(Variant(int32_t{40})));
  std::vector<Variant> none;
  EXPECT_EQ(table_.Invoke(ValueId, InvokeKind::PropertyGet, none, nullptr, nullptr), S_OK);
  std::vector<Variant> bad{Variant(u"x")};
  EXPECT_EQ(table_.Invoke(ValueId, InvokeKind::PropertyPut, bad, nullptr, nullptr), DISP_E_TYPEMISMATCH);
  // The conversion of the text throws before the setter assigns, so value_ keeps its initial 3.
  EXPECT_EQ(value_, 3);
}

TEST_F(DispatchTableTest, MemberErrorFillsNumberAndText) {
  EXPECT_EQ(Call(FailId, InvokeKind::Method, {}), DISP_E_EXCEPTION);
  EXPECT_EQ(error_.number, ErrorNumber::InvalidPropertyValue);
  // The member throws UTF-8 text and the details hold UTF-16; the é shows that the text is
  // converted and not widened byte by byte.
  EXPECT_EQ(error_.description, u"Invalid property value é");
}

TEST_F(DispatchTableTest, ByReferenceArgumentsAreWrittenBack) {
  int16_t day = 5;
  std::u16string text = u"9";
  // Each write converts to the type of the variable it reaches: the text 9 becomes the number 9 in
  // day, and the old 5 becomes text.
  std::vector<Variant> args{Variant::RefI2(day), Variant::RefBStr(text)};
  EXPECT_EQ(table_.Invoke(SwapId, InvokeKind::Method, args, nullptr, nullptr), S_OK);
  EXPECT_EQ(day, 9);
  EXPECT_EQ(text, u"5");

  // A write the variable cannot hold fails the call and leaves it as it was.
  std::u16string word = u"many";
  std::vector<Variant> mismatched{Variant::RefI2(day), Variant::RefBStr(word)};
  // The first write, the word into the 16-bit variable, already fails, so the swap never reaches
  // its second write.
  EXPECT_EQ(table_.Invoke(SwapId, InvokeKind::Method, mismatched, nullptr, nullptr), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(day, 9);
}

TEST_F(DispatchTableTest, MemberMayExtendTheTableWhileItRuns) {
  constexpr DISPID GrowId = 6;
  table_.Add(
      {"Grow", GrowId, InvokeKind::Method, 0, [this](auto&) {
         // Forty members are added while Grow's own function is running. If that makes the table
         // move its entries, the running function must still be alive to finish its loop and
         // return 1. The call to 139 then shows that the last one added can be reached.
         for (DISPID id = 100; id < 140; ++id) {
           table_.Add({"Extra" + std::to_string(id), id, InvokeKind::Method, 0, [](auto&) { return Variant(); }});
         }
         return Variant(int16_t{1});
       }});
  EXPECT_EQ(Call(GrowId, InvokeKind::Method, {}), S_OK);
  EXPECT_TRUE(result_.Equals(Variant(int16_t{1})));
  EXPECT_EQ(Call(139, InvokeKind::Method, {}), S_OK);
}

}  // namespace
}  // namespace qm::platform
