// Forms: top-level windows holding controls, with key preview, default and cancel buttons, and modal showing.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/controls/Control.h"
#include "platform/controls/detail/ClickTracker.h"
#include "platform/draw/Color.h"

namespace qm::platform {

class Form : public Control {
 public:
  Form();
  ~Form() override;

  const std::u16string& Caption() const { return caption_; }
  // A frame named by its caption; a dialog while it is shown modally.
  AccessibleNode Describe() const override;
  void SetCaption(const std::u16string& text);
  OLE_COLOR BackColor() const { return backColor_; }
  void SetBackColor(OLE_COLOR c);
  // Key presses reach the form's handlers before the control with the focus.
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool v) { keyPreview_ = v; }
  // Paints the form's background picture (under the controls); its DC's origin is the form's top left.
  std::function<void(HDC hdc)> onPaintBackground;

  // Loading raises onLoad once; Show loads when needed and shows; Unload raises onUnload and hides.
  bool Loaded() const { return loaded_; }
  void Load();
  void Show();
  void Unload();

  std::function<void()> onLoad, onUnload, onClick;
  // Asked when the window system asks to close the form: false keeps it open.
  std::function<bool()> onQueryClose;
  std::function<void(int16_t& keyCode, int16_t shift)> onKeyDown;  // a key code set to 0 is swallowed
  std::function<void(int16_t& keyAscii)> onKeyPress;               // a code set to 0 is swallowed
  std::function<void(int16_t button, int16_t shift, float x, float y)> onMouseMove;
  // The wheel turned over the form or over a control of it that did not take it: delta in WHEEL_DELTA
  // steps (positive away from the user), the pointer in screen pixels.
  std::function<void(int16_t delta, int16_t shift, POINT screen)> onMouseWheel;

  // The form's tab stops (shown, enabled, with a tab index) in the order Tab visits them.
  std::vector<HWND> TabStops() const;
  // Moves the focus to the next (or previous) tab stop of the form.
  void FocusNextControl(bool backwards);

 protected:
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  bool PressButtonFor(int16_t keyCode);
  std::u16string caption_;
  OLE_COLOR backColor_ = SystemColor::ButtonFace;
  bool keyPreview_ = false;
  bool loaded_ = false;
  // A press and a release anywhere: the form takes no pointer, and a release past its edge still clicks.
  detail::ClickTracker clicks_{detail::ClickRules{.capture = false, .releaseWhenNoneHeld = false, .insideOnly = false}};
};

// Shows a form modally: loads it if needed, keeps the other windows from input, returns after UnloadForm.
void ShowModal(Form& form);
void UnloadForm(Form& form);

// The run-time control behind a window made by one of our controls, or nullptr.
Control* ControlFromWindow(HWND hwnd);

}  // namespace qm::platform
