// The property-page frame: a modal form with a tab per page, OK, Cancel and Apply, driving the pages.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/container/PageSite.h"
#include "platform/controls/Form.h"
#include "platform/controls/Label.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/TabStrip.h"
#include "platform/core/Error.h"

namespace qm::platform {

class PageFrame : public Form {
 public:
  explicit PageFrame(const std::u16string& caption = u"Properties");
  ~PageFrame() override;

  // Adds a page as the next tab (the frame owns it) and sizes the frame to its largest page.
  PropertyPage& AddPage(std::unique_ptr<PropertyPage> page);
  int32_t PageCount() const { return static_cast<int32_t>(slots_.size()); }
  PropertyPage& Page(int32_t index) const;

  // The controls the pages edit. Setting it while the frame is shown reloads every page and drops
  // edits not applied.
  void SetSelection(Selection controls);

  // The page on show, 0..PageCount()-1 (its tab is selected).
  int32_t ActivePage() const { return tabs_.SelectedIndex(); }
  void SetActivePage(int32_t index) { tabs_.SetSelectedIndex(index); }

  // Writes the edits of every page marked changed, in page order. A page whose event fails keeps its
  // mark and shows its error, and the pages after it are not applied: false then.
  bool Apply();
  // Whether a page holds edits not applied (the Apply button is enabled then).
  bool HasChanges() const;
  // The error of the last failing page event, "" after a load or an apply that went through.
  const std::u16string& ErrorText() const { return errorText_; }

  // Shows the frame modally: loads the pages (PageInitialize the first time, then PageSelectionChanged)
  // and returns after OK (apply, then close), Cancel or closing the window (close without applying).
  void ShowModal();

  TabStrip& Tabs() { return tabs_; }
  PushButton& OkButton() { return ok_; }
  PushButton& CancelButton() { return cancel_; }
  PushButton& ApplyButton() { return apply_; }

 private:
  class Slot;

  void Layout();
  void LoadPages();
  void ShowActivePage();
  void OkClicked();
  void PageMarked(Slot& slot);
  void UpdateApply();
  void ShowError(const PropertyPage& page, const Error& error);
  void ClearError();
  void KeyDown(int16_t& keyCode, int16_t shift);

  TabStrip tabs_{hWnd()};
  PushButton ok_{hWnd(), u"OK"};
  PushButton cancel_{hWnd(), u"Cancel"};
  PushButton apply_{hWnd(), u"Apply"};
  Label error_{hWnd()};
  std::vector<std::unique_ptr<Slot>> slots_;
  Selection selection_;
  std::u16string errorText_;
  bool loading_ = false;
};

}  // namespace qm::platform
