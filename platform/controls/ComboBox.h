// The drop-down-list combo box: entries, the current entry, a font, and its "ComboLBox" drop-down list.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/Control.h"
#include "platform/draw/Font.h"

namespace qm::platform {

namespace detail {
class ComboList;
}

// A combo box whose entries can only be picked, not typed. Its face shows the current entry and a drop
// button; its list is a top-level window of class "ComboLBox" that opens below the face's place (also
// while the face is hidden), holds the mouse capture and the keyboard focus while open, and closes on a
// release of the left button (choosing the entry under the pointer), on Escape, on a press outside it,
// or by CB_SHOWDROPDOWN. Messages: CB_GETITEMHEIGHT (entry height in pixels), CB_SHOWDROPDOWN (wParam
// not 0 opens, 0 closes) and WM_SETREDRAW (0 suspends repainting, not 0 resumes it).
class ComboBox : public Control {
 public:
  explicit ComboBox(HWND parent);
  ~ComboBox() override;

  // Entries, index 0 first. `index` -1 appends; otherwise 0..ListCount(), else error 5.
  void AddItem(const std::u16string& item, int32_t index = -1);
  // Removes entry 0..ListCount()-1, else error 5.
  void RemoveItem(int32_t index);
  void Clear();
  // The text of an entry; "" outside 0..ListCount()-1.
  std::u16string List(int32_t index) const;
  int32_t ListCount() const { return static_cast<int32_t>(items_.size()); }
  // The current entry, -1 = none. While the list is open it follows the pointer. Setting it from code
  // (-1..ListCount()-1, else error 380) raises no onClick.
  int32_t ListIndex() const { return listIndex_; }
  void SetListIndex(int32_t index);
  // The current entry's text ("" with none).
  std::u16string Text() const { return List(listIndex_); }

  // The font of the face and the list (shared object). Name and size change that object; the face's
  // height follows the font.
  const FontPtr& GetFont() const { return font_; }
  void SetFont(FontPtr font);
  const std::string& FontName() const { return font_->Name(); }
  void SetFontName(const std::string& name);
  double FontSize() const { return font_->Size(); }  // points
  void SetFontSize(double points);

  // A drop-down list's height is the one its font gives: these take the left, top and width and keep it.
  void SetHeight(float v);
  void Move(float left, float top, float width, float height);

  // Height of one entry in pixels: the font's line height.
  int32_t ItemHeight() const;
  bool DroppedDown() const;
  // The name readers give the combo box and its list; its text while none is given.
  std::u16string AccessibleName() const { return accessibleName_.empty() ? Text() : accessibleName_; }
  void SetAccessibleName(const std::u16string& name) { accessibleName_ = name; }
  // A combo box named by its accessible name, expandable, expanded while the list is open.
  AccessibleNode Describe() const override;
  // Its entries as items, the current one selected, as readers list a combo box's choices.
  int32_t PartCount() const override { return ListCount(); }
  AccessibleNode DescribePart(int32_t part) const override;
  // The drop-down list's window (class "ComboLBox"); it exists for the life of the combo box.
  HWND ListWindow() const;

  // The user picked an entry: a release on it in the open list, Return in the list, or an arrow key on
  // the face. Raised after the list closed and ListIndex holds the entry.
  std::function<void()> onClick;
  // The open list closed, whatever closed it: a choice, Escape, a press outside it, the loss of the
  // mouse or the focus, or CB_SHOWDROPDOWN. Raised once ListIndex holds what the closing left (before
  // onClick for a choice); not raised when the combo box is destroyed with its list open.
  std::function<void()> onCloseUp;

 protected:
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  friend class detail::ComboList;

  // Opening and closing; `byFacePress`: the press on the face that opened it is still to be released.
  void OpenList(bool byFacePress);
  void CloseList();
  // Hides an open list without telling anyone; false when it was not open.
  bool HideList();
  void RaiseCloseUp();
  // What the list reports: the entry under the pointer (-1 none), the user's choice, a cancel.
  void HoverEntry(int32_t index);
  void ChooseEntry(int32_t index);
  void CancelList();
  void ListReleased(POINT screen, int32_t entry);
  void SetRedraw(bool on);
  void Repaint();
  void ApplyNaturalHeight();
  void KeyOnFace(int16_t keyCode);
  void PaintFace(HDC hdc);

  std::vector<std::u16string> items_;
  std::u16string accessibleName_;
  int32_t listIndex_ = -1;
  int32_t savedIndex_ = -1;  // the entry current when the list opened, restored by a cancel
  bool awaitingFaceRelease_ = false;
  bool redraw_ = true;
  FontPtr font_;
  std::unique_ptr<detail::ComboList> list_;
};

}  // namespace qm::platform
