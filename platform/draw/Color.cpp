// The system-colour scheme of the run time (a classic light-grey scheme).
#include "platform/draw/Color.h"

namespace qm::platform {

uint32_t ResolveColor(OLE_COLOR color) {
  if ((color & 0x80000000u) == 0) return color & 0x00FFFFFFu;
  switch (color & 0xFFu) {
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

}  // namespace qm::platform
