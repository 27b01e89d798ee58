// Calls by name and the errors a run-time caller sees for each failed status.
#include <gtest/gtest.h>

#include <vector>

#include "platform/automation/Dispatch.h"
#include "tests/platform/automation/AutomationTestSupport.h"

namespace qm::platform {
namespace {

using test::ErrorOf;

// These tests cover the translation between statuses and error numbers in both directions, and
// then calls made by name on a small object. The fixture registers lambdas in a DispatchTable that
// read and write its own enabled_ and font_. PutProperty, PutPropertyRef, GetProperty and
// CallMethod look a member up by name and run it, and a failure comes out as a thrown Error.
// ErrorOf reduces that to its number, with 0 for no error, so most checks are tables of a call and
// the number it should give.
TEST(DispatchErrors, ThrowIfFailedMapsStatusesToErrorNumbers) {
  struct Case {
    const char* name;
    HRESULT status;
    ExcepInfo error;
    int32_t expected;
  };
  // The number in the error details counts only for DISP_E_EXCEPTION: 380 is passed on, and empty
  // details give the general AutomationError. Success statuses, S_FALSE among them, throw nothing,
  // and a status without a mapping becomes the error number itself.
  const std::vector<Case> cases = {
      {"success", S_OK, {}, 0},
      {"success with false", S_FALSE, {}, 0},
      {"member error", DISP_E_EXCEPTION, {380, u"Invalid property value"}, 380},
      {"member error without a number", DISP_E_EXCEPTION, {}, AutomationError},
      {"type mismatch", DISP_E_TYPEMISMATCH, {}, ErrorNumber::TypeMismatch},
      {"overflow", DISP_E_OVERFLOW, {}, ErrorNumber::Overflow},
      {"unknown name", DISP_E_UNKNOWNNAME, {}, ErrorNumber::MethodNotSupported},
      {"member not found", DISP_E_MEMBERNOTFOUND, {}, ErrorNumber::MethodNotSupported},
      {"argument count", DISP_E_BADPARAMCOUNT, {}, WrongArgumentCountError},
      {"invalid argument", E_INVALIDARG, {}, ErrorNumber::InvalidProcedureCall},
      {"any other failure keeps its status", E_FAIL, {}, E_FAIL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ErrorOf([&] { ThrowIfFailed(c.status, c.error); }), c.expected);
  }
  // ErrorOf keeps only the number, so the text is checked with a try block of its own. FAIL
  // returns from the test when nothing was thrown.
  try {
    ThrowIfFailed(DISP_E_BADPARAMCOUNT, {});
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "Wrong number of arguments or invalid property assignment");
  }
}

// The way back loses detail: type mismatch and overflow have statuses of their own, while the
// other numbers tried here share DISP_E_EXCEPTION and can be told apart only by the number carried
// beside it.
TEST(DispatchErrors, StatusForErrorNumber) {
  EXPECT_EQ(StatusForError(ErrorNumber::TypeMismatch), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(StatusForError(ErrorNumber::Overflow), DISP_E_OVERFLOW);
  EXPECT_EQ(StatusForError(ErrorNumber::InvalidPropertyValue), DISP_E_EXCEPTION);
  EXPECT_EQ(StatusForError(InvalidUseOfNullError), DISP_E_EXCEPTION);
}

// An object with a Boolean property, a read-only one, a font set by reference and a method.
class DispatchCallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The getter and the setter share one name and one id and differ only in their kind. Count has
    // no setter and Font only a by-reference one, which the failure cases below rely on.
    table_.Add({"Enabled", 1, InvokeKind::PropertyGet, 0, [this](auto&) { return Variant::Boolean(enabled_); }});
    table_.Add({"Enabled", 1, InvokeKind::PropertyPut, 0, [this](std::vector<Variant>& args) {
                  // The value of a put is the last argument, after any indexes, so it is taken
                  // from the back.
                  enabled_ = args.back().ToBool();
                  return Variant();
                }});
    table_.Add({"Count", 2, InvokeKind::PropertyGet, 0, [](auto&) { return Variant(int16_t{12}); }});
    table_.Add({"Font", 3, InvokeKind::PropertyPutRef, 0, [this](std::vector<Variant>& args) {
                  font_ = args.back().ToFont();
                  return Variant();
                }});
    table_.Add({"Next", 4, InvokeKind::Method, 1, [](std::vector<Variant>& args) {
                  int16_t day = args[0].ToInt16();
                  // Thrown before anything is assigned, so a refused call leaves its argument as
                  // it was.
                  if (day == 31) throw Error(ErrorNumber::InvalidProcedureCall, "Kein Tag nach dem 31.");
                  // day + 1 is computed as an int, and the braces reject a narrowing conversion,
                  // so the cast is needed. Assign writes through a by-reference argument into the
                  // caller's variable.
                  args[0].Assign(Variant(int16_t{static_cast<int16_t>(day + 1)}));
                  return Variant(u"done");
                }});
  }

  DispatchTable table_;
  bool enabled_ = false;
  FontPtr font_;
};

TEST_F(DispatchCallTest, PropertiesByName) {
  PutProperty(table_, "enabled", Variant(int16_t{1}));  // a 16-bit 1 arrives as true
  EXPECT_TRUE(enabled_);
  EXPECT_TRUE(GetProperty(table_, "Enabled").Equals(Variant::Boolean(true)));
  // The text is converted by ToBool inside the setter; the word's case does not matter.
  PutProperty(table_, "Enabled", Variant(u"False"));
  EXPECT_FALSE(enabled_);
  FontPtr font = Font::Create("DejaVu Sans", 11);
  PutPropertyRef(table_, "Font", Variant(font));
  // Compares the pointers: the object must hold the very font it was given, not an equal one.
  EXPECT_EQ(font_, font);
}

TEST_F(DispatchCallTest, MethodByNameWritesBackByReferenceArguments) {
  int16_t day = 4;
  // RefI2 ties the argument to day, so the member's Assign turns the 4 into 5 in the variable
  // itself. The name is found although its case differs.
  std::vector<Variant> args{Variant::RefI2(day)};
  EXPECT_EQ(CallMethod(table_, "NEXT", args).ToString(), u"done");
  EXPECT_EQ(day, 5);
}

TEST_F(DispatchCallTest, FailuresThrowTheErrorsARunTimeCallerExpects) {
  std::vector<Variant> none;
  std::vector<Variant> lastDay{Variant(int16_t{31})};
  std::vector<Variant> word{Variant(u"x")};
  struct Case {
    const char* name;
    std::function<void()> call;
    int32_t expected;
  };
  // The property helpers report a missing name and a wrong kind alike as PropertyNotFound, where
  // CallMethod gives MethodNotSupported for both. The last four cases fail inside a member or its
  // conversions: 1e999, for example, is well-formed text but too large for a double, so it is an
  // overflow and not a type mismatch.
  const std::vector<Case> cases = {
      {"get of unknown property", [&] { GetProperty(table_, "Colour"); }, ErrorNumber::PropertyNotFound},
      {"put of unknown property", [&] { PutProperty(table_, "Colour", Variant()); }, ErrorNumber::PropertyNotFound},
      {"put of read-only property", [&] { PutProperty(table_, "Count", Variant()); }, ErrorNumber::PropertyNotFound},
      {"plain put of a reference property", [&] { PutProperty(table_, "Font", Variant(Font::Create())); },
       ErrorNumber::PropertyNotFound},
      {"unknown method", [&] { CallMethod(table_, "Previous", none); }, ErrorNumber::MethodNotSupported},
      {"property called as method", [&] { CallMethod(table_, "Count", none); }, ErrorNumber::MethodNotSupported},
      {"method short of arguments", [&] { CallMethod(table_, "Next", none); }, WrongArgumentCountError},
      {"get with an index it does not take", [&] { GetProperty(table_, "Count", {Variant()}); },
       WrongArgumentCountError},
      {"member's own error", [&] { CallMethod(table_, "Next", lastDay); }, ErrorNumber::InvalidProcedureCall},
      {"type mismatch inside the member", [&] { CallMethod(table_, "Next", word); }, ErrorNumber::TypeMismatch},
      {"overflow inside the member", [&] { PutProperty(table_, "Enabled", Variant(u"1e999")); }, ErrorNumber::Overflow},
      {"font put of a number", [&] { PutPropertyRef(table_, "Font", Variant(int32_t{1})); }, ErrorNumber::TypeMismatch},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ErrorOf(c.call), c.expected);
  }
}

TEST_F(DispatchCallTest, MemberErrorKeepsItsText) {
  std::vector<Variant> lastDay{Variant(int16_t{31})};
  try {
    // The text passes from the member's exception through the call's status and details into a new
    // Error, and has to arrive unchanged.
    CallMethod(table_, "Next", lastDay);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), ErrorNumber::InvalidProcedureCall);
    EXPECT_STREQ(e.what(), "Kein Tag nach dem 31.");
  }
}

}  // namespace
}  // namespace qm::platform
