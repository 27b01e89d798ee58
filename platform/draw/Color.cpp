// The system colours of the run time's schemes: the classic light grey one and the two high-contrast ones.
#include "platform/draw/Color.h"

#include "platform/draw/ColorScheme.h"

namespace qm::platform {

namespace {

uint32_t Classic(uint32_t index) {
  switch (index) {
    case 0x05: return 0xFFFFFF;  // window background
    case 0x08: return 0x000000;  // window text
    case 0x0F: return 0xC0C0C0;  // button face
    case 0x10: return 0x808080;  // button shadow
    case 0x12: return 0x000000;  // button text
    case 0x14: return 0xFFFFFF;  // 3-D highlight
    case 0x15: return 0x000000;  // 3-D dark shadow
    case 0x16: return 0xDFDFDF;  // 3-D light
    case 0x0D: return 0x800000;  // selection highlight
    case 0x0E: return 0xFFFFFF;  // selection text
    case 0x11: return 0x808080;  // grey text
    default: return 0xC0C0C0;
  }
}

// Text and frames in the theme's one colour on its one background; every text at 4.5:1 or more against what it
// is written on (grey text 7.0:1 and 10.0:1, the selections 16:1 and 19.6:1).
uint32_t HighContrast(uint32_t index) {
  switch (index) {
    case 0x05:
    case 0x0F:
    case 0x14:
    case 0x16:
    case 0x0E: return 0xFFFFFF;
    case 0x0D: return 0x800000;
    case 0x11: return 0x595959;
    default: return 0x000000;  // texts, shadows, frames
  }
}

uint32_t HighContrastInverse(uint32_t index) {
  switch (index) {
    case 0x05:
    case 0x0F:
    case 0x14:
    case 0x16: return 0x000000;
    case 0x0D: return 0x00FFFF;  // yellow behind black
    case 0x0E: return 0x000000;
    case 0x11: return 0xB3B3B3;
    default: return 0xFFFFFF;
  }
}

}  // namespace

uint32_t ResolveColor(OLE_COLOR color) {
  if ((color & 0x80000000u) == 0) return color & 0x00FFFFFFu;
  const uint32_t index = color & 0xFFu;
  switch (GetColorScheme()) {
    case ColorScheme::HighContrast: return HighContrast(index);
    case ColorScheme::HighContrastInverse: return HighContrastInverse(index);
    case ColorScheme::Classic: break;
  }
  return Classic(index);
}

}  // namespace qm::platform
