// Test bench for the combo box: a shown form holding one combo box, and helpers at screen pixels.
#pragma once
#include <gtest/gtest.h>

#include <cairo.h>

#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Form.h"
#include "platform/core/Window.h"
#include "platform/draw/CairoPtr.h"

namespace qm::platform::test {

class ComboBench : public ::testing::Test {
 protected:
  ComboBench();

  // Appends entries "Entry 0" ... "Entry n-1".
  void Fill(int count);
  RECT FaceRect() const;
  RECT ListRect() const;
  // The middle of an entry's row in the open list, counted from the first row shown.
  POINT RowPoint(int row) const;
  POINT FacePoint() const;
  void Open() { SendMessageA(combo.hWnd(), CB_SHOWDROPDOWN, -1, 0); }

  HeadlessBackend backend;
  Form form;
  ComboBox combo{form.hWnd()};
  int clicks = 0;
};

// A screen snapshot whose pixels read as 0x00BBGGRR.
class Shot {
 public:
  Shot();
  Shot(const Shot&) = delete;
  Shot& operator=(const Shot&) = delete;
  uint32_t At(int32_t x, int32_t y) const;
  // How many pixels of a rectangle differ from `bgr`.
  int CountOtherThan(const RECT& r, uint32_t bgr) const;
  // Pixels within `tolerance` of the colour in every channel: antialiased text reaches its colour only nearly.
  int CountNear(const RECT& r, uint32_t bgr, int tolerance) const;
  void Save(const std::string& name) const;

 private:
  CairoSurfacePtr image_;
};

}  // namespace qm::platform::test
