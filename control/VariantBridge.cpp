// Published variants to run-time variants and back, by-reference arguments in both directions, error reports.
#include "control/VariantBridge.h"

#include "control/DispatchObject.h"
#include "platform/core/Error.h"
#include "platform/draw/TextRenderer.h"

namespace qm::control {

using platform::Variant;
namespace VT = api::VarType;

namespace {

// A reference to a variant that refers to another variant: deeper than this is taken for a loop.
constexpr int MaxReferenceDepth = 8;

// The length is passed on, so zero characters inside the text survive; null chars count as empty
// text.
std::u16string TextOf(const api::String& s) { return s.chars ? std::u16string(s.chars, s.length) : std::u16string(); }

// Allocates a copy that the receiver must free, directly or by clearing the variant that holds it.
api::String NewString(const std::u16string& text) {
  return api::StringAlloc(text.data(), static_cast<uint32_t>(text.size()));
}

// Reads the value behind a reference as an independent copy, without binding to it. The outer
// pointer must have passed HasNullReference, as it is followed here without a test.
Variant ValueOfReference(const api::Variant& v, int depth) {
  switch (v.type & ~VT::ByRef) {
    case VT::I2: return Variant(*v.refI2);
    case VT::I4: return Variant(*v.refI4);
    case VT::R8: return Variant(*v.refR8);
    case VT::Bool: return Variant::Boolean(*v.refBool != 0);
    case VT::String: return Variant(TextOf(*v.refString));
    case VT::Object: return FromApiObject(*v.refObject);
    case VT::Variant:
      // The depth starts at 0, so eight variant references in a row are followed and a ninth is a
      // type mismatch. This is what ends a variant that refers to itself.
      if (depth >= MaxReferenceDepth) ThrowTypeMismatch();
      if (v.refVariant->type & VT::ByRef) return ValueOfReference(*v.refVariant, depth + 1);
      return FromApi(*v.refVariant);
    default: ThrowTypeMismatch();
  }
}

bool HasNullReference(const api::Variant& v) {
  // Every by-reference union member is a pointer in the same place.
  return (v.type & VT::ByRef) && v.refI2 == nullptr;
}

}  // namespace

Variant FromApi(const api::Variant& v) {
  // Must come before the next line, which follows the pointer.
  if (HasNullReference(v)) ThrowTypeMismatch();
  if (v.type & VT::ByRef) return ValueOfReference(v, 0);
  switch (v.type) {
    case VT::Empty: return Variant();
    case VT::Null: return Variant::Null();
    case VT::I2: return Variant(v.i2);
    case VT::I4: return Variant(v.i4);
    case VT::R8: return Variant(v.r8);
    // Any nonzero value is true, so both -1 and 1 are taken.
    case VT::Bool: return Variant::Boolean(v.boolean != 0);
    case VT::String: return Variant(TextOf(v.string));
    case VT::Object: return FromApiObject(v.object);
    default: ThrowTypeMismatch();
  }
}

api::Variant ToApi(const Variant& value) {
  Variant v = value.Value();
  switch (v.Type()) {
    case platform::VarType::Empty: return api::VariantEmpty();
    case platform::VarType::Null: {
      api::Variant n = api::VariantEmpty();
      n.type = VT::Null;
      return n;
    }
    case platform::VarType::I2: return api::VariantI2(v.ToInt16());
    case platform::VarType::I4: return api::VariantI4(v.ToInt32());
    // The published side receives single precision as a double, so such a value comes back as R8,
    // not R4.
    case platform::VarType::R4:
    case platform::VarType::R8: return api::VariantR8(v.ToDouble());
    case platform::VarType::Bool: return api::VariantBool(v.ToBool());
    case platform::VarType::BStr: {
      api::Variant s = api::VariantEmpty();
      s.type = VT::String;
      // The string is new and belongs to whoever receives the variant, who clears it with
      // VariantClear.
      s.string = NewString(v.ToString());
      return s;
    }
    case platform::VarType::Font:
    case platform::VarType::Dispatch: {
      api::Variant o = api::VariantEmpty();
      o.type = VT::Object;
      o.object = ToApiObject(v);
      return o;
    }
  }
  ThrowTypeMismatch();
}

IncomingArguments::IncomingArguments(api::Variant* args, uint32_t count) {
  args_.reserve(count);
  for (uint32_t i = 0; i < count; ++i) args_.push_back(Bind(args[i], 0));
}

// Plain values are copied. References to I2, I4 and Bool bind straight to the caller's storage, so
// writes show at once; the other kinds work on a temporary that WriteBack copies out later.
Variant IncomingArguments::Bind(api::Variant& arg, int depth) {
  if (!(arg.type & VT::ByRef)) return FromApi(arg);
  if (HasNullReference(arg)) ThrowTypeMismatch();
  switch (arg.type & ~VT::ByRef) {
    case VT::I2: return Variant::RefI2(*arg.refI2);
    case VT::I4: return Variant::RefI4(*arg.refI4);
    case VT::Bool: return Variant::RefBool(*arg.refBool);
    case VT::Variant:
      // A reference to a by-reference variant binds to what that one points at.
      if ((arg.refVariant->type & VT::ByRef) && depth < MaxReferenceDepth) return Bind(*arg.refVariant, depth + 1);
      // A chain that reached the depth limit also lands here, and ValueOfReference then refuses it
      // with a type mismatch.
      break;
    case VT::R8:
    case VT::String:
    case VT::Object: break;
    default: ThrowTypeMismatch();
  }
  // Both the pending entry and the returned reference keep this element's address, so temporaries_
  // must be a container that does not move its elements as it grows.
  temporaries_.push_back(ValueOfReference(arg, depth));
  pending_.push_back(Pending{&arg, &temporaries_.back()});
  return Variant::RefVariant(temporaries_.back());
}

// To be called after the call has run. It covers only the kinds Bind put in pending_, which is why
// I2, I4 and Bool have no case, and it writes each one whether or not it changed.
void IncomingArguments::WriteBack() {
  for (const Pending& p : pending_) {
    api::Variant& target = *p.target;
    const Variant& value = *p.value;
    switch (target.type & ~VT::ByRef) {
      case VT::R8: *target.refR8 = value.ToDouble(); break;
      case VT::String: {
        // The new string is made before the old one is freed, so a conversion that throws leaves
        // the caller's string intact. The object and variant cases keep the same order.
        api::String fresh = NewString(value.ToString());
        api::StringFree(*target.refString);
        *target.refString = fresh;
        break;
      }
      case VT::Object: {
        // Null and Empty both clear the caller's object reference.
        api::IDispatch* fresh = value.IsNull() || value.IsEmpty() ? nullptr : ToApiObject(value);
        if (*target.refObject) (*target.refObject)->Release();
        *target.refObject = fresh;
        break;
      }
      case VT::Variant: {
        api::Variant fresh = ToApi(value);
        api::VariantClear(*target.refVariant);
        *target.refVariant = fresh;
        break;
      }
    }
  }
}

OutgoingArguments::OutgoingArguments(std::vector<Variant>& args) : args_(args) {
  data_.reserve(args.size());
  for (size_t i = 0; i < args.size(); ++i) {
    const Variant& v = args[i];
    api::Variant out = api::VariantEmpty();
    if (int16_t* p = v.RefI2Target()) {
      // Booleans share the 16-bit target with I2, so the run-time type decides which one is
      // published.
      out.type = VT::ByRef | (v.Type() == platform::VarType::Bool ? VT::Bool : VT::I2);
      out.refI2 = p;
    } else if (int32_t* q = v.RefI4Target()) {
      out.type = VT::ByRef | VT::I4;
      out.refI4 = q;
    } else if (v.IsByRef()) {
      // Other by-reference kinds travel as a reference to a temporary variant, whatever their
      // type; WriteBack assigns the result to the original argument.
      temporaries_.push_back(ToApi(v));
      pending_.emplace_back(i, &temporaries_.back());
      out.type = VT::ByRef | VT::Variant;
      out.refVariant = &temporaries_.back();
    } else {
      out = ToApi(v);
      // Only by-value entries are recorded as owned. By-reference ones point at storage held
      // elsewhere, which the destructor must not clear through data_.
      owned_.push_back(i);
    }
    data_.push_back(out);
  }
}

OutgoingArguments::~OutgoingArguments() {
  for (size_t i : owned_) api::VariantClear(data_[i]);
  for (api::Variant& t : temporaries_) api::VariantClear(t);
}

void OutgoingArguments::WriteBack() {
  // Has to run before destruction, which clears the temporaries read here.
  for (auto& [index, temporary] : pending_) args_[index].Assign(FromApi(*temporary));
}

void FillError(api::ExceptionInfo* error, int32_t number, const std::u16string& description) {
  if (!error) return;
  error->number = number;
  error->description = NewString(description);
}

api::HRESULT TableStatus(int32_t errorNumber) {
  // An error number with no status of its own gets one built from the number, so it is not lost in
  // the general exception status.
  const api::HRESULT status = platform::StatusForError(errorNumber);
  return status == api::DISP_E_EXCEPTION ? api::ErrorStatus(errorNumber) : status;
}

api::HRESULT StatusForHost(const Error& e, api::ExceptionInfo* error) {
  api::HRESULT status = platform::StatusForError(e.Number());
  // Details are filled in only for the exception status; for the others the status says it all and
  // the structure is left alone.
  if (status == api::DISP_E_EXCEPTION) FillError(error, e.Number(), platform::ToUtf16(e.what()));
  return status;
}

void ThrowForHostStatus(api::HRESULT status, api::ExceptionInfo& error) {
  platform::ExcepInfo info;
  info.number = error.number;
  info.description = TextOf(error.description);
  // Freed before the throw, since nothing after a throwing call would run; info already holds its
  // own copy of the text.
  api::StringFree(error.description);
  platform::ThrowIfFailed(status, info);
}

}  // namespace qm::control
