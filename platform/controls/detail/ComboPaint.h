// Painting pieces shared by the combo box's face and its drop-down list.
#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Types.h"
#include "platform/draw/Color.h"
#include "platform/draw/DeviceContext.h"
#include "platform/draw/Font.h"

namespace qm::platform::detail {

// The system's selection colours and the colour of disabled text.
constexpr OLE_COLOR SelectionBackColor = 0x8000000D;
constexpr OLE_COLOR SelectionTextColor = 0x8000000E;
constexpr OLE_COLOR GreyTextColor = 0x80000011;

// Fills a rectangle (DC pixels) in a plain 0x00BBGGRR colour.
void FillRect(DeviceContext& dc, const RECT& rect, uint32_t bgr);
// Fills a cell and writes one line of text in it, 2 pixels from its left edge, centred vertically and
// clipped to the cell.
void PaintTextCell(DeviceContext& dc, const Font& font, const std::u16string& text, const RECT& cell, uint32_t back,
                   uint32_t fore);
// A small solid triangle pointing down, centred in the rectangle.
void PaintDropArrow(DeviceContext& dc, const RECT& rect, uint32_t bgr);
// The same triangle pointing up.
void PaintUpArrow(DeviceContext& dc, const RECT& rect, uint32_t bgr);

}  // namespace qm::platform::detail
