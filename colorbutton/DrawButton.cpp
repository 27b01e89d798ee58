// The colour button's face: swatch, separator and drop arrow inside a 3-D edge, with the focus rectangle.
#include "colorbutton/ColorButton.h"

#include "platform/core/Numbers.h"
#include "platform/core/Screen.h"
#include "platform/core/Window.h"
#include "platform/draw/DrawingSurface.h"
#include "platform/draw/Gdi.h"

namespace qm::colorbutton {

namespace {

using platform::LineMode;

// The swatch's frame and the arrow, in the text colour of the desktop's scheme (black in the classic one).
OLE_COLOR Black() { return platform::ResolveColor(platform::SystemColor::ButtonText); }

// Positions of the face in twips: pixel offsets from the edges scaled by the screen's twips per pixel.
struct FaceGeometry {
  float w, h, tx, ty, mid, p;
  float X(float pixels) const { return (pixels + p) * tx; }              // from the left edge
  float FromRight(float pixels) const { return w - (pixels - p) * tx; }  // W - pixels
  float Y(float pixels) const { return (pixels + p) * ty; }              // from the top edge
  float FromBottom(float pixels) const { return h - (pixels - p) * ty; }
  float Mid(float pixels) const { return mid + (pixels + p) * ty; }  // mid + pixels
};

void DrawFaceLines(platform::DrawingSurface& s, const FaceGeometry& g, OLE_COLOR selected) {
  s.Line(g.X(5), g.Y(4), g.FromRight(16), g.FromBottom(5), Black(), LineMode::Box);
  s.Line(g.X(6), g.Y(5), g.FromRight(17), g.FromBottom(6), selected, LineMode::FilledBox);
  s.Line(g.FromRight(12), g.Y(4), g.FromRight(12), g.FromBottom(5), platform::SystemColor::ButtonShadow,
         LineMode::FilledBox);
  s.Line(g.FromRight(11), g.Y(4), g.FromRight(11), g.FromBottom(5), platform::SystemColor::Highlight3D,
         LineMode::FilledBox);
  s.Line(g.FromRight(9), g.Mid(-1), g.FromRight(5), g.Mid(-1), Black(), LineMode::FilledBox);
  s.Line(g.FromRight(8), g.Mid(0), g.FromRight(6), g.Mid(0), Black(), LineMode::FilledBox);
  s.Line(g.FromRight(7), g.Mid(1), g.FromRight(7), g.Mid(1), Black(), LineMode::FilledBox);
}

}  // namespace

void ColorButton::DrawButton(bool Pressed) {
  if (!HasSite() || !Alive()) return;
  platform::DrawingSurface& surface = Surface();
  const platform::ScreenMetrics& screen = platform::GetScreen();
  FaceGeometry g{};
  g.w = Site().Width();
  g.h = Site().Height();
  g.tx = screen.TwipsPerPixelX();
  g.ty = screen.TwipsPerPixelY();
  g.mid = static_cast<float>(Floor(g.h / 2.0));
  g.p = Pressed ? 1.0f : 0.0f;

  surface.Cls();
  DrawFaceLines(surface, g, selectedColor_);

  platform::RECT client;
  platform::GetClientRect(hWnd(), &client);
  platform::DrawEdge(surface.hDC(), &client, Pressed ? platform::EDGE_SUNKEN : platform::EDGE_RAISED,
                     platform::BF_RECT);

  // The focus rectangle shows only in a finished program, and not while the pop-up is open.
  if (platform::GetFocus() == hWnd() && !PopupOpen() && Site().AmbientUserMode()) {
    platform::GetClientRect(hWnd(), &client);
    platform::RECT focus{client.left + 3, client.top + 3, client.right - 3, client.bottom - 3};
    platform::DrawFocusRect(surface.hDC(), &focus);
  }
  // The picture is kept in the surface's image; the window only has to be shown again.
  platform::InvalidateRect(hWnd());
}

}  // namespace qm::colorbutton
