// The font object's properties over the run time's shared font, and its published dispatch object.
#include "control/FontObject.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "control/DispatchObject.h"
#include "platform/core/Error.h"
#include "platform/draw/TextRenderer.h"

namespace qm::control {

using platform::InvokeKind;
using platform::Variant;

namespace {

using Args = std::vector<Variant>;

// Registers one property as two table entries under the same name and id, one for reading and one
// for writing. Each entry keeps its own copy of the callback, and a write answers with an empty
// Variant.
void AddProperty(platform::DispatchTable& t, const char* name, platform::DISPID id, std::function<Variant()> get,
                 std::function<void(const Variant&)> put) {
  t.Add({name, id, InvokeKind::PropertyGet, 0, [get](Args&) { return get(); }});
  t.Add({name, id, InvokeKind::PropertyPut, 0, [put](Args& a) {
           // The value being assigned is taken from the end of the arguments, so there must be at
           // least one here.
           put(a.back());
           return Variant();
         }});
}

[[noreturn]] void ThrowInvalidValue() { throw Error(ErrorNumber::InvalidPropertyValue, "Invalid property value"); }

void AddSwitches(platform::DispatchTable& t, const platform::FontPtr& f) {
  AddProperty(
      t, "Bold", FontDispId::Bold, [f] { return Variant::Boolean(f->Bold()); },
      [f](const Variant& v) { f->SetBold(v.ToBool()); });
  AddProperty(
      t, "Italic", FontDispId::Italic, [f] { return Variant::Boolean(f->Italic()); },
      [f](const Variant& v) { f->SetItalic(v.ToBool()); });
  AddProperty(
      t, "Underline", FontDispId::Underline, [f] { return Variant::Boolean(f->Underline()); },
      [f](const Variant& v) { f->SetUnderline(v.ToBool()); });
  AddProperty(
      t, "Strikethrough", FontDispId::Strikethrough, [f] { return Variant::Boolean(f->Strikethrough()); },
      [f](const Variant& v) { f->SetStrikethrough(v.ToBool()); });
}

}  // namespace

std::shared_ptr<platform::IDispatch> FontDispatch(platform::FontPtr font) {
  auto table = std::make_shared<platform::DispatchTable>();
  const platform::FontPtr& f = font;
  AddProperty(
      *table, "Name", FontDispId::Name, [f] { return Variant(platform::ToUtf16(f->Name())); },
      [f](const Variant& v) { f->SetName(platform::ToUtf8(v.ToString())); });
  AddProperty(
      *table, "Size", FontDispId::Size, [f] { return Variant(f->Size()); },
      [f](const Variant& v) {
        double points = v.ToDouble();
        if (!std::isfinite(points) || points <= 0) ThrowInvalidValue();
        f->SetSize(points);
      });
  AddSwitches(*table, f);
  AddProperty(
      *table, "Weight", FontDispId::Weight, [f] { return Variant(f->Weight()); },
      [f](const Variant& v) {
        int16_t weight = v.ToInt16();
        if (weight < 0 || weight > 1000) ThrowInvalidValue();
        f->SetWeight(weight);
      });
  return table;
}

api::IDispatch* NewFontObject(platform::FontPtr font) {
  // The table must be built first, while `font` still holds its pointer; the next line moves it
  // into the Variant.
  std::shared_ptr<platform::IDispatch> table = FontDispatch(font);
  return DispatchObject::Create(std::move(table), Variant(std::move(font)));
}

}  // namespace qm::control
