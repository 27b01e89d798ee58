// Colours: 0x00BBGGRR plain values or 0x80000000 plus a system-colour index, resolved when painting.
#pragma once
#include <cstdint>

namespace qm::platform {

using OLE_COLOR = uint32_t;

namespace SystemColor {
constexpr OLE_COLOR ButtonFace = 0x8000000F;
constexpr OLE_COLOR Window = 0x80000005;
constexpr OLE_COLOR WindowText = 0x80000008;
constexpr OLE_COLOR ButtonShadow = 0x80000010;
constexpr OLE_COLOR Highlight3D = 0x80000014;
constexpr OLE_COLOR ButtonText = 0x80000012;
constexpr OLE_COLOR Highlight = 0x8000000D;      // the selection's background
constexpr OLE_COLOR HighlightText = 0x8000000E;  // the selection's text
constexpr OLE_COLOR GrayText = 0x80000011;       // text that is not in use
}  // namespace SystemColor

// The plain 0x00BBGGRR value of any colour; system colours come from the run time's scheme.
uint32_t ResolveColor(OLE_COLOR color);

// Red, green and blue of a plain colour, 0..255 each.
inline uint8_t RedOf(uint32_t bgr) { return static_cast<uint8_t>(bgr & 0xFF); }
inline uint8_t GreenOf(uint32_t bgr) { return static_cast<uint8_t>((bgr >> 8) & 0xFF); }
inline uint8_t BlueOf(uint32_t bgr) { return static_cast<uint8_t>((bgr >> 16) & 0xFF); }
inline uint32_t RGB(uint8_t r, uint8_t g, uint8_t b) { return r | (uint32_t{g} << 8) | (uint32_t{b} << 16); }
// The same colour as a cairo image pixel (0xAARRGGBB, opaque).
inline uint32_t PixelOf(uint32_t bgr) {
  return 0xFF000000u | (uint32_t{RedOf(bgr)} << 16) | (uint32_t{GreenOf(bgr)} << 8) | BlueOf(bgr);
}

}  // namespace qm::platform
