// The colour dialog: a modal form to choose any 24-bit colour from basic colours, custom colours or red,
// green and blue values; ChooseColorA shows it for a CHOOSECOLOR record.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/controls/Form.h"
#include "platform/controls/Label.h"
#include "platform/controls/NumericField.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/SwatchGrid.h"
#include "platform/core/Types.h"

namespace qm::platform {

constexpr uint32_t CC_RGBINIT = 0x1;   // start from rgbResult (else from black)
constexpr uint32_t CC_FULLOPEN = 0x2;  // open with the part that defines custom colours shown
constexpr uint32_t ChooseColorRecordSize = 36;
constexpr int32_t CustomColorCount = 16;
constexpr int32_t BasicColorCount = 48;

// The record ChooseColorA reads and fills, in its field order.
struct CHOOSECOLOR {
  uint32_t lStructSize = ChooseColorRecordSize;
  HWND hwndOwner = 0;  // the dialog is centred over this window's form
  uint32_t hInstance = 0;
  uint32_t rgbResult = 0;            // the starting colour with CC_RGBINIT; the chosen one after OK
  uint32_t* lpCustColors = nullptr;  // 16 custom colours, read at the start and written back after OK
  uint32_t Flags = 0;
  intptr_t lCustData = 0;
  void* lpfnHook = nullptr;              // not supported: ignored
  const char* lpTemplateName = nullptr;  // not supported: ignored
};

// Shows the dialog modally. 1 after OK (the colour in rgbResult, plain 0x00BBGGRR, and the custom colours
// written back); 0 after a cancel or closing, and for a missing record or one of another size.
int32_t ChooseColorA(CHOOSECOLOR* record);

class ColorDialog : public Form {
 public:
  // The starting colour (a system colour is resolved) and custom colours; fullOpen shows the defining part.
  ColorDialog(uint32_t initial, const std::array<uint32_t, CustomColorCount>& customColors, bool fullOpen);
  ~ColorDialog() override;

  // The colour chosen so far, plain 0x00BBGGRR.
  uint32_t Color() const { return color_; }
  void SetColor(uint32_t bgr);
  const std::array<uint32_t, CustomColorCount>& CustomColors() const { return custom_; }
  // True once OK closed the dialog.
  bool Accepted() const { return accepted_; }
  bool FullOpen() const { return fullOpen_; }
  // Shows the part with the preview, the red, green and blue values and "Add to Custom Colours".
  void OpenFull();
  // Centres the dialog over the form of `owner` (or the screen), kept on the screen.
  void PlaceOver(HWND owner);

  // The dialog's controls, for a host or a test that drives it.
  SwatchGrid& BasicGrid() { return *basic_; }
  SwatchGrid& CustomGrid() { return *customGrid_; }
  NumericField& RedField() { return *red_; }
  NumericField& GreenField() { return *green_; }
  NumericField& BlueField() { return *blue_; }
  PictureBox& Preview() { return *preview_; }
  PushButton& AddCustomButton() { return *add_; }
  PushButton& DefineButton() { return *define_; }
  PushButton& OkButton() { return *ok_; }
  PushButton& CancelButton() { return *cancel_; }

  // The 48 basic colours: eight hues in five shades, then eight greys from black to white.
  static const std::array<uint32_t, BasicColorCount>& BasicColors();

 private:
  void BuildLeftPart();
  void BuildRightPart();
  void BuildButtons();
  std::vector<Control*> RightPart() const;
  void ShowColor();
  void SetComponent(int shift, int32_t value);
  void AddCustomColor();
  void Accept();
  void Resize();

  uint32_t color_ = 0;
  std::array<uint32_t, CustomColorCount> custom_{};
  bool fullOpen_ = false;
  bool accepted_ = false;
  std::unique_ptr<Label> basicLabel_, customLabel_, colorLabel_, redLabel_, greenLabel_, blueLabel_;
  std::unique_ptr<SwatchGrid> basic_, customGrid_;
  std::unique_ptr<NumericField> red_, green_, blue_;
  std::unique_ptr<PictureBox> preview_;
  std::unique_ptr<PushButton> add_, define_, ok_, cancel_;
};

}  // namespace qm::platform
