// The base of our controls: a window inside a container, reached by the container through these handlers.
#pragma once
#include <memory>
#include <string>

#include "platform/automation/Dispatch.h"
#include "platform/container/ContainerSite.h"
#include "platform/core/Types.h"

namespace qm::platform {

class UserControl {
 public:
  virtual ~UserControl() = default;
  UserControl(const UserControl&) = delete;
  UserControl& operator=(const UserControl&) = delete;

  // The class name the form file stores ("qmCalendar", "ColorButton", "Subclass", ...).
  virtual std::string ClassName() const = 0;

  // Called by the site in this order: Attach (the window exists), Initialize, then InitProperties for a
  // new control or ReadProperties for a loaded one; Resize after every change of size; WriteProperties
  // whenever the form is saved; Terminate before the window goes.
  void Attach(ContainerSite* site) { site_ = site; }
  virtual void Initialize() {}
  virtual void InitProperties() {}
  virtual void ReadProperties(PropertyStore& store) { (void)store; }
  virtual void WriteProperties(PropertyStore& store) { (void)store; }
  virtual void Resize() {}
  virtual void Terminate() {}
  // Keyboard focus entered or left the control's window or one of its children.
  virtual void GotFocus() {}
  virtual void LostFocus() {}
  // The control's own window was painted over (controls with AutoRedraw surfaces need nothing here).
  virtual void Paint() {}
  // Input on the control's own window (not on its children), in its coordinate mode; a double press
  // arrives as MouseDown, MouseUp, Click, DblClick, MouseUp.
  virtual void MouseDown(int16_t button, int16_t shift, float x, float y) {
    (void)button, (void)shift, (void)x, (void)y;
  }
  virtual void MouseUp(int16_t button, int16_t shift, float x, float y) { (void)button, (void)shift, (void)x, (void)y; }
  virtual void MouseMove(int16_t button, int16_t shift, float x, float y) {
    (void)button, (void)shift, (void)x, (void)y;
  }
  virtual void Click() {}
  virtual void DblClick() {}
  virtual void KeyDown(int16_t& keyCode, int16_t shift) { (void)keyCode, (void)shift; }
  virtual void KeyPress(int16_t& keyAscii) { (void)keyAscii; }
  // Whether the control takes Return or Escape itself while it has the focus, instead of its form's default
  // or cancel button.
  virtual bool WantsKey(int16_t keyCode) {
    (void)keyCode;
    return false;
  }

  // The control's own drawing surface: its client area, with AutoRedraw (the picture is kept).
  DrawingSurface& Surface() const { return site_->Surface(); }

  // The control's properties and methods by name and id.
  virtual IDispatch& Dispatch() = 0;

  ContainerSite& Site() const { return *site_; }
  bool HasSite() const { return site_ != nullptr; }
  HWND hWnd() const { return site_ ? site_->hWnd() : 0; }

 protected:
  UserControl() = default;

 private:
  ContainerSite* site_ = nullptr;
};

}  // namespace qm::platform
