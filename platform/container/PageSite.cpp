// The property page's window and its access to the site's selection.
#include "platform/container/PageSite.h"

#include "platform/core/Error.h"
#include "platform/core/Window.h"
#include "platform/draw/Color.h"
#include "platform/draw/DeviceContext.h"

namespace qm::platform {

namespace {
constexpr const char* ClassName = "PropertyPage";
}

// The comma expression runs EnsureClass before the Control base is constructed, because the window
// class must exist before a window of it is created. The parent is null here; PageFrame::AddPage
// sets the real one.
PropertyPage::PropertyPage(std::u16string caption, float widthTwips, float heightTwips)
    : Control((EnsureClass(ClassName), HWND{0}), ClassName, 0),
      caption_(std::move(caption)),
      pageWidth_(widthTwips),
      pageHeight_(heightTwips) {
  Move(0, 0, widthTwips, heightTwips);
}

PropertyPage::~PropertyPage() = default;

// Throws until Attach has been called, so a page cannot use its site from its own constructor.
PageSite& PropertyPage::Site() const {
  if (!site_) throw Error(ErrorNumber::ObjectRequired, "Object required");
  return *site_;
}

std::shared_ptr<IDispatch> PropertyPage::SelectedControl(int32_t index) const {
  const Selection& selection = Site().SelectedControls();
  // An empty entry in the selection is reported like an index out of range, so callers never
  // receive a null pointer. With nothing selected, even the default index 0 throws.
  if (index < 0 || static_cast<size_t>(index) >= selection.size() || !selection[static_cast<size_t>(index)])
    throw Error(ErrorNumber::SubscriptOutOfRange, "Subscript out of range");
  return selection[static_cast<size_t>(index)];
}

LRESULT PropertyPage::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT) {
    // The device context arrives in wParam; without one, nothing is drawn and the message still
    // counts as handled.
    if (DeviceContext* dc = GetDC(static_cast<HDC>(wParam))) {
      RECT r;
      GetClientRect(hWnd(), &r);
      FillPixels(*dc, 0, 0, r.right, r.bottom, ResolveColor(SystemColor::ButtonFace));
    }
    return 0;
  }
  return Control::WndProc(msg, wParam, lParam);
}

}  // namespace qm::platform
