// The fuzz probe control: its dispatch members, stored properties and event.
#include "fuzz/support/ProbeControl.h"

#include <cstdio>
#include <stdexcept>

#include "platform/container/ControlRegistry.h"
#include "platform/core/Error.h"
#include "platform/draw/TextRenderer.h"

namespace qm::fuzz {

using platform::DispatchMember;
using platform::InvokeKind;
using platform::Variant;

namespace {

// A test control whose members live in a dispatch table, with handlers that work directly on its
// fields. The constructor fills the table; ReadProperties and WriteProperties carry the same
// fields from and to a property store, and Settings prints them as one line, so a control can be
// compared with its reloaded copy. Raise, Grow and Nest cover re-entry: an event handler that may
// end the control, a table that grows during a call, and a call back into the table.
size_t ItemIndex(const Variant& index) {
  int16_t i = index.ToInt16();
  // The bounds match the four elements of items_. Conversion comes first, so an index of 40000
  // fails as an overflow and 4 as a subscript error.
  if (i < 0 || i > 3) throw Error(ErrorNumber::SubscriptOutOfRange, "Subscript out of range");
  return static_cast<size_t>(i);
}

// A number as exact text (hexadecimal floating point), so that settings compare bit for bit.
std::string Exact(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%a", v);
  return buffer;
}

std::string FontText(const platform::FontPtr& f) {
  // A missing font gets a text of its own, so losing the font on reload shows up as a difference.
  if (!f) return "none";
  return f->Name() + "/" + Exact(f->Size()) + "/" + std::to_string(f->Weight()) + "/" + std::to_string(f->Italic()) +
         std::to_string(f->Underline()) + std::to_string(f->Strikethrough());
}

}  // namespace

// The handlers capture a bare this, so a copied control's table would still act on the first
// control.
ProbeControl::ProbeControl() {
  BuildProperties();
  BuildMethods();
}

void ProbeControl::BuildProperties() {
  auto add = [this](const char* name, platform::DISPID id, InvokeKind kind, int argCount, auto call) {
    dispatch_.Add(DispatchMember{name, id, kind, argCount, call});
  };
  add("Number", NumberId, InvokeKind::PropertyGet, 0, [this](auto&) { return Variant(number_); });
  // The new value is the last argument and is not part of argCount, which is 0 here. Since it is
  // converted before it is stored, a failed conversion leaves the old number in place.
  add("Number", NumberId, InvokeKind::PropertyPut, 0, [this](auto& a) {
    number_ = a.back().ToInt16();
    return Variant();
  });
  add("Flag", FlagId, InvokeKind::PropertyGet, 0, [this](auto&) { return Variant::Boolean(flag_); });
  add("Flag", FlagId, InvokeKind::PropertyPut, 0, [this](auto& a) {
    flag_ = a.back().ToBool();
    return Variant();
  });
  add("Caption", CaptionId, InvokeKind::PropertyGet, 0, [this](auto&) { return Variant(caption_); });
  add("Caption", CaptionId, InvokeKind::PropertyPut, 0, [this](auto& a) {
    caption_ = a.back().ToString();
    return Variant();
  });
  add("Scale", ScaleId, InvokeKind::PropertyGet, 0, [this](auto&) { return Variant(scale_); });
  add("Scale", ScaleId, InvokeKind::PropertyPut, 0, [this](auto& a) {
    scale_ = a.back().ToFloat();
    return Variant();
  });
  add("Face", FaceId, InvokeKind::PropertyGet, 0, [this](auto&) { return face_ ? Variant(face_) : Variant(); });
  add("Face", FaceId, InvokeKind::PropertyPutRef, 0, [this](auto& a) {
    // Keeps the pointer that ToFont gives, without the Clone that ReadProperties makes.
    face_ = a.back().ToFont();
    return Variant();
  });
  add("Item", ItemId, InvokeKind::PropertyGet, 1, [this](auto& a) { return Variant(items_[ItemIndex(a[0])]); });
  add("Item", ItemId, InvokeKind::PropertyPut, 1, [this](auto& a) {
    // The index is checked before the value is converted, so a bad index decides the error when
    // both are wrong.
    size_t i = ItemIndex(a[0]);
    items_[i] = a[1].ToInt32();
    return Variant();
  });
}

void ProbeControl::BuildMethods() {
  auto add = [this](const char* name, platform::DISPID id, int argCount, auto call) {
    dispatch_.Add(DispatchMember{name, id, InvokeKind::Method, argCount, call});
  };
  add("Raise", RaiseId, 2, [this](auto& a) { return Raise(a); });
  // The return type must be spelled out, since a body that only throws would be deduced as void.
  add("Fail", FailId, 1, [](auto& a) -> Variant { throw Error(a[0].ToInt32(), "the probe failed on purpose"); });
  add("Crash", CrashId, 0, [](auto&) -> Variant { throw std::runtime_error("not an error of ours"); });
  add("Grow", GrowId, 0, [this](auto&) {
    // A member added while the table is being called: the running call must not be disturbed.
    if (grown_ < 16) {
      // The new member takes the count before the increment: the first call adds Grown0 with id
      // 100 and returns 1. The limit of 16 keeps the ids within 100 to 115, clear of the fixed ids
      // 1 to 11.
      int n = grown_++;
      dispatch_.Add(DispatchMember{"Grown" + std::to_string(n), 100 + n, InvokeKind::Method, 0,
                                   [n](auto&) { return Variant(static_cast<int32_t>(n)); }});
    }
    return Variant(static_cast<int32_t>(grown_));
  });
  add("Nest", NestId, 2, [this](auto& a) {
    if (nesting_ >= 3) return Variant();
    ++nesting_;
    std::vector<Variant> none;
    Variant result;
    platform::ExcepInfo error;
    // Passes an empty argument list whatever the member expects, and hands the inner call's status
    // back as an ordinary value.
    platform::HRESULT status = dispatch_.Invoke(a[0].ToInt32(), static_cast<InvokeKind>(a[1].ToInt32() & 0xFFFF), none,
                                                &result, &error);
    --nesting_;
    return Variant(status);
  });
}

Variant ProbeControl::Raise(std::vector<Variant>& args) {
  if (terminated_ || !HasSite()) return Variant();
  // The caller's variants go by reference: a by-reference argument is written back to the caller.
  std::vector<Variant> refs{Variant::RefVariant(args[0]), Variant::RefVariant(args[1])};
  // The handler may drop the last outside reference; this one keeps the members valid until the
  // return. It needs a shared_ptr owner, which Create provides.
  auto keepAlive = shared_from_this();
  Site().FireEvent(ProbeEventId, refs);
  // The handler may have removed this control from its form.
  if (terminated_ || !HasSite()) return Variant();
  // Read after the event, so a Number set by the handler is what the caller gets.
  return Variant(number_);
}

// Sets only what needs it: the other fields have their defaults from the class, where the caption
// starts empty rather than as "probe".
void ProbeControl::InitProperties() {
  number_ = 0;
  caption_ = u"probe";
}

// Fields are replaced one at a time, so a conversion error partway leaves the earlier ones already
// changed.
void ProbeControl::ReadProperties(platform::PropertyStore& store) {
  number_ = store.ReadStoredProperty("Number", Variant(int16_t{0})).ToInt16();
  flag_ = store.ReadStoredProperty("Flag", Variant::Boolean(false)).ToBool();
  caption_ = store.ReadStoredProperty("Caption", Variant(u"probe")).ToString();
  scale_ = store.ReadStoredProperty("Scale", Variant(1.0f)).ToFloat();
  // The colour passes through a signed number, and the cast restores its bits: -2147483633 becomes
  // 0x8000000F again.
  color_ = static_cast<uint32_t>(store.ReadStoredProperty("Color", Variant(uint32_t{0x8000000F})).ToInt32());
  Variant face = store.ReadStoredProperty("Face", Variant());
  // The clone gives the control a font of its own, apart from the object the store handed over.
  face_ = face.IsEmpty() ? nullptr : face.ToFont()->Clone();
  for (size_t i = 0; i < items_.size(); ++i)
    items_[i] = store.ReadStoredProperty("Item" + std::to_string(i), Variant(int32_t{0})).ToInt32();
}

// The defaults must equal those in ReadProperties, so that a property the store has no entry for
// reads back as the value it had.
void ProbeControl::WriteProperties(platform::PropertyStore& store) {
  store.WriteStoredProperty("Number", Variant(number_), Variant(int16_t{0}));
  store.WriteStoredProperty("Flag", Variant::Boolean(flag_), Variant::Boolean(false));
  store.WriteStoredProperty("Caption", Variant(caption_), Variant(u"probe"));
  store.WriteStoredProperty("Scale", Variant(scale_), Variant(1.0f));
  store.WriteStoredProperty("Color", Variant(color_), Variant(uint32_t{0x8000000F}));
  // With no font nothing is written, and ReadProperties turns the resulting empty variant back
  // into a null face_.
  if (face_) store.WriteStoredProperty("Face", Variant(face_), Variant());
  for (size_t i = 0; i < items_.size(); ++i)
    store.WriteStoredProperty("Item" + std::to_string(i), Variant(items_[i]), Variant(int32_t{0}));
}

// Built by appending: GCC 12 warns falsely on a literal added to a temporary string.
std::string ProbeControl::Settings() const {
  // After InitProperties on a new control the line is 0|0|probe|0x1p+0|2147483663|none|0|0|0|0.
  std::string s = std::to_string(number_);
  s.append("|").append(std::to_string(flag_)).append("|").append(platform::ToUtf8(caption_));
  s.append("|").append(Exact(scale_)).append("|").append(std::to_string(color_)).append("|").append(FontText(face_));
  for (int32_t item : items_) s.append("|").append(std::to_string(item));
  return s;
}

void RegisterProbeControlClass() {
  platform::RegisterControlClass(ProbeControl::RegisteredName, [] { return ProbeControl::Create(); });
}

}  // namespace qm::fuzz
