// The standard font page: face, size, bold, italic, underline and strikethrough of a control's Font, with a sample.
#pragma once
#include <string>
#include <vector>

#include "platform/container/PageSite.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Frame.h"
#include "platform/controls/Label.h"
#include "platform/draw/Font.h"

namespace qm::platform {

// The font families installed, as fontconfig lists them: each family's first name, sorted without
// regard to case, each once.
std::vector<std::string> InstalledFaces();

// Point sizes the size list offers before the control's own.
inline constexpr double StandardFontSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// A size in points as the size list shows it: at most two decimals, no trailing zeros ("8.25", "10").
std::u16string FormatPoints(double points);

class FontPage : public PropertyPage {
 public:
  FontPage();  // caption "Font", 5925 x 3495 twips

  // Fills the face and size lists.
  void PageInitialize() override;
  // Shows the first selected control's "Font": a face or size the lists lack is added to them in order.
  void PageSelectionChanged() override;
  // Sets the first selected control's "Font" by reference to a new font object with the chosen face, size
  // and style (the loaded font's other attributes, such as a weight other than bold, are kept).
  void PageApplyChanges() override;

  // The font the page's controls describe now (a new object).
  FontPtr ChosenFont() const;

  Label lblFace{hWnd(), u"Font:"};
  ComboBox cboFace{hWnd()};
  Label lblSize{hWnd(), u"Size:"};
  ComboBox cboSize{hWnd()};
  Frame fraStyle{hWnd(), u"Style"};
  CheckBox chkBold{fraStyle.hWnd(), u"Bold"};
  CheckBox chkItalic{fraStyle.hWnd(), u"Italic"};
  CheckBox chkUnderline{fraStyle.hWnd(), u"Underline"};
  CheckBox chkStrikethrough{fraStyle.hWnd(), u"Strikethrough"};
  Frame fraSample{hWnd(), u"Sample"};
  Label lblSample{fraSample.hWnd(), u"AaBbYyZz"};

 private:
  void PlaceControls();
  void WireEdits();
  void SelectFace(const std::string& name);
  void SelectSize(double points);
  void Edited();
  void UpdateSample();

  std::vector<double> sizes_;  // the size list's values, by entry
  FontPtr loaded_;             // the font shown by the last PageSelectionChanged
  bool showing_ = false;       // the page is setting its controls: no edit of the user's
};

}  // namespace qm::platform
