// The property-page frame: layout around the largest page, loading, the changed marks, apply, OK and Cancel.
#include "platform/container/PageFrame.h"

#include <algorithm>

#include "platform/core/Error.h"
#include "platform/core/Numbers.h"
#include "platform/core/Screen.h"
#include "platform/core/Window.h"
#include "platform/draw/TextRenderer.h"

namespace qm::platform {

// The site of one page: the frame's selection, and the page's own changed mark.
class PageFrame::Slot final : public PageSite {
 public:
  Slot(PageFrame& frame, std::unique_ptr<PropertyPage> page) : page(std::move(page)), frame_(frame) {}
  const Selection& SelectedControls() override { return frame_.selection_; }
  // Passing the slot itself tells the frame which page was edited, as the page knows only its
  // site.
  void MarkPageChanged() override { frame_.PageMarked(*this); }

  std::unique_ptr<PropertyPage> page;
  bool initialized = false;
  bool changed = false;

 private:
  PageFrame& frame_;
};

namespace {
// Pixels.
constexpr int32_t Margin = 7;
constexpr int32_t PagePadding = 4;  // between the panel's edge and the page
constexpr int32_t PanelEdge = 2;
constexpr int32_t ButtonWidth = 75, ButtonHeight = 23, ButtonGap = 6;
// Tab stops after every control of the pages: the tabs, then the buttons.
constexpr int32_t FrameTabIndex = 10000;

float TwipsX(int32_t pixels) { return static_cast<float>(pixels) * GetScreen().TwipsPerPixelX(); }
float TwipsY(int32_t pixels) { return static_cast<float>(pixels) * GetScreen().TwipsPerPixelY(); }

// Climbs the parent chain from hwnd, which counts as inside itself. A null hwnd, as when nothing
// has the focus, gives false.
bool IsInside(HWND hwnd, HWND ancestor) {
  for (HWND h = hwnd; h; h = GetParent(h))
    if (h == ancestor) return true;
  return false;
}
}  // namespace

PageFrame::PageFrame(const std::u16string& caption) {
  SetCaption(caption);
  SetKeyPreview(true);
  ok_.SetDefault(true);
  cancel_.SetCancel(true);
  apply_.SetEnabled(false);
  error_.SetForeColor(0x000080);
  error_.SetWordWrap(true);
  tabs_.SetTabIndex(FrameTabIndex);
  ok_.SetTabIndex(FrameTabIndex + 1);
  cancel_.SetTabIndex(FrameTabIndex + 2);
  apply_.SetTabIndex(FrameTabIndex + 3);
  for (Control* c : std::initializer_list<Control*>{&tabs_, &ok_, &cancel_, &apply_}) c->SetVisible(true);

  tabs_.onChange = [this] { ShowActivePage(); };
  ok_.onClick = [this] { OkClicked(); };
  cancel_.onClick = [this] { UnloadForm(*this); };
  apply_.onClick = [this] { Apply(); };
  onLoad = [this] { LoadPages(); };
  onKeyDown = [this](int16_t& keyCode, int16_t shift) { KeyDown(keyCode, shift); };
  Layout();
}

// Defined here because destroying slots_ needs the complete Slot, which the header only declares.
PageFrame::~PageFrame() = default;

PropertyPage& PageFrame::AddPage(std::unique_ptr<PropertyPage> page) {
  // Taken before the pointer is moved into the slot. The page object itself stays where it is, so
  // the reference remains good to return.
  PropertyPage& added = *page;
  SetParent(added.hWnd(), hWnd());
  added.SetVisible(false);
  // Each slot is a separate heap object, so the site pointer handed to Attach survives slots_
  // growing.
  slots_.push_back(std::make_unique<Slot>(*this, std::move(page)));
  added.Attach(slots_.back().get());
  tabs_.AddTab(added.Caption());
  Layout();
  // On a loaded frame this reloads the older pages too, which clears their changed marks along
  // with their unapplied edits.
  if (Loaded()) LoadPages();
  ShowActivePage();
  return added;
}

PropertyPage& PageFrame::Page(int32_t index) const {
  if (index < 0 || index >= PageCount()) throw Error(ErrorNumber::SubscriptOutOfRange, "Subscript out of range");
  return *slots_[static_cast<size_t>(index)]->page;
}

void PageFrame::SetSelection(Selection controls) {
  selection_ = std::move(controls);
  if (Loaded()) LoadPages();
}

// Works in whole pixels and converts to twips only when moving windows. All pages get the largest
// width and height, so turning pages never resizes the frame.
void PageFrame::Layout() {
  const float tpx = GetScreen().TwipsPerPixelX(), tpy = GetScreen().TwipsPerPixelY();
  int32_t pageWidth = 0, pageHeight = 0;
  for (const auto& slot : slots_) {
    pageWidth = std::max(pageWidth, RoundToInt32(slot->page->PageWidth() / tpx));
    pageHeight = std::max(pageHeight, RoundToInt32(slot->page->PageHeight() / tpy));
  }
  const int32_t rowHeight = tabs_.TabRowHeight();
  const int32_t inset = PanelEdge + PagePadding;
  // The row of three buttons sets the least width: 3 * 75 + 2 * 6 = 237 pixels, which is also the
  // width without any page.
  const int32_t tabsWidth = std::max(pageWidth + 2 * inset, 3 * ButtonWidth + 2 * ButtonGap);
  const int32_t tabsHeight = rowHeight + pageHeight + 2 * inset;
  tabs_.Move(TwipsX(Margin), TwipsY(Margin), TwipsX(tabsWidth), TwipsY(tabsHeight));
  for (const auto& slot : slots_)
    slot->page->Move(TwipsX(Margin + inset), TwipsY(Margin + rowHeight + inset), TwipsX(pageWidth), TwipsY(pageHeight));

  const int32_t right = Margin + tabsWidth;
  const int32_t rowTop = Margin + tabsHeight + Margin;
  int32_t left = right - ButtonWidth;
  // Placed from the right edge inwards, so on screen the order reads OK, Cancel, Apply.
  for (PushButton* button : {&apply_, &cancel_, &ok_}) {
    button->Move(TwipsX(left), TwipsY(rowTop), TwipsX(ButtonWidth), TwipsY(ButtonHeight));
    left -= ButtonWidth + ButtonGap;
  }
  // After the loop, left is one step beyond OK, so left + ButtonWidth is where the gap before OK
  // begins. With tabsWidth 337, OK stands at 107 and left is 26, giving a label of 26 + 75 - 7 =
  // 94 pixels, from 7 to 101. The max keeps narrow frames from asking for a negative width.
  error_.Move(TwipsX(Margin), TwipsY(rowTop), TwipsX(std::max(0, left + ButtonWidth - Margin)), TwipsY(ButtonHeight));

  const float width = TwipsX(right + Margin), height = TwipsY(rowTop + ButtonHeight + Margin);
  const ScreenMetrics& screen = GetScreen();
  Move((screen.WidthTwips() - width) / 2, (screen.HeightTwips() - height) / 2, width, height);
}

void PageFrame::LoadPages() {
  ClearError();
  // Loading sets the pages' controls, which may raise their clicks: those are no edits of the user's.
  loading_ = true;
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = *slots_[i];
    slot.changed = false;
    try {
      if (!slot.initialized) {
        // Set before the call, so a page whose PageInitialize throws is not initialized again on
        // the next load.
        slot.initialized = true;
        slot.page->PageInitialize();
      }
      slot.page->PageSelectionChanged();
    } catch (const Error& e) {
      // One failing page does not keep the others from loading. If several fail, the last error
      // replaces the earlier ones.
      ShowError(*slot.page, e);
    }
  }
  loading_ = false;
  UpdateApply();
}

void PageFrame::ShowActivePage() {
  const int32_t active = ActivePage();
  HWND focus = GetFocus();
  for (int32_t i = 0; i < PageCount(); ++i) {
    PropertyPage& page = *slots_[static_cast<size_t>(i)]->page;
    // The focus moves to the tabs before the page is hidden, so that it is not left in a window
    // the user can't see.
    if (i != active && IsInside(focus, page.hWnd())) tabs_.SetFocus();
    page.SetVisible(i == active);
  }
}

// Stops at the first failure. With pages 0, 1 and 2 marked and page 1 failing, page 0 is written
// and loses its mark, while 1 and 2 keep theirs and the next call starts again from page 1.
bool PageFrame::Apply() {
  ClearError();
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = *slots_[i];
    if (!slot.changed) continue;
    try {
      slot.page->PageApplyChanges();
    } catch (const Error& e) {
      ShowError(*slot.page, e);
      UpdateApply();
      return false;
    }
    // Marks the page set while applying belong to what was just applied.
    slot.changed = false;
  }
  UpdateApply();
  return true;
}

bool PageFrame::HasChanges() const {
  return std::any_of(slots_.begin(), slots_.end(), [](const auto& slot) { return slot->changed; });
}

// The member hides the free function of the same name, so the call has to be qualified.
void PageFrame::ShowModal() { ::qm::platform::ShowModal(*this); }

void PageFrame::OkClicked() {
  // After a failed apply the frame stays open, showing the error and keeping the remaining edits.
  if (Apply()) UnloadForm(*this);
}

void PageFrame::PageMarked(Slot& slot) {
  if (loading_) return;
  slot.changed = true;
  UpdateApply();
}

void PageFrame::UpdateApply() {
  const bool enable = HasChanges();
  // The focus is moved while Apply is still enabled, so that a disabled button doesn't hold it.
  if (!enable && apply_.HasFocus()) ok_.SetFocus();
  apply_.SetEnabled(enable);
}

void PageFrame::ShowError(const PropertyPage& page, const Error& error) {
  // A page titled "Font" failing with number 9 and the text "Out of range" shows "Font: Out of
  // range (error 9)".
  errorText_ = page.Caption() + u": " + ToUtf16(error.what()) + u" (error " + ToUtf16(std::to_string(error.Number())) +
               u")";
  error_.SetCaption(errorText_);
  error_.SetVisible(true);
}

void PageFrame::ClearError() {
  errorText_.clear();
  error_.SetCaption(u"");
  error_.SetVisible(false);
}

void PageFrame::KeyDown(int16_t& keyCode, int16_t shift) {
  // Ctrl+Tab and Ctrl+Shift+Tab turn the pages, wherever the focus is.
  if (keyCode != VK_TAB || !(shift & CtrlMask) || PageCount() == 0) return;
  // Going back is done by adding count - 1, which keeps the sum from turning negative before the
  // modulo: with three pages, back from page 0 is (0 + 2) % 3 = 2.
  const int32_t step = (shift & ShiftMask) ? PageCount() - 1 : 1;
  SetActivePage((ActivePage() + step) % PageCount());
  // keyCode is a reference, so the caller gets back 0 in place of the Tab.
  keyCode = 0;
}

}  // namespace qm::platform
