// One recorded drawing operation, coordinates in twips, as tests read them back.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/draw/Color.h"

namespace qm::platform {

enum class DrawKind { Line, Box, FilledBox, Print, Cls, Refresh };

struct DrawOp {
  DrawKind kind = DrawKind::Line;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // twips; for Print the top-left corner in x1, y1
  OLE_COLOR color = 0;                   // line colour, or ForeColor for Print, BackColor for Cls
  std::u16string text;                   // Print only
  bool bold = false;                     // Print only
  double fontSize = 0;                   // Print only, points
  std::string fontName;                  // Print only
};

using DrawLog = std::vector<DrawOp>;

}  // namespace qm::platform
