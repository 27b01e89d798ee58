// The headless host: the virtual screen and clock while it lives, forms that place controls, input in twips.
#include "control/host/HeadlessHost.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "control/CalendarObject.h"
#include "control/ClassObjects.h"
#include "control/ComObject.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/container/FormHost.h"
#include "platform/core/Error.h"
#include "platform/core/Numbers.h"
#include "platform/core/Screen.h"
#include "platform/core/Window.h"
#include "platform/draw/TextRenderer.h"

namespace qm::control::host {

namespace {

// Where forms lie on the headless screen, twips from its top-left corner, and the margin they keep around
// their controls.
constexpr float FormLeft = 900, FormTop = 900, FormMargin = 120;

api::HRESULT StatusOf(const Error& e) { return api::ErrorStatus(e.Number()); }

// Runs a step that may fail inside the run time or a control, as a status.
template <class Step>
api::HRESULT Guarded(Step step) {
  try {
    step();
    return api::S_OK;
  } catch (const Error& e) {
    return StatusOf(e);
  } catch (...) {
    return api::E_FAIL;
  }
}

class HostObject;

class FormObject final : public api::IForm, private ComObject {
 public:
  explicit FormObject(HostObject* host);

  api::HRESULT QueryInterface(const api::Guid& iid, void** object) override {
    if (!object) return api::E_POINTER;
    *object = nullptr;
    if (iid == api::IUnknown::Iid || iid == api::IForm::Iid) return HandOut<api::IForm>(this, object);
    return api::E_NOINTERFACE;
  }
  uint32_t AddRef() override { return AddRefObject(); }
  uint32_t Release() override { return ReleaseObject(); }

  api::HRESULT AddControl(api::IUnknown* control, const char16_t* name, float left, float top, float width,
                          float height) override;
  api::HRESULT RemoveControl(api::IUnknown* control) override;
  api::HRESULT GetControlSize(api::IUnknown* control, float* width, float* height) override;
  api::HRESULT PressAt(api::IUnknown* control, float x, float y, int16_t button) override;
  api::HRESULT ReleaseAt(api::IUnknown* control, float x, float y, int16_t button) override;
  api::HRESULT ClickAt(api::IUnknown* control, float x, float y, int16_t button) override;
  api::HRESULT DoubleClickAt(api::IUnknown* control, float x, float y, int16_t button) override;
  api::HRESULT KeyDown(int16_t keyCode, int16_t shift) override;
  api::HRESULT KeyPress(int16_t charCode) override;

 private:
  struct Placed {
    ControlObject* object;  // holds a reference
    platform::ControlSite* site;
  };
  enum class Input { Press, Release, Click, DoubleClick };

  ~FormObject() override;
  // A reference that keeps the form through input whose handlers release the host's last one.
  api::Ref<api::IForm> Hold() {
    AddRef();
    return api::Ref<api::IForm>(this);
  }
  Placed* Find(api::IUnknown* control);
  void FitToControls();
  api::HRESULT Pointer(Input input, api::IUnknown* control, float x, float y, int16_t button);

  HostObject* host_;
  std::unique_ptr<platform::FormHost> form_;
  std::vector<Placed> placed_;
};

class HostObject final : public api::IHost, private ComObject {
 public:
  // The host in force, if one lives.
  static HostObject* Live() { return live_; }
  HostObject() : backend_(std::make_unique<platform::HeadlessBackend>()) { live_ = this; }

  api::HRESULT QueryInterface(const api::Guid& iid, void** object) override {
    if (!object) return api::E_POINTER;
    *object = nullptr;
    if (iid == api::IUnknown::Iid || iid == api::IHost::Iid) return HandOut<api::IHost>(this, object);
    return api::E_NOINTERFACE;
  }
  uint32_t AddRef() override { return AddRefObject(); }
  uint32_t Release() override { return ReleaseObject(); }

  api::HRESULT SetToday(int16_t day, int16_t month, int16_t year) override {
    if (month < 1 || month > 12 || day < 1 || day > 31 || year < 100 || year > 9999) return api::E_INVALIDARG;
    backend_->SetToday(platform::LocalDate{day, month, year});
    return api::S_OK;
  }
  api::HRESULT CreateForm(api::IForm** form) override {
    if (!form) return api::E_POINTER;
    *form = nullptr;
    return Guarded([&] { *form = new FormObject(this); });
  }
  api::HRESULT Advance(int32_t milliseconds) override {
    if (milliseconds < 0) return api::E_INVALIDARG;
    return Guarded([&] { backend_->Advance(milliseconds); });
  }
  api::HRESULT Pump(int32_t* delivered) override {
    return Guarded([&] {
      int count = platform::PumpMessages();
      if (delivered) *delivered = count;
    });
  }

  platform::HeadlessBackend& Backend() { return *backend_; }

 private:
  ~HostObject() override {
    backend_.reset();
    live_ = nullptr;
  }

  static inline HostObject* live_ = nullptr;
  std::unique_ptr<platform::HeadlessBackend> backend_;
};

FormObject::FormObject(HostObject* host) : host_(host), form_(std::make_unique<platform::FormHost>()) {
  // Forms need the host's screen: the host stays while any of its forms does.
  host_->AddRef();
  form_->onEvent = [this](platform::ControlSite& site, int32_t eventId, std::vector<platform::Variant>& args) {
    auto it = std::find_if(placed_.begin(), placed_.end(), [&](const Placed& p) { return p.site == &site; });
    if (it != placed_.end()) it->object->DeliverEvent(eventId, args);
  };
  form_->GetForm().Move(FormLeft, FormTop, 2 * FormMargin, 2 * FormMargin);
  form_->GetForm().Show();
  platform::PumpMessages();
}

FormObject::~FormObject() {
  form_.reset();
  for (Placed& p : placed_) {
    p.object->SetPlacement(ControlObject::Placement::Removed);
    p.object->Release();
  }
  host_->Release();
}

FormObject::Placed* FormObject::Find(api::IUnknown* control) {
  if (!control) return nullptr;
  ControlObject* object = nullptr;
  if (api::Failed(control->QueryInterface(ControlObjectIid, reinterpret_cast<void**>(&object))) || !object)
    return nullptr;
  object->Release();
  auto it = std::find_if(placed_.begin(), placed_.end(), [&](const Placed& p) { return p.object == object; });
  return it == placed_.end() ? nullptr : &*it;
}

void FormObject::FitToControls() {
  float right = 0, bottom = 0;
  for (const Placed& p : placed_) {
    right = std::max(right, p.site->Left() + p.site->Width());
    bottom = std::max(bottom, p.site->Top() + p.site->Height());
  }
  form_->GetForm().Move(FormLeft, FormTop, right + FormMargin, bottom + FormMargin);
}

api::HRESULT FormObject::AddControl(api::IUnknown* control, const char16_t* name, float left, float top,
                                    float width, float height) {
  if (!control || !name) return api::E_POINTER;
  ControlObject* object = nullptr;
  if (api::Failed(control->QueryInterface(ControlObjectIid, reinterpret_cast<void**>(&object))) || !object)
    return api::E_INVALIDARG;
  std::string utf8 = platform::ToUtf8(name);
  if (object->GetPlacement() != ControlObject::Placement::New || utf8.empty() || form_->Find(utf8)) {
    object->Release();
    return api::E_INVALIDARG;
  }
  api::HRESULT status = Guarded([&] {
    platform::ControlSite& site = form_->Add(object->Control(), utf8, left, top, width, height);
    placed_.push_back(Placed{object, &site});
    object->SetPlacement(ControlObject::Placement::Placed);
    FitToControls();
    platform::PumpMessages();
  });
  if (api::Failed(status) && (placed_.empty() || placed_.back().object != object)) object->Release();
  return status;
}

api::HRESULT FormObject::RemoveControl(api::IUnknown* control) {
  Placed* p = Find(control);
  if (!p) return api::E_INVALIDARG;
  Placed removed = *p;
  placed_.erase(placed_.begin() + (p - placed_.data()));
  api::HRESULT status = Guarded([&] { form_->Remove(*removed.site); });
  removed.object->SetPlacement(ControlObject::Placement::Removed);
  removed.object->Release();
  return status;
}

api::HRESULT FormObject::GetControlSize(api::IUnknown* control, float* width, float* height) {
  if (!width || !height) return api::E_POINTER;
  Placed* p = Find(control);
  if (!p) return api::E_INVALIDARG;
  *width = p->site->Width();
  *height = p->site->Height();
  return api::S_OK;
}

api::HRESULT FormObject::Pointer(Input input, api::IUnknown* control, float x, float y, int16_t button) {
  if (button != api::MouseButton::Left && button != api::MouseButton::Right && button != api::MouseButton::Middle)
    return api::E_INVALIDARG;
  Placed* p = Find(control);
  if (!p) return api::E_INVALIDARG;
  api::Ref<api::IForm> self = Hold();
  const platform::ScreenMetrics& screen = platform::GetScreen();
  platform::HWND window = p->site->hWnd();
  return Guarded([&] {
    platform::POINT at{RoundToInt32(x / screen.TwipsPerPixelX()), RoundToInt32(y / screen.TwipsPerPixelY())};
    platform::ClientToScreen(window, &at);
    platform::HeadlessBackend& backend = host_->Backend();
    auto b = static_cast<platform::MouseButton>(button);
    switch (input) {
      case Input::Press: backend.Press(at, b); break;
      case Input::Release: backend.Release(at, b); break;
      case Input::Click: backend.Click(at, b); break;
      case Input::DoubleClick: backend.DoubleClick(at, b); break;
    }
  });
}

api::HRESULT FormObject::PressAt(api::IUnknown* c, float x, float y, int16_t b) { return Pointer(Input::Press, c, x, y, b); }
api::HRESULT FormObject::ReleaseAt(api::IUnknown* c, float x, float y, int16_t b) {
  return Pointer(Input::Release, c, x, y, b);
}
api::HRESULT FormObject::ClickAt(api::IUnknown* c, float x, float y, int16_t b) { return Pointer(Input::Click, c, x, y, b); }
api::HRESULT FormObject::DoubleClickAt(api::IUnknown* c, float x, float y, int16_t b) {
  return Pointer(Input::DoubleClick, c, x, y, b);
}

api::HRESULT FormObject::KeyDown(int16_t keyCode, int16_t shift) {
  api::Ref<api::IForm> self = Hold();
  return Guarded([&] { host_->Backend().KeyDown(keyCode, shift); });
}

api::HRESULT FormObject::KeyPress(int16_t charCode) {
  api::Ref<api::IForm> self = Hold();
  return Guarded([&] { host_->Backend().KeyPress(charCode); });
}

api::HRESULT MakeHost(const api::Guid& iid, void** object) {
  if (HostObject* live = HostObject::Live()) return live->QueryInterface(iid, object);
  HostObject* made = new HostObject();
  api::HRESULT status = made->QueryInterface(iid, object);
  made->Release();
  return status;
}

}  // namespace

api::HRESULT GetHostClassObject(const api::Guid& iid, void** object) {
  if (!object) return api::E_POINTER;
  *object = nullptr;
  api::IClassFactory* factory = NewClassFactory(MakeHost);
  api::HRESULT status = factory->QueryInterface(iid, object);
  factory->Release();
  return status;
}

}  // namespace qm::control::host
