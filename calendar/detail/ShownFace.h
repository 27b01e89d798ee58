// What the calendar's face showed at its last repaint, part by part, to find the parts a repaint changed.
#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Types.h"
#include "platform/draw/Color.h"
#include "platform/draw/Font.h"

namespace qm::calendar::detail {

// What one part (a cell, the title) showed and the pixels of picCalendar its painting covers.
struct PartFace {
  std::u16string text;
  platform::OLE_COLOR textColor = 0;
  platform::OLE_COLOR fillColor = 0;
  platform::OLE_COLOR frameColor = 0;
  bool bold = false;
  platform::RECT pixels;
  bool operator==(const PartFace&) const = default;
};

// What every part's painting depends on besides its own face: the grid's geometry, the surface's size, the
// density, the header's colours and the font. Any change of these changes the whole face.
struct FaceFrame {
  int16_t gridLeft = 0, gridTop = 0, cellWidth = 0, cellHeight = 0, headerHeight = 0;
  float width = 0, height = 0;  // picCalendar's outer size, twips
  float twipsPerPixelX = 0, twipsPerPixelY = 0;
  platform::OLE_COLOR headerBack = 0, headerFore = 0;
  bool headerBold = false;
  platform::FontPtr font;  // a copy of the font as it was, compared by its attributes
  bool SameAs(const FaceFrame& o) const;
};

class ShownFace {
 public:
  // The 49 cells of the grid are parts 0..48, the title is part 49, the week-number margin's six rows 50..55.
  static constexpr size_t TitlePart = 49;
  static constexpr size_t FirstWeekPart = 50;
  static constexpr size_t PartCount = FirstWeekPart + 6;

  // Nothing is known of what the picture shows (it was cleared or made anew): the next repaint changes it all.
  void Forget() { known_ = false; }
  // A repaint begins; it changes everything when the frame differs from the last one's.
  void Begin(const FaceFrame& frame);
  // Part `index` is painted with `face`: when it differs from what the part showed, both places changed.
  void Part(size_t index, PartFace face);
  // The focus mark's place before and after the repaint (it is drawn over the cells).
  void FocusMark(const std::optional<platform::RECT>& before, const std::optional<platform::RECT>& after);
  // After the repaint: whether all of the picture changed, else the places that did (pixels of picCalendar).
  bool Whole() const { return whole_; }
  const std::vector<platform::RECT>& Changed() const { return changed_; }

 private:
  void Add(const platform::RECT& rect);

  bool known_ = false;
  bool whole_ = true;
  FaceFrame frame_;
  std::array<PartFace, PartCount> parts_;
  std::vector<platform::RECT> changed_;
};

}  // namespace qm::calendar::detail
