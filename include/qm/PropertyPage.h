/// \file
/// A property page object: its caption and size, the objects it edits, its changed state and applying the edits.
#pragma once
#include <cstdint>

#include "Dispatch.h"

namespace qm::api {

/// A property page of a control: its caption and size, the objects it edits, and applying its edits.
class IPropertyPage : public IUnknown {
 public:
  /// The identity of this interface.
  static constexpr Guid Iid = {0xBAED0D72, 0x56DB, 0x49C0, {0xA2, 0x26, 0xB2, 0xC3, 0xF3, 0xDA, 0xB5, 0x6E}};

  /// The tab's caption (valid while the page lives) and the page's size in twips.
  virtual HRESULT GetPageInfo(const char16_t** caption, float* width, float* height) = 0;
  /// The objects the page edits; it loads the first one's settings through its properties by name and holds a
  /// reference to each until the next call (with none it lets go and loads nothing). A failure while loading comes
  /// back as its status.
  virtual HRESULT SetObjects(uint32_t count, IDispatch* const* objects) = 0;
  /// S_OK when the page holds edits not yet applied, S_FALSE when not.
  virtual HRESULT IsPageDirty() = 0;
  /// Writes the page's settings into the first object; the page is then clean. A failing write ends the apply
  /// and comes back as its status.
  virtual HRESULT Apply() = 0;

 protected:
  ~IPropertyPage() = default;
};

}  // namespace qm::api
