// The published type-library reader: attributes, types, members, parameters and values, with their UTF-16 text.
#include "control/TypeInfoObjects.h"

#include <deque>
#include <string>
#include <vector>

#include "control/ComObject.h"
#include "control/Guids.h"
#include "platform/draw/TextRenderer.h"

namespace qm::control {

namespace {

using platform::TypeInfo;
using platform::TypeLibrary;

// Publishes the type-library model to hosts through two kinds of reference-counted object, one for
// a library and one for a type. Each converts its part of the model once, on construction, into
// published descriptions whose text pointers lead into a store the object owns. The getters then
// copy out those descriptions, so a host must keep the object for as long as it uses the text.
// Library and type objects create each other on request, a new object each time, so pointers from
// two calls cannot be compared for identity. GUID text that does not parse becomes a default Guid.
api::Guid GuidOf(const std::string& text) { return ParseGuid(text).value_or(api::Guid{}); }

// Maps name by name, so the numeric values of the two enumerations need not agree. There is no
// default case, which lets the compiler warn when an enumerator is added but not mapped.
uint16_t KindOf(platform::TypeKind kind) {
  switch (kind) {
    case platform::TypeKind::Void: return api::TypeKind::Void;
    case platform::TypeKind::Boolean: return api::TypeKind::Boolean;
    case platform::TypeKind::Int16: return api::TypeKind::Int16;
    case platform::TypeKind::Int32: return api::TypeKind::Int32;
    case platform::TypeKind::OleColor: return api::TypeKind::OleColor;
    case platform::TypeKind::String: return api::TypeKind::String;
    case platform::TypeKind::Font: return api::TypeKind::Font;
    case platform::TypeKind::DayOfWeek: return api::TypeKind::DayOfWeek;
    case platform::TypeKind::Enum: return api::TypeKind::Enum;
  }
  // Reached only by a value outside the enumeration.
  return api::TypeKind::Void;
}

uint16_t KindOf(platform::TypeInfoKind kind) {
  switch (kind) {
    case platform::TypeInfoKind::DispatchInterface: return api::TypeInfoKind::DispatchInterface;
    case platform::TypeInfoKind::Dual: return api::TypeInfoKind::Dual;
    case platform::TypeInfoKind::EventInterface: return api::TypeInfoKind::EventInterface;
    case platform::TypeInfoKind::Enumeration: return api::TypeInfoKind::Enumeration;
    case platform::TypeInfoKind::CoClass: return api::TypeInfoKind::CoClass;
  }
  // An unlisted kind is published as a plain dispatch interface.
  return api::TypeInfoKind::DispatchInterface;
}

uint16_t KindOf(platform::MemberKind kind) {
  switch (kind) {
    case platform::MemberKind::Method: return api::MemberKind::Method;
    case platform::MemberKind::PropertyGet: return api::MemberKind::PropertyGet;
    case platform::MemberKind::PropertyPut: return api::MemberKind::PropertyPut;
    case platform::MemberKind::PropertyPutRef: return api::MemberKind::PropertyPutRef;
  }
  // An unlisted kind is published as a method.
  return api::MemberKind::Method;
}

// UTF-16 copies of the model's text, kept at fixed addresses for as long as the object that hands them out.
class TextStore {
 public:
  // An empty text gives a pointer to a lone terminator, not null, so hosts can read each text
  // field without a test.
  const char16_t* Add(const std::string& utf8) { return Add(platform::ToUtf16(utf8)); }
  const char16_t* Add(const std::u16string& text) {
    texts_.push_back(text);
    return texts_.back().c_str();
  }

 private:
  // A deque leaves its elements in place when it grows at the end. A vector would move them, and
  // short strings keep their characters inside the string object, so pointers handed out earlier
  // would dangle. For the same reason texts are only added, never changed or removed.
  std::deque<std::u16string> texts_;
};

// Holds a flattened copy of one type for index lookups, and keeps the model only to resolve
// implemented types and the containing library by reference.
class TypeInfoObject final : public api::ITypeInfo, private ComObject {
 public:
  TypeInfoObject(const TypeLibrary& library, const TypeInfo& type) : library_(library), type_(type) { Describe(); }

  api::HRESULT QueryInterface(const api::Guid& iid, void** object) override {
    if (!object) return api::E_POINTER;
    *object = nullptr;
    // The output was cleared above, so a refused interface leaves the host with null and not a
    // stale pointer.
    if (iid == api::IUnknown::Iid || iid == api::ITypeInfo::Iid) return HandOut<api::ITypeInfo>(this, object);
    return api::E_NOINTERFACE;
  }
  uint32_t AddRef() override { return AddRefObject(); }
  uint32_t Release() override { return ReleaseObject(); }

  // Copies the structure but not its text; the pointers in the copy still belong to this object.
  api::HRESULT GetAttributes(api::TypeAttributes* a) override {
    if (!a) return api::E_POINTER;
    *a = attributes_;
    return api::S_OK;
  }
  api::HRESULT GetMember(uint32_t index, api::MemberDescription* m) override {
    if (!m) return api::E_POINTER;
    // Indexes run from 0 in model order, up to the memberCount given by the attributes less one.
    if (index >= members_.size()) return api::E_INVALIDARG;
    *m = members_[index];
    return api::S_OK;
  }
  api::HRESULT GetParam(uint32_t memberIndex, uint32_t paramIndex, api::ParamDescription* p) override {
    if (!p) return api::E_POINTER;
    // The member index is tested first, so the second test never reads outside params_. A member
    // with two parameters accepts 0 and 1.
    if (memberIndex >= params_.size() || paramIndex >= params_[memberIndex].size()) return api::E_INVALIDARG;
    *p = params_[memberIndex][paramIndex];
    return api::S_OK;
  }
  api::HRESULT GetValue(uint32_t index, api::EnumValueDescription* v) override {
    if (!v) return api::E_POINTER;
    if (index >= values_.size()) return api::E_INVALIDARG;
    *v = values_[index];
    return api::S_OK;
  }
  api::HRESULT GetImplementedType(uint32_t which, api::ITypeInfo** type) override {
    if (!type) return api::E_POINTER;
    *type = nullptr;
    // 0 asks for the default interface and 1 for the default source. Any other number, an empty
    // name or a name the library lacks ends in E_INVALIDARG with the output null.
    const std::string* name = which == 0 ? &type_.defaultInterface : which == 1 ? &type_.defaultSource : nullptr;
    const TypeInfo* implemented = name && !name->empty() ? library_.Find(*name) : nullptr;
    if (!implemented) return api::E_INVALIDARG;
    *type = new TypeInfoObject(library_, *implemented);
    return api::S_OK;
  }
  api::HRESULT GetContainingLibrary(api::ITypeLib** library) override {
    if (!library) return api::E_POINTER;
    *library = NewTypeLib(library_);
    return api::S_OK;
  }

 private:
  // Private, so code outside cannot delete the object or place it on the stack; its life is
  // governed by the reference count.
  ~TypeInfoObject() override = default;

  // Runs once, from the constructor, when text_ and the vectors already exist. The descriptions
  // are filled by position, so these values must stay in the order of the published structures'
  // fields.
  void Describe() {
    attributes_ = api::TypeAttributes{GuidOf(type_.guid),
                                      KindOf(type_.kind),
                                      type_.flags,
                                      type_.majorVersion,
                                      type_.minorVersion,
                                      static_cast<uint32_t>(type_.members.size()),
                                      static_cast<uint32_t>(type_.values.size()),
                                      text_.Add(type_.name),
                                      text_.Add(type_.helpString)};
    for (const platform::MemberInfo& m : type_.members) {
      members_.push_back(api::MemberDescription{text_.Add(m.name), m.id, KindOf(m.kind), KindOf(m.type.kind),
                                                text_.Add(m.type.enumName), static_cast<uint32_t>(m.params.size()),
                                                text_.Add(m.helpString)});
      // Added even when the member has no parameters, so that params_[i] always belongs to
      // members_[i].
      std::vector<api::ParamDescription> params;
      // By-reference is published as -1 or 0, the automation form of true and false.
      for (const platform::ParamInfo& p : m.params)
        params.push_back(api::ParamDescription{text_.Add(p.name), KindOf(p.type.kind), text_.Add(p.type.enumName),
                                               static_cast<int16_t>(p.byRef ? -1 : 0)});
      params_.push_back(std::move(params));
    }
    for (const platform::EnumValue& v : type_.values)
      values_.push_back(api::EnumValueDescription{text_.Add(v.name), v.value, text_.Add(v.helpString)});
  }

  // References, not copies: the model must stay alive and unchanged in place while this object
  // exists.
  const TypeLibrary& library_;
  const TypeInfo& type_;
  TextStore text_;
  api::TypeAttributes attributes_{};
  std::vector<api::MemberDescription> members_;
  // Parallel to members_: one list for each member, possibly empty.
  std::vector<std::vector<api::ParamDescription>> params_;
  std::vector<api::EnumValueDescription> values_;
};

// Converts only the library's own attributes up front; a type is converted when a host asks for
// it, and again at each further request.
class TypeLibObject final : public api::ITypeLib, private ComObject {
 public:
  explicit TypeLibObject(const TypeLibrary& library) : library_(library) {
    attributes_ = api::LibraryAttributes{GuidOf(library.guid),         library.lcid,  library.majorVersion,
                                         library.minorVersion,         library.flags, text_.Add(library.name),
                                         text_.Add(library.helpString)};
  }

  api::HRESULT QueryInterface(const api::Guid& iid, void** object) override {
    if (!object) return api::E_POINTER;
    *object = nullptr;
    if (iid == api::IUnknown::Iid || iid == api::ITypeLib::Iid) return HandOut<api::ITypeLib>(this, object);
    return api::E_NOINTERFACE;
  }
  uint32_t AddRef() override { return AddRefObject(); }
  uint32_t Release() override { return ReleaseObject(); }

  api::HRESULT GetAttributes(api::LibraryAttributes* a) override {
    if (!a) return api::E_POINTER;
    *a = attributes_;
    return api::S_OK;
  }
  // The bound for GetTypeInfo: a count of 3 means indexes 0 to 2.
  uint32_t GetTypeInfoCount() override { return static_cast<uint32_t>(library_.types.size()); }
  api::HRESULT GetTypeInfo(uint32_t index, api::ITypeInfo** type) override {
    if (!type) return api::E_POINTER;
    *type = nullptr;
    if (index >= library_.types.size()) return api::E_INVALIDARG;
    *type = NewTypeInfo(library_, library_.types[index]);
    return api::S_OK;
  }
  api::HRESULT GetTypeInfoOfGuid(const api::Guid& guid, api::ITypeInfo** type) override {
    if (!type) return api::E_POINTER;
    *type = nullptr;
    // Compares parsed GUIDs rather than their text, in model order, and the first match wins.
    for (const TypeInfo& t : library_.types) {
      if (GuidOf(t.guid) == guid) {
        *type = NewTypeInfo(library_, t);
        return api::S_OK;
      }
    }
    return api::E_INVALIDARG;
  }

 private:
  ~TypeLibObject() override = default;

  const TypeLibrary& library_;
  TextStore text_;
  api::LibraryAttributes attributes_{};
};

}  // namespace

api::ITypeLib* NewTypeLib(const TypeLibrary& library) { return new TypeLibObject(library); }

api::ITypeInfo* NewTypeInfo(const TypeLibrary& library, const TypeInfo& type) {
  return new TypeInfoObject(library, type);
}

}  // namespace qm::control
