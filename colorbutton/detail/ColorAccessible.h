// How the colour button and its palette read to assistive technologies: each by the colour it shows.
#pragma once
#include "platform/core/Accessible.h"

namespace qm::colorbutton {

class ColorButton;

namespace detail {

// The button: a push button named by the selected colour; pressing it opens or closes the palette.
class ButtonAccessible final : public platform::AccessibleProvider {
 public:
  explicit ButtonAccessible(ColorButton& button) : button_(button) {}
  platform::AccessibleNode Describe() const override;
  bool DoAction(int32_t part, int32_t action) override;

 private:
  ColorButton& button_;
};

// The palette: a colour chooser named by the colour under the pointer, its twenty swatches and "Other..." as
// parts, the one under the pointer selected and focused.
class PaletteAccessible final : public platform::AccessibleProvider {
 public:
  explicit PaletteAccessible(ColorButton& button) : button_(button) {}
  platform::AccessibleNode Describe() const override;
  int32_t PartCount() const override;
  platform::AccessibleNode DescribePart(int32_t part) const override;
  platform::RECT PartRect(int32_t part) const override;
  bool DoAction(int32_t part, int32_t action) override;

 private:
  ColorButton& button_;
};

}  // namespace detail
}  // namespace qm::colorbutton
