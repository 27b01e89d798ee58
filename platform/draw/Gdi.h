// Drawing on device contexts: 3-D edges, focus rectangles, centred text.
#pragma once
#include <string>

#include "platform/core/Types.h"

namespace qm::platform {

constexpr UINT BDR_RAISEDOUTER = 0x0001;
constexpr UINT BDR_SUNKENOUTER = 0x0002;
constexpr UINT BDR_RAISEDINNER = 0x0004;
constexpr UINT BDR_SUNKENINNER = 0x0008;
constexpr UINT EDGE_RAISED = 5;
constexpr UINT EDGE_SUNKEN = 10;
constexpr UINT BF_RECT = 15;
constexpr UINT DT_CENTER = 1;

// A 2-pixel 3-D border inside the rectangle (DC pixels) on the sides that flags name (BF_RECT: all four).
bool DrawEdge(HDC hdc, RECT* rect, UINT edge, UINT flags);
// A dotted rectangle drawn by inverting every other pixel of its outline; drawing it twice removes it.
bool DrawFocusRect(HDC hdc, const RECT* rect);
// One line of text in the DC's font and text colour, at the rectangle's top, centred with DT_CENTER.
// A count of -1 takes the whole string. Returns the text's height in pixels.
int DrawTextA(HDC hdc, const std::string& text, int count, RECT* rect, UINT format);

}  // namespace qm::platform
