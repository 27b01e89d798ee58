// The drawing surface of a picture box: twips or pixels, lines and boxes, text, a persistent image.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Types.h"
#include "platform/draw/Color.h"
#include "platform/draw/DeviceContext.h"
#include "platform/draw/DrawOp.h"
#include "platform/draw/Font.h"
#include "platform/draw/PackedPicture.h"

namespace qm::platform {

enum class ScaleMode { Twips = 1, Pixels = 3 };
enum class LineMode { Line, Box, FilledBox };

// Twips or pixels in a scale mode to whole pixels, rounded half to even, clamped far outside any image.
int32_t ToPixels(float value, ScaleMode mode, float twipsPerPixel);
float FromPixels(int32_t pixels, ScaleMode mode, float twipsPerPixel);

class DrawingSurface {
 public:
  DrawingSurface();
  ~DrawingSurface();
  DrawingSurface(const DrawingSurface&) = delete;
  DrawingSurface& operator=(const DrawingSurface&) = delete;

  // The largest side of a picture in pixels: what a cairo image holds.
  static constexpr int32_t MaxImageSide = 32767;
  // The most pixels a picture may hold: 64 Mi, 256 MiB at four bytes a pixel. A form file can grant a control
  // any size up to the largest side both ways, gigabytes of picture, so this bounds what loading one costs.
  static constexpr int64_t MaxImagePixels = int64_t{1} << 26;
  // The inner area in pixels; the picture is kept where it overlaps, the rest painted in BackColor. A side
  // below 1 pixel is taken as 1; one above MaxImageSide or an area above MaxImagePixels is refused with error 380,
  // a picture there is no memory for with error 7 (out of memory); the picture then stays as it was.
  void ResizeImage(int32_t width, int32_t height);
  int32_t ImageWidth() const { return width_; }
  int32_t ImageHeight() const { return height_; }
  // Until something draws on it the surface keeps no image: its picture is all one colour, the back colour of
  // the last Cls. Most windows of a form are only ever cleared (a control's window under its own drawing surface),
  // and a picture of their size would be memory never seen.
  bool HasImage() const { return image_ != nullptr || packed_ != nullptr; }
  uint32_t BlankColor() const { return blank_; }  // 0x00BBGGRR of the whole picture while it has no image
  // The image, made (in the blank colour, or unpacked) when the surface has none; error 7 when there is no
  // memory for it.
  cairo_surface_t* Image();
  // Keeps the picture packed (PackedPicture) and frees its image until something draws on it, reads it or
  // resizes it, which unpacks it exactly as it was. A form about to load others in place of its controls packs
  // their pictures, so that the load holds one form's pictures and not two. Without memory to pack it the
  // image stays as it is.
  void Pack();
  bool IsPacked() const { return packed_ != nullptr; }
  // The device context for drawing on the picture, which is made first as Image does.
  HDC hDC();
  uint32_t PixelAt(int32_t x, int32_t y) const;  // 0x00BBGGRR of an inner pixel; 0 outside

  ScaleMode GetScaleMode() const { return scaleMode_; }
  void SetScaleMode(ScaleMode mode) { scaleMode_ = mode; }

  // x1, y1, x2, y2 in the scale mode; clipped to the inner area.
  void Line(float x1, float y1, float x2, float y2, OLE_COLOR color, LineMode mode);
  // Draws in ForeColor and the font with the top-left corner at (CurrentX, CurrentY), transparent;
  // afterwards CurrentX is 0 and CurrentY one line lower.
  void Print(const std::u16string& text);
  float TextWidth(const std::u16string& text) const;   // in the scale mode
  float TextHeight(const std::u16string& text) const;  // in the scale mode
  float CurrentX() const { return currentX_; }
  float CurrentY() const { return currentY_; }
  void SetCurrentX(float v) { currentX_ = v; }
  void SetCurrentY(float v) { currentY_ = v; }

  OLE_COLOR ForeColor() const { return foreColor_; }
  // Also the text colour of the surface's device context, which DrawTextA uses.
  void SetForeColor(OLE_COLOR c) {
    foreColor_ = c;
    dc_.textColor = ResolveColor(c);
  }
  OLE_COLOR BackColor() const { return backColor_; }
  void SetBackColor(OLE_COLOR c);  // clears, as setting a picture box's back colour does

  // The font object is shared: FontSize changes the object itself. FontBold is the boldness of later text,
  // the font's own until set: painting bold or plain text never changes the font a host stored (a new font
  // brings its own boldness again).
  const FontPtr& GetFont() const { return font_; }
  void SetFont(FontPtr font);
  bool FontBold() const { return bold_.value_or(font_->Bold()); }
  void SetFontBold(bool bold) { bold_ = bold; }
  double FontSize() const { return font_->Size(); }
  void SetFontSize(double points) { font_->SetSize(points); }

  const std::u16string& ToolTipText() const { return toolTip_; }
  void SetToolTipText(const std::u16string& text) { toolTip_ = text; }

  void Cls();  // the inner area in BackColor; CurrentX and CurrentY become 0
  // What was drawn is shown without waiting for an Invalidate of the owner: the owning window is invalidated and
  // presents the picture at its next paint, as soon as the message being handled returns. Called half-way through
  // a drawing that goes on in the same message (the calendar refreshes after its header), the invalidations fold
  // into one paint of the finished picture: nothing half-drawn is shown.
  void Refresh();

  // Called by Refresh and after every change when auto-refresh is wanted (the owning window repaints).
  void SetRefreshHandler(std::function<void()> handler) { onRefresh_ = std::move(handler); }
  // Every operation is appended to the log (in twips) while one is set.
  void SetRecorder(DrawLog* log) { log_ = log; }

 private:
  // A new picture of the size in BackColor with the current one copied in where they overlap; nullptr when
  // there is no memory for it.
  CairoSurfacePtr CopiedImage(int32_t width, int32_t height) const;
  CairoSurfacePtr CopiedImage(int32_t width, int32_t height, uint32_t back) const;  // back: resolved 0x00BBGGRR
  // A new picture of the packed pixels; nullptr when there is no memory for it.
  CairoSurfacePtr UnpackedImage() const;
  // Makes the image of a blank or packed surface before something draws on it (error 7 without memory for it).
  void EnsureImage();
  // Points the device context at the image (or none) and the inner area.
  void UpdateDeviceContext();
  // After a resize found no memory: the old picture kept with a context on it again, or, when its pages had
  // already gone to the surface `failed`, a blank picture of one pixel.
  void KeepPictureAfterFailure(CairoSurfacePtr failed);
  float Tpp(bool vertical) const;
  // The font text is drawn and measured in: the font itself, or a copy of it in FontBold's boldness.
  const Font& PaintFont() const;
  int32_t Px(float v, bool vertical) const;
  float ToTwips(float v, bool vertical) const;
  void Record(DrawKind kind, float x1, float y1, float x2, float y2, OLE_COLOR color);
  void PlotLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t bgr);

  CairoSurfacePtr image_;
  CairoPtr cr_;                            // on image_, destroyed before it
  std::unique_ptr<PackedPicture> packed_;  // the picture while it is packed (no image then)
  DeviceContext dc_;
  HDC hdc_ = 0;
  int32_t width_ = 1, height_ = 1;
  uint32_t blank_ = 0xFFFFFF;  // resolved, the picture's colour while there is no image
  ScaleMode scaleMode_ = ScaleMode::Twips;
  float currentX_ = 0, currentY_ = 0;
  OLE_COLOR foreColor_ = SystemColor::WindowText;
  OLE_COLOR backColor_ = 0xFFFFFF;
  FontPtr font_;
  std::optional<bool> bold_;  // FontBold as set since the font came; none: the font's own
  mutable FontPtr boldFont_;  // the font with bold_ applied, when that differs from the font's own
  std::u16string toolTip_;
  std::function<void()> onRefresh_;
  DrawLog* log_ = nullptr;
};

}  // namespace qm::platform
