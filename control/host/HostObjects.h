// The headless host's objects: the host owning the headless backend, and its forms that place controls.
#pragma once
#include <memory>
#include <vector>

#include "control/CalendarObject.h"
#include "control/ComObject.h"
#include "include/qm/Host.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/container/FormHost.h"
#include "platform/core/Error.h"

namespace qm::control::host {

// Runs a step that may fail inside the run time or a control; its error as ErrorStatus(number).
template <class Step>
api::HRESULT Guarded(Step step) {
  try {
    step();
    return api::S_OK;
  } catch (const Error& e) {
    return api::ErrorStatus(e.Number());
  } catch (...) {
    return api::E_FAIL;
  }
}

class FormObject;

class HostObject final : public api::IHost, private ComObject {
 public:
  // The host in force, if one lives.
  static HostObject* Live() { return live_; }
  HostObject();

  api::HRESULT QueryInterface(const api::Guid& iid, void** object) override;
  uint32_t AddRef() override { return AddRefObject(); }
  uint32_t Release() override { return ReleaseObject(); }
  api::HRESULT SetToday(int16_t day, int16_t month, int16_t year) override;
  api::HRESULT CreateForm(api::IForm** form) override;
  api::HRESULT Advance(int32_t milliseconds) override;
  api::HRESULT Pump(int32_t* delivered) override;

  platform::HeadlessBackend& Backend() { return *backend_; }

  // Input, timer ticks and pumping deliver messages to controls, whose handlers may call back into the host.
  // While a delivery runs, forms that lose their last reference and controls taken off a form wait for its end,
  // so that no handler returns into a control or a form that went.
  class Delivery {
   public:
    explicit Delivery(HostObject& host);
    ~Delivery();
    Delivery(const Delivery&) = delete;
    Delivery& operator=(const Delivery&) = delete;

   private:
    HostObject& host_;
  };
  bool Delivering() const { return deliveries_ > 0; }
  void FormCreated(FormObject* form) { forms_.push_back(form); }
  void FormGone(FormObject* form);
  // A form whose last reference went during a delivery; it goes when the delivery ends.
  void Orphan(FormObject* form) { orphans_.push_back(form); }

 private:
  ~HostObject() override;
  // After the outermost delivery: the waiting removals, then the orphaned forms.
  void Settle();

  static inline HostObject* live_ = nullptr;
  std::unique_ptr<platform::HeadlessBackend> backend_;
  int deliveries_ = 0;
  std::vector<FormObject*> forms_;
  std::vector<FormObject*> orphans_;
};

class FormObject final : public api::IForm, private ComObject {
 public:
  explicit FormObject(HostObject* host);

  api::HRESULT QueryInterface(const api::Guid& iid, void** object) override;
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
  api::HRESULT GetPictureSize(api::IUnknown* control, int32_t* width, int32_t* height) override;
  api::HRESULT GetPicture(api::IUnknown* control, int32_t width, int32_t height, uint32_t* pixels) override;
  api::HRESULT SavePicture(api::IUnknown* control, const char* path) override;

  // Takes off the controls whose removal waited for the end of a delivery.
  void FinishRemovals();
  // Deletes the form (after its last reference went).
  void Destroy() { delete this; }

 private:
  struct Placed {
    ControlObject* object;  // holds a reference
    platform::ControlSite* site;
  };
  enum class Input { Press, Release, Click, DoubleClick };

  ~FormObject() override;
  void LastReleased() override;
  Placed* Find(api::IUnknown* control);
  void FitToControls();
  api::HRESULT Pointer(Input input, api::IUnknown* control, float x, float y, int16_t button);
  template <class Step>
  api::HRESULT Deliver(Step step);
  // Paints a placed control into a new image and hands it to `use` (HostPicture.cpp).
  template <class Use>
  api::HRESULT Picture(api::IUnknown* control, Use use);

  HostObject* host_;
  std::unique_ptr<platform::FormHost> form_;
  std::vector<Placed> placed_;
  std::vector<Placed> leaving_;  // taken off during a delivery, not yet removed
};

}  // namespace qm::control::host
