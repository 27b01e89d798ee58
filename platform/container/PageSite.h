// Property pages and the site they talk to: the designer's selection, the changed mark, the three page events.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/automation/Dispatch.h"
#include "platform/controls/Control.h"

namespace qm::platform {

// The controls selected in a designer, by their dispatch interfaces, index 0 first.
using Selection = std::vector<std::shared_ptr<IDispatch>>;

class PageSite {
 public:
  virtual ~PageSite() = default;
  // The controls the page edits; pages read and write the first one (index 0) by property names.
  virtual const Selection& SelectedControls() = 0;
  // The page holds edits not yet applied: the site offers to apply them.
  virtual void MarkPageChanged() = 0;
};

// A property page: a window of its own (hidden until its frame shows it) in which the page builds its
// controls, positioned in twips, and the three events its site raises.
class PropertyPage : public Control {
 public:
  ~PropertyPage() override;

  // The title of the page's tab.
  const std::u16string& Caption() const { return caption_; }
  // The size the page needs, in twips.
  float PageWidth() const { return pageWidth_; }
  float PageHeight() const { return pageHeight_; }

  // The site raising the events; set by the frame before the first event (nullptr detaches).
  void Attach(PageSite* site) { site_ = site; }
  bool HasSite() const { return site_ != nullptr; }
  PageSite& Site() const;
  // The selected control at 0..count-1 (0 is the one pages edit); error 9 when there is none there.
  std::shared_ptr<IDispatch> SelectedControl(int32_t index = 0) const;

  // Raised by the site: once before any other event; whenever the selection is set or changes (load the
  // controls from the first selected control); and to write the page's edits into the selection.
  // A qm::Error thrown here ends the event and reaches the site.
  virtual void PageInitialize() {}
  virtual void PageSelectionChanged() {}
  virtual void PageApplyChanges() {}

 protected:
  // Creates the page's window at the given size in twips, hidden and not yet in any frame.
  PropertyPage(std::u16string caption, float widthTwips, float heightTwips);
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  std::u16string caption_;
  float pageWidth_, pageHeight_;
  PageSite* site_ = nullptr;
};

}  // namespace qm::platform
