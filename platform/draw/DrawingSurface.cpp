// The drawing surface: aliased one-pixel lines and boxes written straight into the image, text through cairo.
#include "platform/draw/DrawingSurface.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>

#include "platform/core/Assert.h"
#include "platform/core/Error.h"
#include "platform/core/Numbers.h"
#include "platform/core/Screen.h"
#include "platform/draw/ImageMemory.h"
#include "platform/draw/TextRenderer.h"

namespace qm::platform {

// At 15 twips a pixel, 37.5 twips are 2.5 pixels and become 2, the even neighbour. The lower bound
// is tested in negated form so that NaN, which fails every comparison, ends at the lower clamp
// instead of reaching the integer cast.
int32_t ToPixels(float value, ScaleMode mode, float twipsPerPixel) {
  double px = mode == ScaleMode::Pixels ? double{value} : double{value} / twipsPerPixel;
  // Far outside any image the exact pixel no longer matters; clamping keeps the arithmetic defined.
  if (!(px > -1.0e8)) return -100000000;
  if (px > 1.0e8) return 100000000;
  return static_cast<int32_t>(RoundHalfEvenValue(px));
}

float FromPixels(int32_t pixels, ScaleMode mode, float twipsPerPixel) {
  return mode == ScaleMode::Pixels ? static_cast<float>(pixels) : static_cast<float>(pixels) * twipsPerPixel;
}

DrawingSurface::DrawingSurface() : font_(Font::Create()) {
  // The handle table keeps a pointer to dc_ and belongs to the calling thread, so the surface must
  // stay at its address and be destroyed on the thread that made it.
  hdc_ = RegisterDC(&dc_);
  blank_ = ResolveColor(backColor_);
  UpdateDeviceContext();
}

DrawingSurface::~DrawingSurface() { ReleaseDC(hdc_); }

// Both limits are checked before any member changes, so a refused size leaves the picture as it
// was.
void DrawingSurface::ResizeImage(int32_t width, int32_t height) {
  const std::string size = std::to_string(width) + " x " + std::to_string(height) + " pixels";
  if (width > MaxImageSide || height > MaxImageSide)
    throw Error(ErrorNumber::InvalidPropertyValue, "Invalid property value: a picture of " + size + " is larger than " +
                                                       std::to_string(MaxImageSide) + " pixels a side");
  width = std::max(width, 1);
  height = std::max(height, 1);
  // 8192 x 8192 is exactly 64 Mi pixels and passes; 8193 x 8192 is refused.
  if (int64_t{width} * height > MaxImagePixels)
    throw Error(ErrorNumber::InvalidPropertyValue, "Invalid property value: a picture of " + size + " is more than " +
                                                       std::to_string(MaxImagePixels >> 20) + " Mi pixels");
  if (width == width_ && height == height_) return;
  // The kept part has to come from real pixels. If unpacking finds no memory it throws here, with
  // the size and the packed picture unchanged.
  if (packed_) EnsureImage();
  if (!image_) {
    // A blank picture needs no pixels to change its size.
    width_ = width;
    height_ = height;
    UpdateDeviceContext();
    return;
  }
  CairoSurfacePtr image;
  if (image_) {
    // The context holds a reference to the picture; moving the picture's pages needs it to be the only one.
    cr_.reset();
    // image_ is left empty when its pages went to the resized picture.
    image = ResizeImageInPlace(image_, width, height, PixelOf(ResolveColor(backColor_)));
  }
  // No picture from the resize in place means copying the one still held in image_ into a new one,
  // which for a while needs memory for both.
  if (!image) image = CopiedImage(width, height);
  // Cairo reports a failed creation through a surface in an error state, not a null pointer, so
  // the status is tested too.
  if (!image || cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) {
    KeepPictureAfterFailure(std::move(image));
    throw Error(ErrorNumber::OutOfMemory, "Out of memory: no memory for a picture of " + size);
  }
  CairoPtr cr(cairo_create(image.get()));
  image_ = std::move(image);
  cr_ = std::move(cr);
  width_ = width;
  height_ = height;
  UpdateDeviceContext();
  QM_ASSERT(cr_ && dc_.image == image_.get(), "a resized picture without its context");
}

// Has to run after each change of the image, since dc_ holds a bare pointer to it. The text colour
// is left alone because SetForeColor keeps it.
void DrawingSurface::UpdateDeviceContext() {
  dc_.image = image_.get();
  dc_.origin = POINT{0, 0};
  dc_.clip = RECT{0, 0, width_, height_};
  dc_.font = font_;
  dc_.dpi = GetScreen().dpi;
}

void DrawingSurface::EnsureImage() {
  if (image_) return;
  // A blank picture is made in blank_, not in BackColor resolved again: the scheme may have
  // changed since the last Cls, and the pixels must match what PixelAt and BlankColor have
  // reported.
  CairoSurfacePtr image = packed_ ? UnpackedImage() : CopiedImage(width_, height_, blank_);
  if (!image) {
    throw Error(ErrorNumber::OutOfMemory, "Out of memory: no memory for a picture of " + std::to_string(width_) +
                                              " x " + std::to_string(height_) + " pixels");
  }
  // Dropped only once the new image exists, so that a failure above leaves the packed picture
  // intact.
  packed_.reset();
  image_ = std::move(image);
  cr_.reset(cairo_create(image_.get()));
  UpdateDeviceContext();
  QM_ASSERT(dc_.image == image_.get(), "a new picture the device context does not paint on");
}

// Requires packed_ to be set. The flush and the dirty mark enclose the direct pixel write, as
// cairo demands for changes made behind its back.
CairoSurfacePtr DrawingSurface::UnpackedImage() const {
  CairoSurfacePtr image = CreateImage(CAIRO_FORMAT_RGB24, width_, height_);
  if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  cairo_surface_flush(image.get());
  packed_->UnpackInto(image.get());
  cairo_surface_mark_dirty(image.get());
  return image;
}

void DrawingSurface::Pack() {
  if (!image_ || packed_) return;
  cairo_surface_flush(image_.get());
  try {
    // If this throws, packed_ is still null and the image and its context are untouched.
    packed_ = std::make_unique<PackedPicture>(image_.get());
  } catch (const std::bad_alloc&) {
    return;  // the image stays: packing only saves memory
  }
  cr_.reset();  // the context on the picture goes before it
  image_.reset();
  UpdateDeviceContext();
}

// The surface keeps ownership; the pointer is good until the next Pack, change of size or
// destruction.
cairo_surface_t* DrawingSurface::Image() {
  EnsureImage();
  return image_.get();
}

// The handle is the same for the surface's whole life, but after Pack its context has no image.
// Asking for it here again before drawing puts one back.
HDC DrawingSurface::hDC() {
  EnsureImage();
  return hdc_;
}

void DrawingSurface::KeepPictureAfterFailure(CairoSurfacePtr failed) {
  if (failed) {
    // The pages had moved on to `failed`, which cairo had no memory to make: a blank picture of one pixel.
    failed.reset();
    image_ = CopiedImage(1, 1);
    // With no memory even for one pixel the size becomes 0 x 0, so the clip is empty and fills do
    // nothing, while image_ still holds a surface that cairo calls accept.
    width_ = height_ = image_ ? 1 : 0;
    if (!image_) image_.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, -1, -1));  // cairo's error surface
    dc_.image = image_.get();
    dc_.clip = RECT{0, 0, width_, height_};
  }
  if (image_ && !cr_) cr_.reset(cairo_create(image_.get()));
}

CairoSurfacePtr DrawingSurface::CopiedImage(int32_t width, int32_t height) const {
  return CopiedImage(width, height, ResolveColor(backColor_));
}

CairoSurfacePtr DrawingSurface::CopiedImage(int32_t width, int32_t height, uint32_t back) const {
  CairoSurfacePtr image = CreateImage(CAIRO_FORMAT_RGB24, width, height);
  const CairoPtr cr(cairo_create(image.get()));
  // A context made on a failed surface takes over its error, so this one test covers both the
  // surface and the context.
  const bool made = cairo_status(cr.get()) == CAIRO_STATUS_SUCCESS;
  if (made) {
    cairo_set_source_rgb(cr.get(), RedOf(back) / 255.0, GreenOf(back) / 255.0, BlueOf(back) / 255.0);
    cairo_paint(cr.get());
    if (image_) {
      // Resizing 100 x 50 to 120 x 40 keeps columns 0 to 99 of the first 40 rows; columns 100 to
      // 119 show the back colour painted before.
      cairo_set_source_surface(cr.get(), image_.get(), 0, 0);
      cairo_paint(cr.get());
    }
  }
  if (!made) return nullptr;
  return image;
}

// Reads a packed or blank picture without making an image. Image pixels hold red in the high byte
// and the result holds it in the low one: 0xFFFF8000 comes back as 0x000080FF.
uint32_t DrawingSurface::PixelAt(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  if (!image_ && packed_) {
    const uint32_t p = packed_->PixelAt(x, y);
    return RGB(static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p));
  }
  if (!image_) return blank_;
  cairo_surface_flush(image_.get());
  const unsigned char* data = cairo_image_surface_get_data(image_.get());
  uint32_t p = reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(image_.get()))[x];
  return RGB(static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p));
}

float DrawingSurface::Tpp(bool vertical) const {
  return vertical ? GetScreen().TwipsPerPixelY() : GetScreen().TwipsPerPixelX();
}

int32_t DrawingSurface::Px(float v, bool vertical) const { return ToPixels(v, scaleMode_, Tpp(vertical)); }

float DrawingSurface::ToTwips(float v, bool vertical) const {
  return scaleMode_ == ScaleMode::Pixels ? v * Tpp(vertical) : v;
}

void DrawingSurface::Record(DrawKind kind, float x1, float y1, float x2, float y2, OLE_COLOR color) {
  if (!log_) return;
  DrawOp op;
  op.kind = kind;
  op.x1 = ToTwips(x1, false);
  op.y1 = ToTwips(y1, true);
  op.x2 = ToTwips(x2, false);
  op.y2 = ToTwips(y2, true);
  op.color = color;
  log_->push_back(std::move(op));
}

// Needs an image that the caller has flushed. From (0, 0) to (4, 2) it paints (0, 0), (1, 1), (2,
// 1) and (3, 2); a line whose ends coincide paints nothing.
void DrawingSurface::PlotLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t bgr) {
  // Bresenham from the first point towards the second, which is not painted (as a pen moved to it).
  int64_t dx = std::llabs(int64_t{x1} - x0), dy = -std::llabs(int64_t{y1} - y0);
  int32_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int64_t err = dx + dy;
  unsigned char* data = cairo_image_surface_get_data(image_.get());
  int stride = cairo_image_surface_get_stride(image_.get());
  uint32_t pixel = PixelOf(bgr);
  int64_t x = x0, y = y0;
  // Lines that lie entirely off the image would take long to walk; their pixels are all clipped.
  if ((x0 < 0 && x1 < 0) || (y0 < 0 && y1 < 0) || (x0 >= width_ && x1 >= width_) || (y0 >= height_ && y1 >= height_))
    return;
  // The cap bounds the walk when an end lies as far out as ToPixels' clamp.
  for (int64_t steps = 0; steps < 200000 && (x != x1 || y != y1); ++steps) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) reinterpret_cast<uint32_t*>(data + y * stride)[x] = pixel;
    // Both tests use this one value, taken before err changes, so a single step can move in x and
    // y together.
    int64_t e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void DrawingSurface::Line(float x1, float y1, float x2, float y2, OLE_COLOR color, LineMode mode) {
  Record(mode == LineMode::Line  ? DrawKind::Line
         : mode == LineMode::Box ? DrawKind::Box
                                 : DrawKind::FilledBox,
         x1, y1, x2, y2, color);
  EnsureImage();
  uint32_t bgr = ResolveColor(color);
  // The screen's pixel size is read once for the four corners: a repaint draws some three hundred of these.
  const ScreenMetrics& screen = GetScreen();
  const float tppX = screen.TwipsPerPixelX(), tppY = screen.TwipsPerPixelY();
  int32_t px1 = ToPixels(x1, scaleMode_, tppX), py1 = ToPixels(y1, scaleMode_, tppY);
  int32_t px2 = ToPixels(x2, scaleMode_, tppX), py2 = ToPixels(y2, scaleMode_, tppY);
  cairo_surface_flush(image_.get());
  if (mode == LineMode::Line) {
    PlotLine(px1, py1, px2, py2, bgr);
  } else {
    // The corners may come in any order, but FillPixels paints nothing unless left is below right
    // and top below bottom.
    int32_t l = std::min(px1, px2), r = std::max(px1, px2), t = std::min(py1, py2), b = std::max(py1, py2);
    if (mode == LineMode::FilledBox) {
      // FillPixels leaves out its right and bottom edge, hence the + 1: a box from (2, 2) to (5,
      // 4) covers 4 x 3 pixels, both corners included.
      FillPixels(dc_, l, t, r + 1, b + 1, bgr);
    } else {
      FillPixels(dc_, l, t, r + 1, t + 1, bgr);
      FillPixels(dc_, l, b, r + 1, b + 1, bgr);
      FillPixels(dc_, l, t, l + 1, b + 1, bgr);
      FillPixels(dc_, r, t, r + 1, b + 1, bgr);
    }
  }
  cairo_surface_mark_dirty(image_.get());
}

void DrawingSurface::Print(const std::u16string& text) {
  if (log_) {
    Record(DrawKind::Print, currentX_, currentY_, currentX_, currentY_, foreColor_);
    // Record has just appended the entry for this text, so back() is that one.
    log_->back().text = text;
    log_->back().bold = FontBold();
    log_->back().fontSize = font_->Size();
    log_->back().fontName = font_->Name();
  }
  EnsureImage();
  // Read again because the screen's dpi may have changed since the last update, and the position
  // and line height use the current one.
  dc_.dpi = GetScreen().dpi;
  DrawTextOnImage(cr_.get(), PaintFont(), dc_.dpi, text, Px(currentX_, false), Px(currentY_, true),
                  ResolveColor(foreColor_));
  currentY_ += TextHeight(text);
  currentX_ = 0;
}

// The result may be the shared font or the kept copy, which the next call can overwrite, so it is
// for immediate use.
const Font& DrawingSurface::PaintFont() const {
  if (!bold_ || *bold_ == font_->Bold()) return *font_;
  // One copy kept and refreshed, so that a repaint that switches boldness cell by cell allocates nothing.
  if (!boldFont_) boldFont_ = font_->Clone();
  else *boldFont_ = *font_;
  // The refresh brought back the font's own boldness along with its current size, so the wanted
  // one is set on each call.
  boldFont_->SetBold(*bold_);
  return *boldFont_;
}

float DrawingSurface::TextWidth(const std::u16string& text) const {
  TextMetrics m = MeasureText(PaintFont(), GetScreen().dpi, std::u16string_view(text));
  return FromPixels(m.width, scaleMode_, Tpp(false));
}

float DrawingSurface::TextHeight(const std::u16string& text) const {
  TextMetrics m = MeasureText(PaintFont(), GetScreen().dpi, std::u16string_view(text));
  return FromPixels(m.height, scaleMode_, Tpp(true));
}

void DrawingSurface::SetBackColor(OLE_COLOR c) {
  backColor_ = c;
  Cls();
}

// Ignoring null keeps font_ set at all times, which the font getters and PaintFont rely on.
// boldFont_ may stay stale, as PaintFont refreshes it before use.
void DrawingSurface::SetFont(FontPtr font) {
  if (!font) return;
  font_ = std::move(font);
  bold_.reset();
  dc_.font = font_;
}

void DrawingSurface::Cls() {
  if (log_) Record(DrawKind::Cls, 0, 0, 0, 0, backColor_);
  blank_ = ResolveColor(backColor_);
  // Dropping the packed pixels avoids unpacking a picture only to paint over it.
  packed_.reset();  // the whole picture is the one colour now
  if (image_) {
    cairo_surface_flush(image_.get());
    // Without an image blank_ alone is the cleared picture, so clearing allocates no pixels.
    FillPixels(dc_, 0, 0, width_, height_, blank_);
    cairo_surface_mark_dirty(image_.get());
  }
  currentX_ = 0;
  currentY_ = 0;
}

void DrawingSurface::Refresh() {
  if (log_) Record(DrawKind::Refresh, 0, 0, 0, 0, 0);
  if (onRefresh_) onRefresh_();
}

}  // namespace qm::platform
