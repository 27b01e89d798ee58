// Screen metrics: size in pixels and twips per pixel (15 at 96 DPI).
#pragma once
#include <cstdint>

#include "platform/core/RuntimeExport.h"

namespace qm::platform {

struct ScreenMetrics {
  int32_t widthPixels = 1024;
  int32_t heightPixels = 768;
  int32_t dpi = 96;
  float TwipsPerPixelX() const { return 1440.0f / static_cast<float>(dpi); }
  float TwipsPerPixelY() const { return 1440.0f / static_cast<float>(dpi); }
  float WidthTwips() const { return static_cast<float>(widthPixels) * TwipsPerPixelX(); }
  float HeightTwips() const { return static_cast<float>(heightPixels) * TwipsPerPixelY(); }
};

const ScreenMetrics& GetScreen();
QM_RUNTIME void SetScreen(const ScreenMetrics& metrics);

// Double-click time in milliseconds and the distance in pixels within which a second press is a double click.
constexpr int64_t DoubleClickMs = 500;
constexpr int32_t DoubleClickDistance = 4;

}  // namespace qm::platform
