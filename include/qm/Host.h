/// \file
/// The headless host: a virtual screen, clock and date, forms to place controls on, injected input and the pump.
#pragma once
#include <cstdint>

#include "Unknown.h"

namespace qm::api {

/// Mouse buttons for input.
namespace MouseButton {
constexpr int16_t Left = 1;    ///< the left button
constexpr int16_t Right = 2;   ///< the right button
constexpr int16_t Middle = 4;  ///< the middle button
}  // namespace MouseButton

/// A shown form on the headless screen with the controls placed on it.
class IForm : public IUnknown {
 public:
  /// The identity of this interface.
  static constexpr Guid Iid = {0x78BE6FBE, 0xAF1F, 0x4310, {0xAC, 0x04, 0x1C, 0xF8, 0xF6, 0x67, 0x23, 0xAA}};

  /// Places a control made by the library's class object at (left, top) and grants it width x height, in
  /// twips; the form holds a reference until the control is removed or the form goes. A control is placed
  /// once; E_INVALIDARG for an object of another library, a control placed before or a name used on the form.
  virtual HRESULT AddControl(IUnknown* control, const char16_t* name, float left, float top, float width,
                             float height) = 0;
  /// Takes a control off the form; E_INVALIDARG when it is not on it.
  virtual HRESULT RemoveControl(IUnknown* control) = 0;
  /// The size the control was granted, twips.
  virtual HRESULT GetControlSize(IUnknown* control, float* width, float* height) = 0;

  /// Input at a point in twips from a placed control's top-left corner; each call delivers the queued messages
  /// afterwards. A failure inside the control comes back as its status (ErrorStatus(number)).
  /// A press of `button` (MouseButton) there.
  virtual HRESULT PressAt(IUnknown* control, float x, float y, int16_t button) = 0;
  /// A release of `button` there.
  virtual HRESULT ReleaseAt(IUnknown* control, float x, float y, int16_t button) = 0;
  /// A press and a release there.
  virtual HRESULT ClickAt(IUnknown* control, float x, float y, int16_t button) = 0;
  /// Two clicks there within the double-click time.
  virtual HRESULT DoubleClickAt(IUnknown* control, float x, float y, int16_t button) = 0;
  /// Keys go to the window with the focus; a press gives the focus to the control pressed.
  /// A key down and up: `keyCode` a virtual key code, `shift` 1 Shift, 2 Ctrl, 4 Alt.
  virtual HRESULT KeyDown(int16_t keyCode, int16_t shift) = 0;
  /// A typed character, as UTF-16.
  virtual HRESULT KeyPress(int16_t charCode) = 0;

  /// The size of a placed control's picture: its window on the headless screen, in pixels.
  virtual HRESULT GetPictureSize(IUnknown* control, int32_t* width, int32_t* height) = 0;
  /// The control painted as it shows now, its own child windows included: width * height pixels row by row
  /// from the top-left corner, each 0x00BBGGRR like the controls' colours. E_INVALIDARG when the size is not
  /// GetPictureSize's; a failure inside the control's painting comes back as its status.
  virtual HRESULT GetPicture(IUnknown* control, int32_t width, int32_t height, uint32_t* pixels) = 0;
  /// The same picture written as a PNG file (a UTF-8 path); E_FAIL when the file cannot be written.
  virtual HRESULT SavePicture(IUnknown* control, const char* path) = 0;

 protected:
  ~IForm() = default;
};

/// The host: made by the class object of HeadlessHostClassId. While it lives it is the library's screen and
/// clock; a second CreateInstance hands out the same host.
class IHost : public IUnknown {
 public:
  /// The identity of this interface.
  static constexpr Guid Iid = {0x609CA8C3, 0x31E6, 0x4012, {0xA3, 0x8C, 0x0A, 0xE2, 0x2D, 0x7A, 0x4A, 0x9C}};

  /// Today's date as the controls see it (the host starts on 15 March 2001).
  virtual HRESULT SetToday(int16_t day, int16_t month, int16_t year) = 0;
  /// A new empty form, shown.
  virtual HRESULT CreateForm(IForm** form) = 0;
  /// Moves the virtual clock forward, delivering timer ticks and queued messages at their times.
  virtual HRESULT Advance(int32_t milliseconds) = 0;
  /// Delivers the queued messages; `delivered` (may be nullptr) gets their number.
  virtual HRESULT Pump(int32_t* delivered) = 0;

 protected:
  ~IHost() = default;
};

}  // namespace qm::api
