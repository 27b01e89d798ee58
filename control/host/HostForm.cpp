// A form of the headless host: controls placed and taken off, their events to the hosts' sinks, input in twips.
#include <algorithm>
#include <string>

#include "control/host/HostObjects.h"
#include "platform/core/Numbers.h"
#include "platform/core/Screen.h"
#include "platform/core/Window.h"
#include "platform/draw/TextRenderer.h"

namespace qm::control::host {

namespace {
// Where forms lie on the headless screen, twips from its top-left corner, and the margin they keep around
// their controls.
constexpr float FormLeft = 900, FormTop = 900, FormMargin = 120;
}  // namespace

FormObject::FormObject(HostObject* host) : host_(host), form_(std::make_unique<platform::FormHost>()) {
  // Forms need the host's screen: the host stays while any of its forms does.
  host_->AddRef();
  host_->FormCreated(this);
  // The run time names the site that raised an event, and placed_ leads from it to the control's
  // object. Events of a site not listed there are dropped, which includes those raised while
  // AddControl is still inside form_->Add and those of a control already taken off.
  form_->onEvent = [this](platform::ControlSite& site, int32_t eventId, std::vector<platform::Variant>& args) {
    auto it = std::find_if(placed_.begin(), placed_.end(), [&](const Placed& p) { return p.site == &site; });
    if (it != placed_.end()) it->object->DeliverEvent(eventId, args);
  };
  form_->GetForm().Move(FormLeft, FormTop, 2 * FormMargin, 2 * FormMargin);
  form_->GetForm().Show();
  platform::PumpMessages();
}

FormObject::~FormObject() {
  // The sites go first, while placed_ and leaving_ still hold their references, so that no control
  // object is deleted before the form that shows it.
  form_.reset();
  for (Placed& p : placed_) {
    p.object->SetPlacement(ControlObject::Placement::Removed);
    p.object->Release();
  }
  // RemoveControl has already marked these as Removed; only their references are left to give
  // back.
  for (Placed& p : leaving_) p.object->Release();
  host_->FormGone(this);
  // Comes last, as it may delete the host that FormGone has just used.
  host_->Release();
}

void FormObject::LastReleased() {
  // During a delivery a handler may still return into this form, so the host keeps it as an orphan
  // and deletes it in Settle.
  if (host_->Delivering()) host_->Orphan(this);
  else delete this;
}

api::HRESULT FormObject::QueryInterface(const api::Guid& iid, void** object) {
  if (!object) return api::E_POINTER;
  *object = nullptr;
  if (iid == api::IUnknown::Iid || iid == api::IForm::Iid) return HandOut<api::IForm>(this, object);
  return api::E_NOINTERFACE;
}

// Answers null for a null pointer, for an object that is not one of the library's controls and for
// a control not placed on this form. The result points into placed_ and holds only until that
// vector changes.
FormObject::Placed* FormObject::Find(api::IUnknown* control) {
  if (!control) return nullptr;
  ControlObject* object = nullptr;
  if (api::Failed(control->QueryInterface(ControlObjectIid, reinterpret_cast<void**>(&object))) || !object)
    return nullptr;
  // The pointer is only compared from here on, and a matching entry in placed_ holds its own
  // reference.
  object->Release();
  auto it = std::find_if(placed_.begin(), placed_.end(), [&](const Placed& p) { return p.object == object; });
  return it == placed_.end() ? nullptr : &*it;
}

// The margin is added on the right and at the bottom only: a control at left 100 with width 2000
// ends at 2100, which makes the form 2220 twips wide. AddControl alone calls this, so taking a
// control off leaves the size as it is.
void FormObject::FitToControls() {
  float right = 0, bottom = 0;
  for (const Placed& p : placed_) {
    right = std::max(right, p.site->Left() + p.site->Width());
    bottom = std::max(bottom, p.site->Top() + p.site->Height());
  }
  form_->GetForm().Move(FormLeft, FormTop, right + FormMargin, bottom + FormMargin);
}

api::HRESULT FormObject::AddControl(api::IUnknown* control, const char16_t* name, float left, float top, float width,
                                    float height) {
  if (!control || !name) return api::E_POINTER;
  ControlObject* object = nullptr;
  if (api::Failed(control->QueryInterface(ControlObjectIid, reinterpret_cast<void**>(&object))) || !object)
    return api::E_INVALIDARG;
  std::string utf8 = platform::ToUtf8(name);
  // A control is placed once in its life: after RemoveControl it is Removed, not New, and cannot
  // be added again. The name must be non-empty and not yet used on this form.
  if (object->GetPlacement() != ControlObject::Placement::New || utf8.empty() || form_->Find(utf8)) {
    object->Release();
    return api::E_INVALIDARG;
  }
  api::HRESULT status = Guarded([&] {
    platform::ControlSite& site = form_->Add(object->Control(), utf8, left, top, width, height);
    // From here the entry owns the reference that QueryInterface gave.
    placed_.push_back(Placed{object, &site});
    object->SetPlacement(ControlObject::Placement::Placed);
    FitToControls();
    platform::PumpMessages();
  });
  // A failure before the entry was made leaves the reference with this method, which must give it
  // back.
  if (api::Failed(status) && (placed_.empty() || placed_.back().object != object)) object->Release();
  return status;
}

api::HRESULT FormObject::RemoveControl(api::IUnknown* control) {
  Placed* p = Find(control);
  if (!p) return api::E_INVALIDARG;
  // A copy, because the erase below ends the life of the entry that p points to.
  Placed removed = *p;
  placed_.erase(placed_.begin() + (p - placed_.data()));
  // The control answers no more calls from now on; inside a delivery it goes when the delivery is over.
  removed.object->SetPlacement(ControlObject::Placement::Removed);
  // The handler now running may belong to this very control. It is hidden at once, but its site
  // and reference wait in leaving_ until FinishRemovals.
  if (host_->Delivering()) {
    removed.site->SetVisible(false);
    leaving_.push_back(removed);
    return api::S_OK;
  }
  // The site is taken down before the reference goes, so the control outlives its place on the
  // form.
  api::HRESULT status = Guarded([&] { form_->Remove(*removed.site); });
  removed.object->Release();
  return status;
}

void FormObject::FinishRemovals() {
  std::vector<Placed> leaving;
  leaving.swap(leaving_);
  for (Placed& p : leaving) {
    // The status is dropped on purpose: one failed removal must not keep the others waiting or
    // leak a reference. Guarded also keeps exceptions out of the Delivery destructor, from which
    // Settle calls this method.
    Guarded([&] { form_->Remove(*p.site); });
    p.object->Release();
  }
}

api::HRESULT FormObject::GetControlSize(api::IUnknown* control, float* width, float* height) {
  if (!width || !height) return api::E_POINTER;
  Placed* p = Find(control);
  if (!p) return api::E_INVALIDARG;
  *width = p->site->Width();
  *height = p->site->Height();
  return api::S_OK;
}

template <class Step>
api::HRESULT FormObject::Deliver(Step step) {
  // The form and the host stay until the delivery is over, whatever the handlers release.
  AddRef();
  api::HRESULT status;
  {
    HostObject::Delivery delivery(*host_);
    status = Guarded(step);
    // This must come before the delivery closes. If the handlers gave up every other reference,
    // LastReleased still sees a delivery running and orphans the form, and the delivery's end
    // deletes it. After the block only the local status may be touched.
    Release();
  }
  return status;
}

// The four mouse methods meet here and differ only in the input value. The position is in twips
// from the top-left corner of the control's window.
api::HRESULT FormObject::Pointer(Input input, api::IUnknown* control, float x, float y, int16_t button) {
  if (button != api::MouseButton::Left && button != api::MouseButton::Right && button != api::MouseButton::Middle)
    return api::E_INVALIDARG;
  Placed* p = Find(control);
  if (!p) return api::E_INVALIDARG;
  const platform::ScreenMetrics& screen = platform::GetScreen();
  // With 15 twips to the pixel, x = 300 becomes pixel 20; ClientToScreen then adds where the
  // control lies. This is done before the delivery, so the step needs neither p nor the site,
  // which a handler may take away.
  platform::POINT at{RoundToInt32(x / screen.TwipsPerPixelX()), RoundToInt32(y / screen.TwipsPerPixelY())};
  platform::ClientToScreen(p->site->hWnd(), &at);
  platform::HeadlessBackend& backend = host_->Backend();
  auto b = static_cast<platform::MouseButton>(button);
  return Deliver([&] {
    switch (input) {
      case Input::Press: backend.Press(at, b); break;
      case Input::Release: backend.Release(at, b); break;
      case Input::Click: backend.Click(at, b); break;
      case Input::DoubleClick: backend.DoubleClick(at, b); break;
    }
  });
}

api::HRESULT FormObject::PressAt(api::IUnknown* c, float x, float y, int16_t b) {
  return Pointer(Input::Press, c, x, y, b);
}
api::HRESULT FormObject::ReleaseAt(api::IUnknown* c, float x, float y, int16_t b) {
  return Pointer(Input::Release, c, x, y, b);
}
api::HRESULT FormObject::ClickAt(api::IUnknown* c, float x, float y, int16_t b) {
  return Pointer(Input::Click, c, x, y, b);
}
api::HRESULT FormObject::DoubleClickAt(api::IUnknown* c, float x, float y, int16_t b) {
  return Pointer(Input::DoubleClick, c, x, y, b);
}

// Keys name no control and are passed to the backend unchecked; the delivery protects the form
// just as it does for the mouse.
api::HRESULT FormObject::KeyDown(int16_t keyCode, int16_t shift) {
  platform::HeadlessBackend& backend = host_->Backend();
  return Deliver([&] { backend.KeyDown(keyCode, shift); });
}

api::HRESULT FormObject::KeyPress(int16_t charCode) {
  platform::HeadlessBackend& backend = host_->Backend();
  return Deliver([&] { backend.KeyPress(charCode); });
}

}  // namespace qm::control::host
