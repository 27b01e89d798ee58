// A dispatch interface from a table of members: lookup by name without case, invoke by id and kind.
#include "platform/automation/Dispatch.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "platform/core/Assert.h"
#include "platform/core/Error.h"
#include "platform/draw/TextRenderer.h"

namespace qm::platform {

namespace {

bool SameNameNoCase(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// A put passes its value after the member's own arguments.
size_t ExpectedArgs(const DispatchMember& member) {
  bool isPut = member.kind == InvokeKind::PropertyPut || member.kind == InvokeKind::PropertyPutRef;
  return static_cast<size_t>(member.argCount) + (isPut ? 1 : 0);
}

// Runs a member's call, turning whatever it throws into the status a dispatch caller sees.
HRESULT CallMember(const DispatchMember& member, std::vector<Variant>& args, Variant* result, ExcepInfo* error) {
  try {
    Variant value = member.call(args);
    bool returnsValue = member.kind == InvokeKind::Method || member.kind == InvokeKind::PropertyGet;
    if (returnsValue && result) *result = std::move(value);
    return S_OK;
  } catch (const Error& e) {
    HRESULT status = StatusForError(e.Number());
    if (status == DISP_E_EXCEPTION && error) {
      error->number = e.Number();
      error->description = ToUtf16(e.what());
    }
    return status;
  } catch (...) {
    // Nothing but a status may leave a dispatch call.
    return E_FAIL;
  }
}

}  // namespace

void DispatchTable::Add(DispatchMember member) {
  QM_ASSERT(member.call != nullptr, "dispatch member without a call function");
  QM_ASSERT(member.argCount >= 0, "dispatch member with a negative argument count");
  for (const DispatchMember& existing : members_) {
    QM_ASSERT(!(existing.id == member.id && existing.kind == member.kind), "dispatch member added twice");
    QM_ASSERT(!SameNameNoCase(existing.name, member.name) || existing.id == member.id,
              "one name with two dispatch ids");
  }
  members_.push_back(std::move(member));
}

HRESULT DispatchTable::GetIDsOfNames(const std::string& name, DISPID* id) {
  if (!id) return E_POINTER;
  for (const DispatchMember& member : members_) {
    if (SameNameNoCase(member.name, name)) {
      *id = member.id;
      return S_OK;
    }
  }
  return DISP_E_UNKNOWNNAME;
}

HRESULT DispatchTable::Invoke(DISPID id, InvokeKind kind, std::vector<Variant>& args, Variant* result,
                              ExcepInfo* error) {
  auto member = std::find_if(members_.begin(), members_.end(),
                             [&](const DispatchMember& m) { return m.id == id && m.kind == kind; });
  if (member == members_.end()) return DISP_E_MEMBERNOTFOUND;
  if (args.size() != ExpectedArgs(*member)) return DISP_E_BADPARAMCOUNT;
  // The member is copied because its call may add members to this table while it runs. The arguments
  // go to it as they are, so a by-reference argument is written back to the caller.
  DispatchMember called = *member;
  return CallMember(called, args, result, error);
}

}  // namespace qm::platform
