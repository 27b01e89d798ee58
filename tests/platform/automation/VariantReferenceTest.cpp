// By-reference variants: reads and writes through the variable, conversion on assignment, equality.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/automation/Variant.h"
#include "tests/platform/automation/AutomationTestSupport.h"

namespace qm::platform {
namespace {

using test::Describe;
using test::ErrorOf;

// The variables a reference points at, each starting with a value no case writes by accident.
struct Variables {
  // Rows that expect an error look for these starting values afterwards: 7 in the integers, False
  // in the Boolean and u"old" in the text.
  int16_t i2 = 7;
  int32_t i4 = 7;
  int16_t boolean = 0;
  std::u16string text = u"old";
  FontPtr font = Font::Create("DejaVu Sans", 9);
  Variant any = Variant(int16_t{7});
};

// The reference is a function rather than a finished Variant, because it must be bound to the
// Variables object that the loop makes anew for its row.
struct AssignCase {
  const char* name;
  std::function<Variant(Variables&)> reference;
  Variant assigned;
  Variant expected;  // the variable afterwards; unchanged when an error is expected
  // 0 stands for an assignment that raises no error.
  int32_t error;
};

// The Variant returned here and by the helpers below points into v, so v has to outlive it.
Variant I2Ref(Variables& v) { return Variant::RefI2(v.i2); }
Variant I4Ref(Variables& v) { return Variant::RefI4(v.i4); }
Variant BoolRef(Variables& v) { return Variant::RefBool(v.boolean); }
Variant TextRef(Variables& v) { return Variant::RefBStr(v.text); }
Variant AnyRef(Variables& v) { return Variant::RefVariant(v.any); }

TEST(VariantReference, AssignConvertsToTheVariablesTypeOrLeavesItUnchanged) {
  // The last row holds a reference to this string, so it is declared before the table and outlives
  // it.
  std::u16string twelve = u"12";
  // Halves go to the even neighbour: 2.5 gives 2, while 32767.5 would give 32768, one more than an
  // int16_t holds, and so overflows. 2147483647.5 fails in the same way for int32_t. The colour
  // 0x8000000F is also above the int32_t maximum, yet it is expected to be stored without an
  // error.
  const std::vector<AssignCase> cases = {
      {"I2 from half rounds to even", I2Ref, Variant(2.5), Variant(int16_t{2}), 0},
      {"I2 from hex text", I2Ref, Variant(u"&HFF"), Variant(int16_t{255}), 0},
      {"I2 from Boolean", I2Ref, Variant::Boolean(true), Variant(int16_t{-1}), 0},
      {"I2 from 32767.5 overflows", I2Ref, Variant(32767.5), Variant(int16_t{7}), ErrorNumber::Overflow},
      {"I2 from word", I2Ref, Variant(u"seven"), Variant(int16_t{7}), ErrorNumber::TypeMismatch},
      {"I2 from Null", I2Ref, Variant::Null(), Variant(int16_t{7}), InvalidUseOfNullError},
      {"I2 from font", I2Ref, Variant(Font::Create()), Variant(int16_t{7}), ErrorNumber::TypeMismatch},
      {"I4 from colour", I4Ref, Variant(uint32_t{0x8000000Fu}), Variant(uint32_t{0x8000000Fu}), 0},
      {"I4 from 2147483647.5", I4Ref, Variant(2147483647.5), Variant(int32_t{7}), ErrorNumber::Overflow},
      {"Boolean from I2 1 is true", BoolRef, Variant(int16_t{1}), Variant::Boolean(true), 0},
      {"Boolean from a fraction", BoolRef, Variant(0.5), Variant::Boolean(true), 0},
      {"Boolean from text", BoolRef, Variant(u"TRUE"), Variant::Boolean(true), 0},
      {"Boolean from word", BoolRef, Variant(u"no"), Variant::Boolean(false), ErrorNumber::TypeMismatch},
      {"text from Boolean", TextRef, Variant::Boolean(false), Variant(u"False"), 0},
      {"text from double", TextRef, Variant(2.5), Variant(u"2.5"), 0},
      {"text from Null", TextRef, Variant::Null(), Variant(u"old"), InvalidUseOfNullError},
      {"variant takes any type", AnyRef, Variant(u"new"), Variant(u"new"), 0},
      {"variant takes Null", AnyRef, Variant::Null(), Variant::Null(), 0},
      {"I2 from a referenced text", I2Ref, Variant::RefBStr(twelve), Variant(int16_t{12}), 0},
  };
  for (const AssignCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh variables for each row keep one row's write from satisfying the next row's
    // expectation.
    Variables vars;
    Variant reference = c.reference(vars);
    EXPECT_EQ(ErrorOf([&] { reference.Assign(c.assigned); }), c.error);
    // Reading back through the reference checks the variable itself, after a failed assignment as
    // well as a successful one.
    Variant now = reference.Value();
    EXPECT_TRUE(now.Equals(c.expected)) << Describe(now) << " != " << Describe(c.expected);
  }
}

TEST(VariantReference, ReadsFollowTheVariableAndValueIsAPlainCopy) {
  Variables vars;
  Variant reference = Variant::RefBool(vars.boolean);
  Variant copy = reference;  // a copy still points at the variable, as an argument list holds it
  EXPECT_TRUE(reference.IsByRef());
  EXPECT_EQ(reference.Type(), VarType::Bool);
  // The variable is written directly here, so the copy can turn true only by reading it again.
  vars.boolean = -1;
  EXPECT_TRUE(copy.ToBool());
  Variant snapshot = reference.Value();
  EXPECT_FALSE(snapshot.IsByRef());
  vars.boolean = 0;
  EXPECT_TRUE(snapshot.ToBool());
  EXPECT_EQ(copy.ToString(), u"False");

  // True is stored as -1, whatever non-zero value was assigned.
  reference.Assign(Variant(int32_t{1}));
  EXPECT_EQ(vars.boolean, -1);

  // A reference to a Variant reports the type of what that Variant holds now, so its type changes
  // from I2 to BStr with the variable.
  Variant any = Variant::RefVariant(vars.any);
  EXPECT_EQ(any.Type(), VarType::I2);
  vars.any = Variant(u"x");
  EXPECT_EQ(any.Type(), VarType::BStr);
}

TEST(VariantReference, FontReferenceTakesFontsOnly) {
  Variables vars;
  // Kept so that the refused assignment can be shown to leave the old font in place.
  FontPtr before = vars.font;
  Variant reference = Variant::RefFont(vars.font);
  EXPECT_EQ(ErrorOf([&] { reference.Assign(Variant(int32_t{3})); }), ErrorNumber::TypeMismatch);
  EXPECT_EQ(vars.font, before);
  // Size 14 instead of 9 keeps this font distinct from the one already in the variable.
  FontPtr other = Font::Create("DejaVu Sans", 14);
  reference.Assign(Variant(other));
  EXPECT_EQ(vars.font, other);
  EXPECT_EQ(reference.ToFont(), other);
}

TEST(VariantReference, WritingAPlainVariantReplacesItsValueAndType) {
  Variant plain(int16_t{5});
  // With no referenced variable there is no fixed type to convert to, so text replaces the I2,
  // where an I2 reference would report a type mismatch.
  plain.Assign(Variant(u"five"));
  EXPECT_EQ(plain.Type(), VarType::BStr);
  // Source and target are the same object here, and the text must survive that.
  plain.Assign(plain);
  EXPECT_EQ(plain.ToString(), u"five");
  int16_t target = 1;
  plain.Assign(Variant::RefI2(target));  // the value is taken, not the reference
  EXPECT_FALSE(plain.IsByRef());
  // If plain had kept the reference, it would now read 2 instead of 1.
  target = 2;
  EXPECT_EQ(plain.ToInt16(), 1);
}

TEST(VariantReference, EqualsComparesTypeAndValueAfterDereferencing) {
  int16_t i2 = 1;
  // a and b come from separate calls with the same name and size and must compare equal; a size of
  // 10 instead of 9 is enough to make them differ.
  FontPtr a = Font::Create("DejaVu Sans", 9);
  FontPtr b = Font::Create("DejaVu Sans", 9);
  FontPtr bigger = Font::Create("DejaVu Sans", 10);
  EXPECT_TRUE(Variant::RefI2(i2).Equals(Variant(int16_t{1})));
  EXPECT_FALSE(Variant(int16_t{1}).Equals(Variant(int32_t{1})));
  // True is stored as -1, so the numbers agree and only the type tells these two apart.
  EXPECT_FALSE(Variant::Boolean(true).Equals(Variant(int16_t{-1})));
  EXPECT_TRUE(Variant(a).Equals(Variant(b)));
  EXPECT_FALSE(Variant(a).Equals(Variant(bigger)));
  // A Variant holding a null font is a valid operand and differs from one holding a real font.
  EXPECT_FALSE(Variant(a).Equals(Variant(FontPtr())));
  EXPECT_TRUE(Variant::Null().Equals(Variant::Null()));
  // A default-constructed Variant is not the same as Null.
  EXPECT_FALSE(Variant::Null().Equals(Variant()));
  EXPECT_TRUE(Variant(u"a").Equals(Variant(std::u16string(u"a"))));
}

}  // namespace
}  // namespace qm::platform
