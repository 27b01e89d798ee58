// The combo box test bench: a form at (100, 100) pixels with the combo box at (20, 30) inside it.
#include "ComboBench.h"

#include "platform/draw/Color.h"
#include "platform/draw/Compositor.h"
#include "platform/draw/TextRenderer.h"

namespace qm::platform::test {

// Builds the scene the combo box tests share and turns positions in it into screen pixels, while
// Shot reads the painted result back. Move takes twips, 15 to the pixel, so the combo's 2055 makes
// it 137 pixels wide. The combo box is not shown here; a test that needs its face makes it
// visible.
ComboBench::ComboBench() {
  form.Move(1500, 1500, 6000, 4500);
  form.Show();
  combo.Move(300, 450, 2055, 315);
  combo.onClick = [this] { ++clicks; };
}

void ComboBench::Fill(int count) {
  for (int i = 0; i < count; ++i) combo.AddItem(u"Entry " + ToUtf16(std::to_string(i)));
}

RECT ComboBench::FaceRect() const {
  RECT r;
  GetWindowRect(combo.hWnd(), &r);
  return r;
}

RECT ComboBench::ListRect() const {
  RECT r;
  GetWindowRect(combo.ListWindow(), &r);
  return r;
}

POINT ComboBench::RowPoint(int row) const {
  RECT r = ListRect();
  // The 1 skips the list's top border. With entries 13 pixels high, row 2 is hit at top + 1 + 26 +
  // 6.
  return POINT{(r.left + r.right) / 2, r.top + 1 + row * combo.ItemHeight() + combo.ItemHeight() / 2};
}

POINT ComboBench::FacePoint() const {
  RECT r = FaceRect();
  return POINT{r.left + 10, (r.top + r.bottom) / 2};
}

// Flushed once here, because At reads the image's memory directly.
Shot::Shot() : image_(SnapshotScreen()) { cairo_surface_flush(image_.get()); }

uint32_t Shot::At(int32_t x, int32_t y) const {
  auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(image_.get()) +
                                                y * cairo_image_surface_get_stride(image_.get()));
  uint32_t p = row[x];
  return RGB(static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p));
}

// The right and bottom edges are exclusive.
int Shot::CountOtherThan(const RECT& r, uint32_t bgr) const {
  int n = 0;
  for (int32_t y = r.top; y < r.bottom; ++y)
    for (int32_t x = r.left; x < r.right; ++x) n += At(x, y) != bgr ? 1 : 0;
  return n;
}

int Shot::CountNear(const RECT& r, uint32_t bgr, int tolerance) const {
  int n = 0;
  for (int32_t y = r.top; y < r.bottom; ++y)
    for (int32_t x = r.left; x < r.right; ++x) {
      const uint32_t p = At(x, y);
      bool near = true;
      for (int shift : {0, 8, 16}) {
        // Subtracting as signed ints lets a darker pixel give a negative difference: 0x10 against
        // 0x20 is -16, not a huge unsigned number.
        const int d = static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((bgr >> shift) & 0xFF);
        near = near && d <= tolerance && -d <= tolerance;
      }
      n += near ? 1 : 0;
    }
  return n;
}

void Shot::Save(const std::string& name) const { WritePng(image_.get(), std::string(QM_BINARY_DIR) + "/" + name); }

}  // namespace qm::platform::test
