// frmAbout: the about box, naming the component and its version, with a link to the maker and "Continue".
#pragma once
#include <cairo.h>

#include <array>
#include <cstdint>
#include <string>

#include "platform/controls/Form.h"
#include "platform/controls/Label.h"
#include "platform/draw/CairoPtr.h"
#include "platform/draw/Color.h"

namespace qm::about {

// Text colours of the hover effects (0x00BBGGRR).
inline constexpr platform::OLE_COLOR HoverBlue = 0xFF0000;
inline constexpr platform::OLE_COLOR HoverBlack = 0x000000;

class frmAbout : public platform::Form {
 public:
  // Builds the form (5070 x 3735 twips, centred on the screen) and its labels; texts are set on load.
  frmAbout();
  ~frmAbout() override;

  platform::Label lblTitle{hWnd()};
  platform::Label lblVersion{hWnd()};
  // The two description lines: one group with one click handler.
  std::array<platform::Label, 2> lblDescription{{platform::Label(hWnd()), platform::Label(hWnd())}};
  // The link: shows the maker's address and opens it.
  platform::Label lblDescription2{hWnd()};
  platform::Label lblContinue{hWnd()};

 private:
  void PlaceLabels();
  void WireHandlers();
  void LoadTexts();
  void KeyPressed(int16_t& keyAscii);
  // The pointer over the form outside the labels, over "Continue", over the link.
  void HoverForm();
  void HoverContinue();
  void HoverLink();
  void OpenLink();
  void PaintPicture(platform::HDC hdc);

  platform::CairoSurfacePtr picture_;  // the background picture, drawn once
  std::string linkAddress_;            // as loaded: what the link shows is what it opens
};

}  // namespace qm::about
