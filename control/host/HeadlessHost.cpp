// The headless host: the virtual screen and clock while it lives, its forms, and deliveries that defer what goes.
#include "control/host/HeadlessHost.h"

#include <algorithm>

#include "calendar/MonthMath.h"
#include "control/ClassObjects.h"
#include "control/host/HostObjects.h"
#include "platform/core/Window.h"

namespace qm::control::host {

HostObject::HostObject() : backend_(std::make_unique<platform::HeadlessBackend>()) { live_ = this; }

// Each form holds a reference to the host, so the backend goes only after the last form has let
// go.
HostObject::~HostObject() {
  backend_.reset();
  live_ = nullptr;
}

api::HRESULT HostObject::QueryInterface(const api::Guid& iid, void** object) {
  if (!object) return api::E_POINTER;
  *object = nullptr;
  if (iid == api::IUnknown::Iid || iid == api::IHost::Iid) return HandOut<api::IHost>(this, object);
  return api::E_NOINTERFACE;
}

api::HRESULT HostObject::SetToday(int16_t day, int16_t month, int16_t year) {
  if (!calendar::IsValidDate({day, month, year})) return api::E_INVALIDARG;
  backend_->SetToday(platform::LocalDate{day, month, year});
  return api::S_OK;
}

// The caller's pointer stays null when the form cannot be made.
api::HRESULT HostObject::CreateForm(api::IForm** form) {
  if (!form) return api::E_POINTER;
  *form = nullptr;
  return Guarded([&] { *form = new FormObject(this); });
}

api::HRESULT HostObject::Advance(int32_t milliseconds) {
  if (milliseconds < 0) return api::E_INVALIDARG;
  // Opened before the clock moves, so that handlers run by timer ticks find Delivering() true.
  Delivery delivery(*this);
  return Guarded([&] { backend_->Advance(milliseconds); });
}

api::HRESULT HostObject::Pump(int32_t* delivered) {
  Delivery delivery(*this);
  return Guarded([&] {
    int count = platform::PumpMessages();
    if (delivered) *delivered = count;
  });
}

HostObject::Delivery::Delivery(HostObject& host) : host_(host) {
  // The host itself stays through a delivery whose handlers release the last reference to it.
  host_.AddRef();
  // Deliveries nest: a handler that calls Pump during Advance raises the count from 1 to 2, and
  // only the return to 0 settles.
  ++host_.deliveries_;
}

HostObject::Delivery::~Delivery() {
  // Settle still uses the host, so the reference taken by the constructor is given back after it;
  // that Release may delete the host.
  if (--host_.deliveries_ == 0) host_.Settle();
  host_.Release();
}

void HostObject::FormGone(FormObject* form) { std::erase(forms_, form); }

void HostObject::Settle() {
  // Orphaned forms are still listed in forms_, so their waiting removals finish here before
  // Destroy deletes them below.
  for (FormObject* form : std::vector<FormObject*>(forms_)) form->FinishRemovals();
  std::vector<FormObject*> orphans;
  // The swap empties orphans_ first, so the loop runs over a list that nothing else changes.
  orphans.swap(orphans_);
  for (FormObject* form : orphans) form->Destroy();
}

namespace {

api::HRESULT MakeHost(const api::Guid& iid, void** object) {
  // One host lives at a time: a second request gets another reference to the live one, with its
  // screen, clock and forms.
  if (HostObject* live = HostObject::Live()) return live->QueryInterface(iid, object);
  HostObject* made = new HostObject();
  api::HRESULT status = made->QueryInterface(iid, object);
  // Gives up the creating reference. After a successful query the caller's own keeps the host;
  // after a refused interface this one was the last and the host goes.
  made->Release();
  return status;
}

}  // namespace

api::HRESULT GetHostClassObject(const api::Guid& iid, void** object) {
  if (!object) return api::E_POINTER;
  *object = nullptr;
  api::IClassFactory* factory = NewClassFactory(MakeHost);
  api::HRESULT status = factory->QueryInterface(iid, object);
  // As in MakeHost, the factory lives on only if the query handed out a reference.
  factory->Release();
  return status;
}

}  // namespace qm::control::host
