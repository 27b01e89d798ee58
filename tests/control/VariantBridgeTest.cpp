// Published variants and run-time variants: values both ways, by-reference arguments written back, objects known again.
#include <gtest/gtest.h>

#include "control/DispatchObject.h"
#include "control/FontObject.h"
#include "control/VariantBridge.h"
#include "platform/core/Error.h"
#include "tests/control/ApiTestSupport.h"

namespace qm::control {
namespace {

using platform::Variant;
using platform::VarType;
using test::TextOf;

// Exercises the border between the published variants that hosts use and the run time's own, in
// both directions. Plain values are converted and compared; arguments by reference go through
// IncomingArguments or OutgoingArguments, where some writes land at once and others wait for
// WriteBack. Objects must come back as what they wrap, with reference counts balanced. Strings and
// references handed out by the published side are released by the test. ErrorOf turns a thrown
// Error into its number and gives 0 when nothing was thrown.
int32_t ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error& e) {
    return e.Number();
  }
  return 0;
}

TEST(VariantBridge, ValuesKeepTheirKindAndValueBothWays) {
  struct Row {
    const char* name;
    Variant value;
  };
  const Row rows[] = {
      {"empty", Variant()},
      {"null", Variant::Null()},
      {"16-bit", Variant(int16_t{-32768})},
      {"32-bit colour bits", Variant(uint32_t{0x80000005})},
      {"double", Variant(2.5)},
      {"true", Variant::Boolean(true)},
      {"false", Variant::Boolean(false)},
      {"text with letters beyond ASCII", Variant(u"Søndag, März")},
      {"empty text", Variant(u"")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    api::Variant published = ToApi(row.value);
    Variant back = FromApi(published);
    // The kind is compared as well as the value, so a number that came back in another width would
    // be noticed.
    EXPECT_EQ(back.Type(), row.value.Type());
    EXPECT_TRUE(back.Equals(row.value));
    // A published variant with text owns its string, so it is cleared once the value has been read
    // back and compared.
    api::VariantClear(published);
  }
  // Single precision has no published kind of its own: it crosses as a double.
  api::Variant single = ToApi(Variant(0.5f));
  EXPECT_EQ(single.type, api::VarType::R8);
  // 0.5 is exact in both precisions, which allows an exact comparison.
  EXPECT_EQ(single.r8, 0.5);
  // A Boolean other than -1 is still true, and arrives as -1.
  api::Variant one = api::VariantEmpty();
  one.type = api::VarType::Bool;
  one.boolean = 1;
  EXPECT_TRUE(FromApi(one).Equals(Variant::Boolean(true)));
}

TEST(VariantBridge, KindsAndReferencesThatDoNotConvertAreTypeMismatches) {
  api::Variant unknown = api::VariantEmpty();
  unknown.type = 77;
  EXPECT_EQ(ErrorOf([&] { FromApi(unknown); }), ErrorNumber::TypeMismatch);
  api::Variant nullRef = api::VariantRefI2(nullptr);
  // A null reference is refused while the arguments are being bound, before a call could write
  // through it.
  EXPECT_EQ(ErrorOf([&] { IncomingArguments bound(&nullRef, 1); }), ErrorNumber::TypeMismatch);
  api::Variant loop = api::VariantEmpty();
  loop.type = api::VarType::ByRef | api::VarType::Variant;
  // The variant refers to itself, so following references until a value is found would never end.
  // It has to be refused like any other mismatch.
  loop.refVariant = &loop;
  EXPECT_EQ(ErrorOf([&] { FromApi(loop); }), ErrorNumber::TypeMismatch);
}

TEST(VariantBridge, IncomingReferencesReachTheHostsVariables) {
  int16_t day = 4;
  int16_t flag = 0;
  double amount = 1.5;
  api::String text = api::StringAlloc(u"alt");
  api::Variant inner = api::VariantI4(7);
  api::Variant viaVariant = api::VariantEmpty();
  // This form refers to a whole variant, so the callee may change the kind of the value and not
  // just the value.
  viaVariant.type = api::VarType::ByRef | api::VarType::Variant;
  viaVariant.refVariant = &inner;
  api::Variant args[5] = {api::VariantRefI2(&day), api::VariantEmpty(), api::VariantEmpty(), api::VariantEmpty(),
                          viaVariant};
  args[1].type = api::VarType::ByRef | api::VarType::Bool;
  args[1].refBool = &flag;
  args[2].type = api::VarType::ByRef | api::VarType::R8;
  args[2].refR8 = &amount;
  args[3].type = api::VarType::ByRef | api::VarType::String;
  args[3].refString = &text;

  IncomingArguments bound(args, 5);
  std::vector<Variant>& a = bound.Args();
  a[0].Assign(Variant(int16_t{5}));
  EXPECT_EQ(day, 5) << "written at once, before the call is over";
  // A Boolean reference normalises what it is given: assigning 1 stores -1 in the host's variable.
  a[1].Assign(Variant(int16_t{1}));
  EXPECT_EQ(flag, -1);
  EXPECT_EQ(a[2].ToDouble(), 1.5);
  // The host's variable is a double, so the text has to be converted on its way there; the result
  // is checked after WriteBack.
  a[2].Assign(Variant(u"2.25"));
  a[3].Assign(Variant(u"neu"));
  EXPECT_EQ(a[4].ToInt32(), 7);
  a[4].Assign(Variant(u"any kind"));
  // Carries the values that were not written through directly to the host's variables. Its place
  // before the checks of amount, text and inner matters.
  bound.WriteBack();
  EXPECT_EQ(amount, 2.25);
  EXPECT_EQ(TextOf(text), u"neu");
  // The inner variant began as the 32-bit number 7 and is now a string, which the test has to
  // clear.
  ASSERT_EQ(inner.type, api::VarType::String);
  EXPECT_EQ(TextOf(inner.string), u"any kind");
  api::StringFree(text);
  api::VariantClear(inner);
}

TEST(VariantBridge, OutgoingReferencesHandTheVariableItselfOrWriteBack) {
  int16_t day = 31;
  int16_t flag = -1;
  int32_t colour = 0xFF;
  std::u16string name = u"alt";
  // The last argument is a plain value; it must go out without the by-reference flag, unlike the
  // four before it.
  std::vector<Variant> args{Variant::RefI2(day), Variant::RefBool(flag), Variant::RefI4(colour), Variant::RefBStr(name),
                            Variant(int16_t{9})};
  OutgoingArguments out(args);
  api::Variant* v = out.Data();
  ASSERT_EQ(out.Count(), 5u);
  EXPECT_EQ(v[0].type, api::VarType::ByRef | api::VarType::I2);
  // The address is the same, so a write by the host reaches day directly and needs no copying
  // back.
  EXPECT_EQ(v[0].refI2, &day);
  EXPECT_EQ(v[1].type, api::VarType::ByRef | api::VarType::Bool);
  EXPECT_EQ(v[2].refI4, &colour);
  // Text cannot hand over its variable, because the two sides store strings differently. It goes
  // out as a reference to a variant holding a copy.
  ASSERT_EQ(v[3].type, api::VarType::ByRef | api::VarType::Variant);
  EXPECT_EQ(TextOf(v[3].refVariant->string), u"alt");
  EXPECT_EQ(v[4].type, api::VarType::I2);
  // Plays the host replacing the text: the old string is freed before a new one is stored in its
  // place.
  api::VariantClear(*v[3].refVariant);
  *v[3].refVariant = api::VariantString(u"neu");
  out.WriteBack();
  // The new text arrives in the caller's variable only through WriteBack.
  EXPECT_EQ(name, u"neu");
}

TEST(VariantBridge, TheLibrarysObjectsComeBackAsWhatTheyWrap) {
  platform::FontPtr font = platform::Font::Create("DejaVu Sans", 10);
  api::IDispatch* published = ToApiObject(Variant(font));
  EXPECT_EQ(FromApiObject(published).ToFont(), font) << "the same shared font, not a copy";
  // Gives back the reference that ToApiObject handed out; the same is done for the host's object
  // further down.
  published->Release();

  test::HostObject host;
  Variant wrapped = FromApiObject(&host);
  EXPECT_EQ(host.refs, 2u) << "the run time holds the host's object";
  api::IDispatch* again = ToApiObject(wrapped);
  EXPECT_EQ(again, &host) << "a host's object goes back as itself";
  again->Release();
  // Dropping the run-time value releases its hold, which brings the count from 2 back to 1. A
  // leaked or doubled reference would show here.
  wrapped = Variant();
  EXPECT_EQ(host.refs, 1u);

  EXPECT_EQ(FromApiObject(nullptr).ToFont(), nullptr) << "Nothing";
}

TEST(VariantBridge, AHostsObjectIsCalledByNameFromTheRunTime) {
  test::HostObject host;
  // Gives the host one name only; looking up another one fails, and the last check relies on that.
  host.ids[u"Count"] = 7;
  host.onInvoke = [](api::DISPID, uint16_t kind, api::Variant* args, uint32_t count, api::Variant* result,
                     api::ExceptionInfo* error) -> api::HRESULT {
    if (kind == api::InvokeKind::PropertyGet) {
      *result = api::VariantI4(41);
      return api::S_OK;
    }
    // A put with text plays a host that refuses the value, reporting number and description
    // through the error record rather than the status alone.
    if (count == 1 && args[0].type == api::VarType::String) {
      error->number = 380;
      error->description = api::StringAlloc(u"zu groß");
      return api::DISP_E_EXCEPTION;
    }
    return api::S_OK;
  };
  // The target refers to a host on the stack. It is declared after the host and so destroyed
  // before it.
  std::shared_ptr<platform::IDispatch> target = FromApiObject(&host).ToDispatch();
  EXPECT_EQ(platform::GetProperty(*target, "Count").ToInt32(), 41);
  try {
    platform::PutProperty(*target, "Count", Variant(u"many"));
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), 380);
    // The description crosses from UTF-16 to UTF-8, and the letter beyond ASCII must survive.
    EXPECT_STREQ(e.what(), "zu groß");
  }
  // "Size" is not among the host's names, so the unknown-name status from GetIDsOfNames surfaces
  // as PropertyNotFound.
  EXPECT_EQ(ErrorOf([&] { platform::GetProperty(*target, "Size"); }), ErrorNumber::PropertyNotFound);
}

TEST(FontObject, PropertiesReadAndWriteTheSharedFont) {
  platform::FontPtr font = platform::Font::Create("DejaVu Sans", 8.25);
  std::shared_ptr<platform::IDispatch> table = FontDispatch(font);
  platform::PutProperty(*table, "Name", Variant(u"DejaVu Serif"));
  // Member names ignore letter case, and the number 1 is accepted as true.
  platform::PutProperty(*table, "bold", Variant(int16_t{1}));
  platform::PutProperty(*table, "Size", Variant(12.5));
  EXPECT_EQ(font->Name(), "DejaVu Serif");
  EXPECT_TRUE(font->Bold());
  // Bold and Weight describe one state: setting bold makes the weight 700.
  EXPECT_EQ(platform::GetProperty(*table, "Weight").ToInt32(), 700);
  EXPECT_EQ(font->Size(), 12.5);
  EXPECT_EQ(ErrorOf([&] { platform::PutProperty(*table, "Size", Variant(0.0)); }), ErrorNumber::InvalidPropertyValue);
  // 1001 is just past the accepted range, so it is refused as an invalid value, as the size of
  // zero is.
  EXPECT_EQ(ErrorOf([&] { platform::PutProperty(*table, "Weight", Variant(int16_t{1001})); }),
            ErrorNumber::InvalidPropertyValue);
  // The refused size of 0 must leave the earlier 12.5 in place.
  EXPECT_EQ(font->Size(), 12.5);
}

}  // namespace
}  // namespace qm::control
