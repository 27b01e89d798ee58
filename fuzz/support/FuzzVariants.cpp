// Variants from fuzz input, and the conversion rules they must keep.
#include "fuzz/support/FuzzVariants.h"

#include <cfloat>
#include <cmath>
#include <optional>
#include <string>

#include "fuzz/support/FuzzCheck.h"
#include "platform/core/Error.h"
#include "platform/core/Numbers.h"

namespace qm::fuzz {

using platform::FontPtr;
using platform::Variant;
using platform::VarType;

namespace {

// Turns input bytes into variants and checks their conversions against one another instead of
// against a list of expected results. AnyVariant chooses between a reference and a plain value,
// AnyPlainVariant picks the value, and NumberLikeText and AnyFont fill in text and fonts. The two
// Check functions run conversions through ErrorOf, which turns a thrown qm::Error into a number
// they can compare. References point into the caller's VariableArena, so the arena must outlive
// the variants made from it.
const char* const NumberWords[] = {
    "0",      "-1",      "32767",    "32768",        "-32768.5",      "2.5",     "3.5",    "1e308", "1e309", "-1E-400",
    "&HFFFF", "&H8000&", "&O777",    "&H100000000",  "True",          " false ", "1.5D+3", "+.5",   ".",     "1e",
    "&H",     "nan",     "Infinity", "2147483647.5", "-2147483648.5", "0x10",    "  7\t",  "1,5"};

// Copies each char to one UTF-16 unit without decoding, which is right only for ASCII such as the
// words above.
std::u16string Widen(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// The error number a conversion threw, or nullopt when it gave a value; anything but qm::Error fails.
template <typename F>
std::optional<int32_t> ErrorOf(F&& convert) {
  try {
    convert();
    return std::nullopt;
  } catch (const Error& e) {
    int32_t n = e.Number();
    // These three numbers are the only errors a conversion may give; another one fails the run
    // here, so callers need only compare which of them came.
    FuzzCheck(n == ErrorNumber::Overflow || n == ErrorNumber::TypeMismatch || n == platform::InvalidUseOfNullError,
              "a conversion failed with error " + std::to_string(n));
    return n;
  } catch (const std::exception& e) {
    FuzzFail(std::string("a conversion threw something other than qm::Error: ") + e.what());
  }
}

bool IsWholeKind(VarType t) { return t == VarType::I2 || t == VarType::I4 || t == VarType::Bool; }

void CheckIntegers(const Variant& v) {
  double d = 0;
  auto dError = ErrorOf([&] { d = v.ToDouble(); });
  int32_t i32 = 0;
  int16_t i16 = 0;
  auto i32Error = ErrorOf([&] { i32 = v.ToInt32(); });
  auto i16Error = ErrorOf([&] { i16 = v.ToInt16(); });
  if (!IsWholeKind(v.Type())) {
    // Anything that is not a whole number converts by rounding its double half to even.
    if (dError) {
      FuzzCheck(i32Error == dError && i16Error == dError, "integer conversions fail otherwise than ToDouble");
      return;
    }
    // In the default rounding mode ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    // Rounding comes before the range test, so 2147483647.5 becomes 2147483648 and must overflow,
    // while -2147483648.5 becomes -2147483648 and fits.
    double r = std::nearbyint(d);
    bool fits32 = !std::isnan(d) && r >= -2147483648.0 && r <= 2147483647.0;
    FuzzCheck(fits32 ? !i32Error && i32 == r : i32Error == ErrorNumber::Overflow, "ToInt32 is not the rounded double");
  }
  if (!i32Error) {
    // Holds for whole kinds too: 32767 must come through unchanged and 32768 must overflow.
    bool fits16 = i32 >= -32768 && i32 <= 32767;
    FuzzCheck(fits16 ? !i16Error && i16 == i32 : i16Error == ErrorNumber::Overflow, "ToInt16 disagrees with ToInt32");
  } else {
    FuzzCheck(i16Error.has_value(), "ToInt16 gave a value where ToInt32 failed");
  }
}

void CheckTextRoundTrip(const Variant& v) {
  std::u16string text;
  // A variant without a text form has nothing to read back; ErrorOf has already checked its error
  // number.
  if (ErrorOf([&] { text = v.ToString(); })) return;
  VarType t = v.Type();
  if (t == VarType::I2 || t == VarType::I4 || t == VarType::Bool) {
    FuzzCheck(Variant(text).ToInt32() == v.ToInt32(), "a whole number does not read back from its text");
  } else if (t == VarType::R8 && std::isfinite(v.ToDouble())) {
    // Only finite values are compared, as a NaN would differ even from a perfect copy of itself.
    // The comparison is exact, so the text must carry enough digits to restore the same double.
    FuzzCheck(Variant(text).ToDouble() == v.ToDouble(), "a double does not read back from its text");
  } else if (t == VarType::R4 && std::isfinite(v.ToFloat())) {
    FuzzCheck(Variant(text).ToFloat() == v.ToFloat(), "a single does not read back from its text");
  }
}

}  // namespace

std::u16string NumberLikeText(FuzzInput& in) {
  constexpr size_t count = sizeof NumberWords / sizeof NumberWords[0];
  std::u16string text = Widen(NumberWords[in.Byte() % count]);
  switch (in.SmallBelow(4)) {
    case 0: return text;
    // Two words run together give near-numbers, such as "-1" and "1e" making "-11e".
    case 1: return text + Widen(NumberWords[in.Byte() % count]);
    case 2: return in.Text16(12);
    default: {
      std::u16string out = text;
      // The added 1 lets the extra unit land after the last character as well as before any other.
      size_t at = in.Byte() % (out.size() + 1);
      out.insert(out.begin() + static_cast<ptrdiff_t>(at), static_cast<char16_t>(in.U16()));
      return out;
    }
  }
}

FontPtr AnyFont(FuzzInput& in) {
  std::string name = in.Bool() ? "DejaVu Sans" : in.Text(8);
  // About one size in four is any bit pattern, NaN included; the others run from 0 to 63.75 in
  // quarter steps.
  double size = in.SmallBelow(4) == 0 ? in.AnyDouble() : in.Byte() / 4.0;
  FontPtr f = platform::Font::Create(name, size);
  f->SetWeight(static_cast<int16_t>(in.U16()));
  f->SetItalic(in.Bool());
  f->SetUnderline(in.Bool());
  f->SetStrikethrough(in.Bool());
  return f;
}

Variant AnyPlainVariant(FuzzInput& in, const std::shared_ptr<platform::IDispatch>& object) {
  switch (in.SmallBelow(12)) {
    case 0: return Variant();
    case 1: return Variant::Null();
    case 2: return Variant(static_cast<int16_t>(in.U16()));
    case 3: return Variant(in.I32());
    case 4: return Variant(static_cast<float>(in.AnyDouble()));
    case 5: return Variant(in.AnyDouble());
    case 6: {
      // Gives -32768 to 32767 plus up to 31.875 in eighths, which a double holds exactly, so true
      // rounding ties occur: 32770 and then 4 make 2 + 0.5 = 2.5.
      double whole = static_cast<double>(static_cast<int32_t>(in.U16()) - 32768);
      return Variant(whole + in.Byte() / 8.0);
    }
    case 7: return Variant::Boolean(in.Bool());
    case 8: return Variant(AnyFont(in));
    case 9: return Variant(object);
    // Choices 10 and 11 both end here, so text comes up twice as often as any other kind.
    default: return Variant(NumberLikeText(in));
  }
}

Variant AnyVariant(FuzzInput& in, VariableArena& arena, const std::shared_ptr<platform::IDispatch>& object,
                   bool* typedVariable) {
  uint8_t kind = in.SmallBelow(10);
  // Kind 5 also makes a reference, but to a variant, which has no fixed type to convert to, so it
  // does not count as typed.
  if (typedVariable) *typedVariable = kind <= 4;
  switch (kind) {
    case 0: return Variant::RefI2(arena.NewI2(static_cast<int16_t>(in.U16())));
    case 1: return Variant::RefI4(arena.NewI4(in.I32()));
    // A Boolean variable is a 16-bit integer in which true is -1.
    case 2: return Variant::RefBool(arena.NewI2(in.Bool() ? -1 : 0));
    case 3: return Variant::RefBStr(arena.NewText(NumberLikeText(in)));
    case 4: return Variant::RefFont(arena.NewFont(in.Bool() ? AnyFont(in) : nullptr));
    case 5: return Variant::RefVariant(arena.NewVariant(AnyPlainVariant(in, object)));
    default: return AnyPlainVariant(in, object);
  }
}

void CheckConversions(const Variant& v) {
  CheckIntegers(v);
  CheckTextRoundTrip(v);
  double d = 0;
  auto dError = ErrorOf([&] { d = v.ToDouble(); });
  float f = 0;
  auto fError = ErrorOf([&] { f = v.ToFloat(); });
  if (v.Type() != VarType::R4 && !dError) {
    // Only a finite double beyond FLT_MAX, such as 1e308, must overflow; infinities and NaN have
    // to convert without an error.
    bool tooLarge = std::isfinite(d) && std::fabs(d) > FLT_MAX;
    FuzzCheck(tooLarge ? fError == ErrorNumber::Overflow : !fError, "ToFloat fails otherwise than the double says");
  }
  bool b = false;
  auto bError = ErrorOf([&] { b = v.ToBool(); });
  if (!IsWholeKind(v.Type())) {
    FuzzCheck(bError == dError, "ToBool fails otherwise than ToDouble");
    if (!dError) FuzzCheck(b == (d != 0), "ToBool is not the double's being other than 0");
  }
  auto fontError = ErrorOf([&] { v.ToFont(); });
  FuzzCheck(fontError.has_value() == (v.Type() != VarType::Font), "ToFont succeeds exactly on fonts");
  // NaN never equals itself, so a NaN number, or a font whose size is NaN as AnyFont can make, is
  // excused from the self-equality rule.
  bool nan = ((v.Type() == VarType::R8 || v.Type() == VarType::R4) && std::isnan(v.ToDouble())) ||
             (v.Type() == VarType::Font && v.ToFont() && std::isnan(v.ToFont()->Size()));
  FuzzCheck(nan || v.Equals(v),
            "a variant of type " + std::to_string(static_cast<int>(v.Type())) + " does not equal itself");
}

void CheckAssign(Variant& target, const Variant& value, bool typedVariable) {
  Variant before = target.Value();
  auto error = ErrorOf([&] { target.Assign(value); });
  Variant after = target.Value();
  if (error) {
    // The second half lets through an old value that does not equal itself, such as NaN, for which
    // Equals cannot show that nothing changed.
    FuzzCheck(after.Type() == before.Type() && (after.Equals(before) || !before.Equals(before)),
              "a failed assignment changed the variable");
    return;
  }
  if (!typedVariable) return;
  // The variable now holds the value converted to its own kind.
  switch (before.Type()) {
    // The old type picks the conversion, because a typed variable keeps its kind: a double 2.5
    // assigned to a 16-bit variable must leave 2 there.
    case VarType::I2: FuzzCheck(after.ToInt16() == value.ToInt16(), "an assigned 16-bit variable differs"); break;
    case VarType::I4: FuzzCheck(after.ToInt32() == value.ToInt32(), "an assigned 32-bit variable differs"); break;
    case VarType::Bool: FuzzCheck(after.ToBool() == value.ToBool(), "an assigned Boolean variable differs"); break;
    case VarType::BStr: FuzzCheck(after.ToString() == value.ToString(), "an assigned text variable differs"); break;
    default: break;
  }
}

}  // namespace qm::fuzz
