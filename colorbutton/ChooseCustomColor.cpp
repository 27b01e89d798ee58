// "Other...": the run time's colour dialog, starting from the selected colour with 16 white custom colours.
#include <array>

#include "colorbutton/ColorButton.h"
#include "platform/controls/ColorDialog.h"

namespace qm::colorbutton {

bool ColorButton::ChooseCustomColor(OLE_COLOR& colour) {
  // Custom colours defined in the dialog are not kept: every opening starts from white ones.
  std::array<uint32_t, platform::CustomColorCount> customColors;
  customColors.fill(0x00FFFFFF);

  platform::CHOOSECOLOR record;
  record.lStructSize = platform::ChooseColorRecordSize;
  record.hwndOwner = hWnd();
  record.hInstance = 0;
  record.rgbResult = selectedColor_;
  record.lpCustColors = customColors.data();
  record.Flags = platform::CC_RGBINIT | platform::CC_FULLOPEN;
  record.lCustData = 0;
  record.lpfnHook = nullptr;
  record.lpTemplateName = nullptr;

  if (platform::ChooseColorA(&record) != 1) return false;
  colour = record.rgbResult;
  return true;
}

}  // namespace qm::colorbutton
