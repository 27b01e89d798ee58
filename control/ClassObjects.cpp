// Class objects of the calendar, its page and fonts, and the type library handed out by the library's identity.
#include "control/ClassObjects.h"

#include "control/CalendarObject.h"
#include "control/CalendarTypeLibrary.h"
#include "control/ComObject.h"
#include "control/FontObject.h"
#include "control/PageObject.h"
#include "control/TypeInfoObjects.h"
#include "platform/draw/Font.h"
#include "propertypage/CalendarPages.h"

namespace qm::control {

namespace {

// Turns a class id into an object a host can create from. GetClassObject chooses a maker function
// and wraps it in a ClassFactory, whose CreateInstance runs that maker once per call. The type
// library is handed out directly, without a factory. New objects start with one reference and pass
// through HandOutNew, which leaves the host holding the only one.
class ClassFactory final : public api::IClassFactory, private ComObject {
 public:
  explicit ClassFactory(ObjectMaker maker) : maker_(std::move(maker)) {}

  api::HRESULT QueryInterface(const api::Guid& iid, void** object) override {
    if (!object) return api::E_POINTER;
    *object = nullptr;
    if (iid == api::IUnknown::Iid || iid == api::IClassFactory::Iid) return HandOut<api::IClassFactory>(this, object);
    return api::E_NOINTERFACE;
  }
  uint32_t AddRef() override { return AddRefObject(); }
  uint32_t Release() override { return ReleaseObject(); }

  api::HRESULT CreateInstance(const api::Guid& iid, void** object) override {
    if (!object) return api::E_POINTER;
    *object = nullptr;
    // Making an object can throw, and a C++ exception must not cross the interface to the host, so
    // it ends here as E_FAIL.
    try {
      return maker_(iid, object);
    } catch (...) {
      return api::E_FAIL;
    }
  }
  api::HRESULT LockServer(int32_t lock) override {
    // The qualified name is needed: inside the class, plain LockServer means this method, not the
    // module's lock count. A nonzero argument adds a lock, zero takes one away.
    control::LockServer(lock != 0);
    return api::S_OK;
  }

 private:
  ~ClassFactory() override = default;
  ObjectMaker maker_;
};

// Hands out the interface asked for of a new object and drops the maker's own reference, so that an object
// without that interface goes at once.
template <class T>
api::HRESULT HandOutNew(T* made, const api::Guid& iid, void** object) {
  // The query must come before the release. On success the count goes 1, 2, 1; on failure it goes
  // 1, 0 and the object is deleted. Released first, the object would be gone before the query.
  api::HRESULT status = made->QueryInterface(iid, object);
  made->Release();
  return status;
}

api::HRESULT MakeCalendar(const api::Guid& iid, void** object) {
  // The calendar starts as New, so its members answer with error 398 until a form sets it to
  // Placed.
  return HandOutNew(static_cast<api::_qmCalendar*>(CalendarObject::Create()), iid, object);
}

api::HRESULT MakeGeneralPage(const api::Guid& iid, void** object) {
  api::IPropertyPage* page = NewPageObject(propertypage::CreatePropertyPage(propertypage::GeneralPageName));
  // No page object means nothing to query, and HandOutNew would dereference the null pointer.
  if (!page) return api::CLASS_E_CLASSNOTAVAILABLE;
  return HandOutNew(page, iid, object);
}

api::HRESULT MakeFont(const api::Guid& iid, void** object) {
  return HandOutNew(NewFontObject(platform::Font::Create()), iid, object);
}

api::HRESULT HandOutTypeLibrary(const api::Guid& iid, void** object) {
  return HandOutNew(NewTypeLib(CalendarTypeLibrary()), iid, object);
}

}  // namespace

api::IClassFactory* NewClassFactory(ObjectMaker maker) { return new ClassFactory(std::move(maker)); }

api::HRESULT GetClassObject(const api::Guid& clsid, const api::Guid& iid, void** object) {
  if (!object) return api::E_POINTER;
  *object = nullptr;
  if (clsid == api::LibraryId) return HandOutTypeLibrary(iid, object);
  ObjectMaker maker;
  if (clsid == api::qmCalendarClassId) maker = MakeCalendar;
  else if (clsid == api::GeneralClassId) maker = MakeGeneralPage;
  else if (clsid == api::FontClassId) maker = MakeFont;
  else return api::CLASS_E_CLASSNOTAVAILABLE;
  // The factory itself goes through the same hand-out, so asking a known class for an interface
  // other than IUnknown or IClassFactory gives E_NOINTERFACE and frees the factory.
  return HandOutNew(NewClassFactory(std::move(maker)), iid, object);
}

}  // namespace qm::control
