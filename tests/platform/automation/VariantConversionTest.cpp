// Variant conversions: rounding and overflow at the integer edges, text to number, Booleans, text of numbers.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "platform/automation/Dispatch.h"
#include "platform/automation/Variant.h"
#include "tests/platform/automation/AutomationTestSupport.h"

namespace qm::platform {
namespace {

using test::ErrorOf;

// Tables of inputs pin down how a Variant converts to integers, floating point, Booleans, text and
// objects. The integer tables go through CheckInt16 and CheckInt32, which compare the error number
// first and the value only when none is expected; the Boolean and text tests have loops of their
// own. NoError is 0 because that is what ErrorOf returns when nothing is thrown. Later tests turn
// numbers into text and back and check that objects do not pass for other kinds.
constexpr int32_t NoError = 0;

struct IntCase {
  const char* name;
  // Kept as a whole Variant, so its stored type is part of the case: 2.5 and 2.5f take different
  // paths to the same 2.
  Variant input;
  int32_t expected;  // when error is NoError
  int32_t error;
};

// The value is compared only when no error is expected: a conversion that throws never assigns
// got, so the 0 written as expected in failing cases is a mere filler.
void CheckInt16(const std::vector<IntCase>& cases) {
  for (const IntCase& c : cases) {
    SCOPED_TRACE(c.name);
    int16_t got = 0;
    EXPECT_EQ(ErrorOf([&] { got = c.input.ToInt16(); }), c.error);
    if (c.error == NoError) {
      EXPECT_EQ(got, c.expected);
    }
  }
}

void CheckInt32(const std::vector<IntCase>& cases) {
  for (const IntCase& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t got = 0;
    EXPECT_EQ(ErrorOf([&] { got = c.input.ToInt32(); }), c.error);
    if (c.error == NoError) {
      EXPECT_EQ(got, c.expected);
    }
  }
}

TEST(VariantConversion, ToInt16RoundsHalfToEvenAndOverflowsOutsideRange) {
  // The range is checked after rounding, not before. 32766.5 goes to the even 32766 and fits,
  // 32767.5 goes to 32768 and does not, while -32768.5 lies below the range and still rounds back
  // to -32768. Text in hex gets no special treatment at 16 bits: &HFFFF is 65535, an overflow, and
  // not -1.
  CheckInt16({
      {"2.5 to even below", Variant(2.5), 2, NoError},
      {"3.5 to even above", Variant(3.5), 4, NoError},
      {"-2.5 to even", Variant(-2.5), -2, NoError},
      {"32766.5 stays in range", Variant(32766.5), 32766, NoError},
      {"32767.5 rounds to 32768", Variant(32767.5), 0, ErrorNumber::Overflow},
      {"-32768.5 rounds to -32768", Variant(-32768.5), -32768, NoError},
      {"-32768.6 rounds past the edge", Variant(-32768.6), 0, ErrorNumber::Overflow},
      {"float 2.5", Variant(2.5f), 2, NoError},
      {"I4 32767", Variant(int32_t{32767}), 32767, NoError},
      {"I4 32768", Variant(int32_t{32768}), 0, ErrorNumber::Overflow},
      {"I4 -32769", Variant(int32_t{-32769}), 0, ErrorNumber::Overflow},
      {"NaN", Variant(std::nan("")), 0, ErrorNumber::Overflow},
      {"Boolean true", Variant::Boolean(true), -1, NoError},
      {"Boolean false", Variant::Boolean(false), 0, NoError},
      {"Empty", Variant(), 0, NoError},
      {"Null", Variant::Null(), 0, InvalidUseOfNullError},
      {"font", Variant(Font::Create()), 0, ErrorNumber::TypeMismatch},
      {"no object", Variant(std::shared_ptr<IDispatch>()), 0, ErrorNumber::TypeMismatch},
      {"text 2.5 rounds", Variant(u"2.5"), 2, NoError},
      {"text hex FFFF is over 16 bits", Variant(u"&HFFFF"), 0, ErrorNumber::Overflow},
  });
}

TEST(VariantConversion, ToInt32RoundsHalfToEvenAndKeepsColourBits) {
  // A double holds halves exactly at this size, so the ties are real ones. -2147483649.5 lies
  // between an odd and an even number and goes to the even -2147483650, past the edge. An unsigned
  // value is stored by its bits and not by its size: 0x80000008 reads as -2147483640 without an
  // overflow.
  CheckInt32({
      {"2147483646.5 to even", Variant(2147483646.5), 2147483646, NoError},
      {"2147483647.5 rounds to 2^31", Variant(2147483647.5), 0, ErrorNumber::Overflow},
      {"-2147483648.5 to even", Variant(-2147483648.5), INT32_MIN, NoError},
      {"-2147483649.5 rounds past the edge", Variant(-2147483649.5), 0, ErrorNumber::Overflow},
      {"I2 widens", Variant(int16_t{-5}), -5, NoError},
      {"colour keeps its bits", Variant(uint32_t{0x80000008u}), static_cast<int32_t>(0x80000008u), NoError},
      {"Boolean true", Variant::Boolean(true), -1, NoError},
      {"Null", Variant::Null(), 0, InvalidUseOfNullError},
  });
  EXPECT_EQ(Variant(uint32_t{0x80000008u}).Type(), VarType::I4);
}

TEST(VariantConversion, TextIsReadAsNumberOrBooleanWord) {
  // Hex text stands for a 32-bit pattern, so eight F digits give -1, and only a ninth digit
  // overflows. Octal 777 is 7*64 + 7*8 + 7 = 511. The text .5 is a tie and rounds to the even 0.
  // Malformed text is a type mismatch, whereas 1e400 is well formed and merely too large, so it is
  // an overflow.
  CheckInt32({
      {"blanks around", Variant(u"  42 \t"), 42, NoError},
      {"plus sign", Variant(u"+7"), 7, NoError},
      {"exponent", Variant(u"-1.25E+2"), -125, NoError},
      {"exponent with D", Variant(u"1d3"), 1000, NoError},
      {"leading point", Variant(u".5"), 0, NoError},
      {"trailing point", Variant(u"5."), 5, NoError},
      {"hex", Variant(u"&HFF"), 255, NoError},
      {"hex lower case", Variant(u"&hff"), 255, NoError},
      {"hex with long suffix", Variant(u"&HFF&"), 255, NoError},
      {"hex colour gives its bits", Variant(u"&H80000008"), static_cast<int32_t>(0x80000008u), NoError},
      {"hex all ones", Variant(u"&HFFFFFFFF"), -1, NoError},
      {"hex over 32 bits", Variant(u"&H100000000"), 0, ErrorNumber::Overflow},
      {"octal", Variant(u"&O777"), 511, NoError},
      {"octal digit 8", Variant(u"&O8"), 0, ErrorNumber::TypeMismatch},
      {"hex without digits", Variant(u"&H"), 0, ErrorNumber::TypeMismatch},
      {"True", Variant(u"True"), -1, NoError},
      {"false any case", Variant(u" fALSE "), 0, NoError},
      {"empty text", Variant(u""), 0, ErrorNumber::TypeMismatch},
      {"blanks only", Variant(u"   "), 0, ErrorNumber::TypeMismatch},
      {"word", Variant(u"abc"), 0, ErrorNumber::TypeMismatch},
      {"two numbers", Variant(u"1 2"), 0, ErrorNumber::TypeMismatch},
      {"two points", Variant(u"1.2.3"), 0, ErrorNumber::TypeMismatch},
      {"exponent without digits", Variant(u"1e"), 0, ErrorNumber::TypeMismatch},
      {"sign only", Variant(u"-"), 0, ErrorNumber::TypeMismatch},
      {"non-ASCII digit", Variant(u"\u0661"), 0, ErrorNumber::TypeMismatch},
      {"beyond a double", Variant(u"1e400"), 0, ErrorNumber::Overflow},
  });
  // Too small a number is no error, unlike too large a one: it becomes 0.
  EXPECT_EQ(Variant(u"1e-400").ToDouble(), 0.0);
  EXPECT_EQ(Variant(u"3.5").ToFloat(), 3.5f);
  EXPECT_EQ(Variant(u"0.1").ToDouble(), 0.1);
}

TEST(VariantConversion, BooleansBothWays) {
  struct Case {
    const char* name;
    Variant input;
    bool expected;
    int32_t error;
  };
  // A number is true when it is not 0, tested before any rounding: 0.4 would become 0 as an
  // integer but counts as true. Text may be a Boolean word or a number; any other word is a type
  // mismatch and not simply false.
  const std::vector<Case> cases = {
      {"I2 1 is true", Variant(int16_t{1}), true, NoError},
      {"I2 0 is false", Variant(int16_t{0}), false, NoError},
      {"I4 -1", Variant(int32_t{-1}), true, NoError},
      {"fraction 0.4 is not 0", Variant(0.4), true, NoError},
      {"float 0", Variant(0.0f), false, NoError},
      {"Empty", Variant(), false, NoError},
      {"text True", Variant(u"true"), true, NoError},
      {"text False", Variant(u"False"), false, NoError},
      {"text number", Variant(u"2"), true, NoError},
      {"text zero", Variant(u"0"), false, NoError},
      {"text word", Variant(u"yes"), false, ErrorNumber::TypeMismatch},
      {"Null", Variant::Null(), false, InvalidUseOfNullError},
      {"font", Variant(Font::Create()), false, ErrorNumber::TypeMismatch},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts as the opposite of the expected value, so a conversion that never assigned it could
    // not pass by luck.
    bool got = !c.expected;
    EXPECT_EQ(ErrorOf([&] { got = c.input.ToBool(); }), c.error);
    if (c.error == NoError) {
      EXPECT_EQ(got, c.expected);
    }
  }
  EXPECT_EQ(Variant::Boolean(true).Type(), VarType::Bool);
  // True counts as -1 in floating point too, the same as in the integer conversions.
  EXPECT_EQ(Variant::Boolean(true).ToDouble(), -1.0);
  EXPECT_EQ(Variant::Boolean(false).ToFloat(), 0.0f);
}

TEST(VariantConversion, ToStringOfEachKind) {
  struct Case {
    const char* name;
    Variant input;
    std::u16string expected;
  };
  // Numbers are written with the fewest digits that still read back as the same value, so 0.1
  // stays short while 0.1 + 0.2 needs seventeen digits. A float is shortened at its own precision;
  // widened to a double first, 0.1f would show as 0.10000000149011612. Large numbers switch to an
  // exponent at 1E+15, and an exponent has at least two digits, as in 1.5E-07. Negative zero loses
  // its sign.
  const std::vector<Case> cases = {
      {"I2", Variant(int16_t{-32768}), u"-32768"},
      {"I4", Variant(int32_t{2147483647}), u"2147483647"},
      {"true", Variant::Boolean(true), u"True"},
      {"false", Variant::Boolean(false), u"False"},
      {"Empty", Variant(), u""},
      {"text", Variant(u"é"), u"é"},
      {"shortest double", Variant(0.1), u"0.1"},
      {"third", Variant(1.0 / 3), u"0.3333333333333333"},
      {"sum that is not 0.3", Variant(0.1 + 0.2), u"0.30000000000000004"},
      {"whole double", Variant(100000.0), u"100000"},
      {"negative half", Variant(-2.5), u"-2.5"},
      {"negative zero", Variant(-0.0), u"0"},
      {"largest plain", Variant(123456789012345.0), u"123456789012345"},
      {"1E+15 takes an exponent", Variant(1e15), u"1E+15"},
      {"small plain", Variant(0.00001), u"0.00001"},
      {"tiny takes an exponent", Variant(1.5e-7), u"1.5E-07"},
      {"huge", Variant(-1.25e300), u"-1.25E+300"},
      {"float shortest for single", Variant(0.1f), u"0.1"},
      {"float whole", Variant(16777216.0f), u"16777216"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both sides are compared as UTF-8 so that a failure prints readable text.
    EXPECT_EQ(ToUtf8(c.input.ToString()), ToUtf8(c.expected));
  }
  EXPECT_EQ(ErrorOf([] { Variant::Null().ToString(); }), InvalidUseOfNullError);
  EXPECT_EQ(ErrorOf([] { Variant(Font::Create()).ToString(); }), ErrorNumber::TypeMismatch);
}

TEST(VariantConversion, DoubleTextReadsBackAsTheSameValue) {
  // The comparison is exact, with no tolerance. DBL_MAX would overflow on the way back if its text
  // were rounded up, and 5e-324 is the smallest positive double, which too coarse a text would
  // turn into 0 or a neighbour.
  for (double v : {0.1 + 0.2, 1e300, DBL_MAX, 5e-324, -123.456, 2.0 / 3, 1e-5, 999999999999999.9}) {
    SCOPED_TRACE(v);
    EXPECT_EQ(Variant(Variant(v).ToString()).ToDouble(), v);
  }
}

TEST(VariantConversion, SinglePrecisionOverflowsBeyondItsRange) {
  // The largest float is about 3.4e38, so 1e39 is refused and does not become infinity, while
  // -3.0e38 still fits.
  EXPECT_EQ(ErrorOf([] { Variant(1e39).ToFloat(); }), ErrorNumber::Overflow);
  EXPECT_EQ(Variant(-3.0e38).ToFloat(), -3.0e38f);
  // 16777217 is 2^24 + 1, the first whole number a float cannot hold. It goes to the even
  // neighbour, and this loss of precision is no error.
  EXPECT_EQ(Variant(int32_t{16777217}).ToFloat(), 16777216.0f);
}

TEST(VariantConversion, ObjectsConvertOnlyToTheirOwnKind) {
  FontPtr font = Font::Create("DejaVu Sans", 12);
  EXPECT_EQ(Variant(font).ToFont(), font);
  EXPECT_EQ(ErrorOf([] { Variant(int32_t{1}).ToFont(); }), ErrorNumber::TypeMismatch);
  // An empty value reads as 0 or as empty text but does not stand for a missing font.
  EXPECT_EQ(ErrorOf([] { Variant().ToFont(); }), ErrorNumber::TypeMismatch);
  EXPECT_EQ(ErrorOf([&] { Variant(font).ToDispatch(); }), ErrorNumber::TypeMismatch);
  auto object = std::make_shared<DispatchTable>();
  // The raw pointers are compared: the conversion must give back the same object, here seen
  // through its interface.
  EXPECT_EQ(Variant(std::shared_ptr<IDispatch>(object)).ToDispatch().get(), object.get());
  EXPECT_EQ(ErrorOf([&] { Variant(std::shared_ptr<IDispatch>(object)).ToDouble(); }), ErrorNumber::TypeMismatch);
}

}  // namespace
}  // namespace qm::platform
