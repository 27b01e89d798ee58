// The combo box: its entries and current entry, font and height, messages, and opening and closing its list.
#include "platform/controls/ComboBox.h"

#include <algorithm>

#include "platform/controls/detail/ComboList.h"
#include "platform/core/Error.h"
#include "platform/core/Screen.h"
#include "platform/core/Window.h"
#include "platform/draw/TextRenderer.h"

namespace qm::platform {

namespace {

constexpr const char* ClassName = "ComboBox";
// The face is the entry height plus a 2-pixel sunken edge and a 2-pixel margin above and below.
constexpr int32_t FaceExtraHeight = 8;

[[noreturn]] void ThrowInvalidArgument() {
  throw Error(ErrorNumber::InvalidProcedureCall, "Invalid procedure call or argument");
}

// An index into the entries after an entry was inserted at `at`: the same entry stays current.
int32_t AfterInsert(int32_t index, int32_t at) { return index >= at ? index + 1 : index; }
// ... and after entry `at` was removed: the removed one is no longer current.
int32_t AfterRemove(int32_t index, int32_t at) { return index == at ? -1 : index > at ? index - 1 : index; }

}  // namespace

ComboBox::ComboBox(HWND parent) : Control((EnsureClass(ClassName), parent), ClassName, 0), font_(Font::Create()) {
  SetTabIndex(0);
  list_ = std::make_unique<detail::ComboList>(*this);
  ApplyNaturalHeight();
}

ComboBox::~ComboBox() { list_.reset(); }

void ComboBox::AddItem(const std::u16string& item, int32_t index) {
  if (index == -1) index = ListCount();
  if (index < 0 || index > ListCount()) ThrowInvalidArgument();
  items_.insert(items_.begin() + index, item);
  listIndex_ = AfterInsert(listIndex_, index);
  savedIndex_ = AfterInsert(savedIndex_, index);
  if (redraw_ && list_->IsOpen()) list_->FitHeight();
  Repaint();
}

void ComboBox::RemoveItem(int32_t index) {
  if (index < 0 || index >= ListCount()) ThrowInvalidArgument();
  items_.erase(items_.begin() + index);
  listIndex_ = AfterRemove(listIndex_, index);
  savedIndex_ = AfterRemove(savedIndex_, index);
  if (redraw_ && list_->IsOpen()) list_->FitHeight();
  Repaint();
}

void ComboBox::Clear() {
  items_.clear();
  listIndex_ = -1;
  savedIndex_ = -1;
  list_->ResetScroll();
  if (redraw_ && list_->IsOpen()) list_->FitHeight();
  Repaint();
}

std::u16string ComboBox::List(int32_t index) const {
  if (index < 0 || index >= ListCount()) return u"";
  return items_[static_cast<size_t>(index)];
}

void ComboBox::SetListIndex(int32_t index) {
  if (index < -1 || index >= ListCount()) throw Error(ErrorNumber::InvalidPropertyValue, "Invalid property value");
  listIndex_ = index;
  list_->EnsureVisible(index);
  Repaint();
}

void ComboBox::SetFont(FontPtr font) {
  if (!font) throw Error(ErrorNumber::ObjectRequired, "Object required");
  font_ = std::move(font);
  ApplyNaturalHeight();
  Repaint();
}

void ComboBox::SetFontName(const std::string& name) {
  font_->SetName(name);
  ApplyNaturalHeight();
  Repaint();
}

void ComboBox::SetFontSize(double points) {
  font_->SetSize(points);
  ApplyNaturalHeight();
  Repaint();
}

void ComboBox::SetHeight(float v) {
  (void)v;
  ApplyNaturalHeight();
}

void ComboBox::Move(float left, float top, float width, float height) {
  (void)height;
  Control::Move(left, top, width, Control::Height());
  ApplyNaturalHeight();
}

void ComboBox::ApplyNaturalHeight() {
  const int32_t pixels = ItemHeight() + FaceExtraHeight;
  const bool parentInPixels = GetWindowScaleMode(Parent()) == ScaleMode::Pixels;
  Control::SetHeight(parentInPixels ? static_cast<float>(pixels)
                                    : static_cast<float>(pixels) * GetScreen().TwipsPerPixelY());
  if (list_ && list_->IsOpen()) list_->FitHeight();
}

int32_t ComboBox::ItemHeight() const { return std::max(1, MeasureText(*font_, GetScreen().dpi, "").height); }

AccessibleNode ComboBox::Describe() const {
  AccessibleNode node{AccessRole::ComboBox, ToUtf8(AccessibleName()), {}, AccessFocusable | AccessExpandable, {}, -1};
  if (DroppedDown()) node.states |= AccessExpanded;
  return node;
}

AccessibleNode ComboBox::DescribePart(int32_t part) const {
  AccessibleNode node{AccessRole::ListItem, ToUtf8(List(part)), {}, AccessSelectable, {}, -1};
  if (part == listIndex_) node.states |= AccessSelected;
  return node;
}

bool ComboBox::DroppedDown() const { return list_->IsOpen(); }

HWND ComboBox::ListWindow() const { return list_->hWnd(); }

void ComboBox::OpenList(bool byFacePress) {
  if (list_->IsOpen()) return;
  RECT face;
  GetWindowRect(hWnd(), &face);
  savedIndex_ = listIndex_;
  awaitingFaceRelease_ = byFacePress;
  list_->Open(POINT{face.left, face.bottom}, face.Width());
  Repaint();
}

void ComboBox::CloseList() {
  if (HideList()) RaiseCloseUp();
}

bool ComboBox::HideList() {
  if (!list_->IsOpen()) return false;
  awaitingFaceRelease_ = false;
  list_->Close();
  Repaint();
  return true;
}

void ComboBox::RaiseCloseUp() {
  // A copy: the handler may replace the notification while it runs.
  if (auto handler = onCloseUp) handler();
}

void ComboBox::HoverEntry(int32_t index) {
  if (index == listIndex_) return;
  listIndex_ = index;
  Repaint();
}

void ComboBox::ChooseEntry(int32_t index) {
  const bool closed = HideList();
  listIndex_ = index;
  Repaint();
  if (closed) RaiseCloseUp();
  if (onClick) onClick();
}

void ComboBox::CancelList() {
  const bool closed = HideList();
  listIndex_ = savedIndex_;
  Repaint();
  if (closed) RaiseCloseUp();
}

void ComboBox::ListReleased(POINT screen, int32_t entry) {
  if (entry >= 0) {
    ChooseEntry(entry);
    return;
  }
  // The release of the press on the face that opened the list leaves it open for a second click.
  RECT face;
  GetWindowRect(hWnd(), &face);
  if (awaitingFaceRelease_ && PtInRect(&face, screen)) {
    awaitingFaceRelease_ = false;
    return;
  }
  CancelList();
}

void ComboBox::SetRedraw(bool on) {
  redraw_ = on;
  if (!on) return;
  if (list_->IsOpen()) list_->FitHeight();
  Repaint();
}

void ComboBox::Repaint() {
  if (!redraw_) return;
  InvalidateRect(hWnd());
  list_->Invalidate();
}

void ComboBox::KeyOnFace(int16_t keyCode) {
  if (keyCode != VK_UP && keyCode != VK_DOWN) return;
  if (ListCount() == 0) return;
  const int32_t next = keyCode == VK_UP ? std::max(0, listIndex_ - 1) : std::min(ListCount() - 1, listIndex_ + 1);
  if (next == listIndex_) return;
  ChooseEntry(next);
}

LRESULT ComboBox::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case CB_GETITEMHEIGHT: return ItemHeight();
    case CB_SHOWDROPDOWN:
      if (wParam != 0) OpenList(false);
      else CloseList();
      return 1;
    case WM_SETREDRAW: SetRedraw(wParam != 0); return 0;
    case WM_PAINT: PaintFace(static_cast<HDC>(wParam)); return 0;
    case WM_LBUTTONDOWN:
      ::qm::platform::SetFocus(hWnd());
      OpenList(true);
      return 0;
    case WM_KEYDOWN: KeyOnFace(static_cast<int16_t>(wParam)); return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: Repaint(); return 0;
    case WM_DESTROY:
      // The face goes with its parent while the object lives on: its list must not stay open on the screen,
      // holding the mouse for a combo box that no longer shows anywhere.
      CloseList();
      return Control::WndProc(msg, wParam, lParam);
    default: return Control::WndProc(msg, wParam, lParam);
  }
}

}  // namespace qm::platform
