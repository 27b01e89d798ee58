// The calendar's toolbox picture: a tiny calendar page, 16 x 15 pixels, drawn here and kept as a 24-bit BMP.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qm::control {

constexpr int32_t ToolboxBitmapWidth = 16;
constexpr int32_t ToolboxBitmapHeight = 15;

// The picture's pixels, rows top to bottom, each 0x00RRGGBB. The corners outside the page carry the light
// grey a toolbox takes for its own background.
std::vector<uint32_t> ToolboxPixels();
// The picture as the bytes of a BMP file: 24 bits per pixel, rows bottom to top.
std::string ToolboxBitmapBmp();
// Bytes as base64 text with padding (for the registry file).
std::string Base64(const std::string& bytes);

}  // namespace qm::control
