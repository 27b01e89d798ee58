// The numeric field: a whole number in a range, typed with digits or stepped with its spin arrows and keys.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/controls/Control.h"
#include "platform/core/Types.h"
#include "platform/draw/Font.h"

namespace qm::platform {

class NumericField : public Control {
 public:
  NumericField(HWND parent, int32_t minimum, int32_t maximum);

  int32_t Value() const { return value_; }
  // Clamped to the range; does not raise onChange.
  void SetValue(int32_t value);
  // What the field shows: the value, or the digits being typed.
  const std::string& Text() const { return text_; }
  AccessibleNode Describe() const override;  // a spin button named by its text
  // Its value in its range; a reader's new value is clamped and raises onChange, as the keys do.
  std::optional<AccessibleValue> CurrentValue() const override;
  bool SetCurrentValue(double value) override;
  // The spin arrows in client pixels: a press on the upper one adds 1, on the lower one takes 1 away.
  RECT UpArrowRect() const;
  RECT DownArrowRect() const;

  // The user changed the value: digits and Backspace, Up and Down (1), Page Up and Page Down (16), the arrows.
  std::function<void(int32_t value)> onChange;

 protected:
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint(HDC hdc);
  void PaintArrow(HDC hdc, const RECT& r, bool up) const;
  void TypeChar(int32_t ch);
  void Step(int32_t delta);
  void Change(int32_t value);
  int32_t minimum_, maximum_;
  int32_t value_;
  std::string text_;
  FontPtr font_ = Font::Create();
  bool replaceOnType_ = true;  // the first digit after the field gains the focus replaces the value
};

}  // namespace qm::platform
