// The published property page: its caption and size, the objects it edits, its changed mark, and apply.
#include "control/PageObject.h"

#include <string>
#include <vector>

#include "control/CalendarObject.h"
#include "control/CalendarTypeLibrary.h"
#include "control/ComObject.h"
#include "control/DispatchObject.h"
#include "control/TypeInfoObjects.h"
#include "control/VariantBridge.h"
#include "platform/core/Error.h"

namespace qm::control {

namespace {

// The site the page talks to: the objects a host handed in and the page's changed mark.
class ObjectPageSite final : public platform::PageSite {
 public:
  const platform::Selection& SelectedControls() override { return selection_; }
  void MarkPageChanged() override { changed_ = true; }

  platform::Selection selection_;
  bool changed_ = false;
};

// A page event's error as the host sees it.
api::HRESULT PageStatus(const Error& e) { return TableStatus(e.Number()); }

// The library's controls are edited only while they are on a form.
bool IsOffItsForm(api::IDispatch* object) {
  ControlObject* control = nullptr;
  if (api::Failed(object->QueryInterface(ControlObjectIid, reinterpret_cast<void**>(&control))) || !control)
    return false;
  bool off = control->GetPlacement() != ControlObject::Placement::Placed;
  control->Release();
  return off;
}

class PageObject final : public api::IPropertyPage, public api::_General, private ComObject {
 public:
  explicit PageObject(std::unique_ptr<platform::PropertyPage> page) : page_(std::move(page)) {}

  api::HRESULT QueryInterface(const api::Guid& iid, void** object) override {
    if (!object) return api::E_POINTER;
    *object = nullptr;
    if (iid == api::IUnknown::Iid || iid == api::IPropertyPage::Iid) return HandOut<api::IPropertyPage>(this, object);
    if (iid == api::IDispatch::Iid || iid == api::_General::Iid) return HandOut<api::_General>(this, object);
    return api::E_NOINTERFACE;
  }
  uint32_t AddRef() override { return AddRefObject(); }
  uint32_t Release() override { return ReleaseObject(); }

  api::HRESULT GetPageInfo(const char16_t** caption, float* width, float* height) override {
    if (!caption || !width || !height) return api::E_POINTER;
    *caption = page_->Caption().c_str();
    *width = page_->PageWidth();
    *height = page_->PageHeight();
    return api::S_OK;
  }
  api::HRESULT SetObjects(uint32_t count, api::IDispatch* const* objects) override;
  api::HRESULT IsPageDirty() override { return site_.changed_ ? api::S_OK : api::S_FALSE; }
  api::HRESULT Apply() override;

  // _General has nothing beyond the dispatch interface itself.
  api::HRESULT GetTypeInfoCount(uint32_t* count) override {
    if (!count) return api::E_POINTER;
    *count = 1;
    return api::S_OK;
  }
  api::HRESULT GetTypeInfo(uint32_t index, api::ITypeInfo** info) override {
    if (!info) return api::E_POINTER;
    *info = nullptr;
    if (index != 0) return api::E_INVALIDARG;
    *info = NewTypeInfo(CalendarTypeLibrary(), *CalendarTypeLibrary().Find("_General"));
    return api::S_OK;
  }
  api::HRESULT GetIDsOfNames(const char16_t* const*, uint32_t count, api::DISPID* ids) override {
    if (!ids) return api::E_POINTER;
    for (uint32_t i = 0; i < count; ++i) ids[i] = -1;
    return api::DISP_E_UNKNOWNNAME;
  }
  api::HRESULT Invoke(api::DISPID, uint16_t, api::Variant*, uint32_t, api::Variant*, api::ExceptionInfo*) override {
    return api::DISP_E_MEMBERNOTFOUND;
  }

 private:
  ~PageObject() override {
    // The page lets go of its site before the site goes.
    page_->Attach(nullptr);
  }

  std::unique_ptr<platform::PropertyPage> page_;
  ObjectPageSite site_;
  // The host's objects themselves, to see before an apply that the controls are still on their forms.
  std::vector<api::Ref<api::IDispatch>> objects_;
  bool initialized_ = false;
};

api::HRESULT PageObject::SetObjects(uint32_t count, api::IDispatch* const* objects) {
  if (count > 0 && !objects) return api::E_POINTER;
  platform::Selection selection;
  for (uint32_t i = 0; i < count; ++i) {
    if (!objects[i]) return api::E_POINTER;
    if (IsOffItsForm(objects[i])) return api::ErrorStatus(NotPlacedError);
    try {
      selection.push_back(FromApiObject(objects[i]).ToDispatch());
    } catch (const Error&) {
      return api::E_INVALIDARG;  // a font object is no control
    }
  }
  site_.selection_ = std::move(selection);
  site_.changed_ = false;
  objects_.clear();
  for (uint32_t i = 0; i < count; ++i) {
    objects[i]->AddRef();
    objects_.emplace_back(objects[i]);
  }
  // No objects: the page lets go of what it edited and loads nothing.
  if (count == 0) return api::S_OK;
  try {
    page_->Attach(&site_);
    if (!initialized_) page_->PageInitialize();
    initialized_ = true;
    page_->PageSelectionChanged();
  } catch (const Error& e) {
    return PageStatus(e);
  }
  // Loading the controls marks nothing changed.
  site_.changed_ = false;
  return api::S_OK;
}

api::HRESULT PageObject::Apply() {
  if (site_.selection_.empty()) return api::S_OK;
  for (const auto& object : objects_)
    if (IsOffItsForm(object.Get())) return api::ErrorStatus(NotPlacedError);
  try {
    page_->PageApplyChanges();
  } catch (const Error& e) {
    return PageStatus(e);
  }
  site_.changed_ = false;
  return api::S_OK;
}

}  // namespace

api::IPropertyPage* NewPageObject(std::unique_ptr<platform::PropertyPage> page) {
  return page ? new PageObject(std::move(page)) : nullptr;
}

}  // namespace qm::control
