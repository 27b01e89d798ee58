// User controls on a page: placed inside a frame of the page, running, and their events reaching the page.
#include <gtest/gtest.h>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/container/PageControlHost.h"
#include "platform/container/PageFrame.h"
#include "platform/controls/Frame.h"
#include "platform/core/Window.h"

namespace qm::platform {
namespace {

constexpr int32_t PickedEventId = 1;

// A control that raises one event when clicked, as a colour button does when a colour is picked.
class Picker : public UserControl {
 public:
  std::string ClassName() const override { return "Picker"; }
  IDispatch& Dispatch() override { return dispatch_; }
  // The event goes out through the control's site to the onEvent of the host that holds it.
  // FireEvent takes its arguments by non-const reference, so even an empty list needs a variable.
  void Click() override {
    std::vector<Variant> none;
    Site().FireEvent(PickedEventId, none);
  }
  bool userMode = false;
  // Reads the ambient mode through the site, so the control must already be sited when this is
  // called.
  void InitProperties() override { userMode = Site().AmbientUserMode(); }

 private:
  DispatchTable dispatch_;
};

class PickerPage : public PropertyPage {
 public:
  PickerPage() : PropertyPage(u"General", 5925, 3495) {
    fraColour.Move(3000, 1320, 2655, 1935);
    fraColour.SetVisible(true);
    picker = std::make_shared<Picker>();
    site = &controls.Add(picker, "ctlPicker", 1560, 820, 735, 255);
    // Site() here is the page's own site in the page frame, not the site of the picker, which
    // arrives as the unused first argument.
    controls.onEvent = [this](ControlSite&, int32_t eventId, std::vector<Variant>&) {
      if (eventId == PickedEventId) Site().MarkPageChanged();
    };
  }
  // Declared before the host because the host is built on this frame's window; members are
  // destroyed in reverse, so the host also goes before its parent.
  Frame fraColour{hWnd(), u"Colour"};
  PageControlHost controls{fraColour.hWnd()};
  std::shared_ptr<Picker> picker;
  // Refers to the site the host returned from Add; the page does not own it.
  ControlSite* site = nullptr;
};

TEST(PageControlHost, AControlInAFrameRunsAndItsEventMarksThePageChanged) {
  HeadlessBackend backend;
  PageFrame frame;
  auto* page = static_cast<PickerPage*>(&frame.AddPage(std::make_unique<PickerPage>()));
  // An empty dispatch table is enough of a selection, as this page reads no properties.
  frame.SetSelection({std::make_shared<DispatchTable>()});
  EXPECT_TRUE(page->picker->userMode);
  EXPECT_EQ(GetParent(page->site->hWnd()), page->fraColour.hWnd());
  EXPECT_EQ(page->controls.Find("ctlPicker"), page->site);
  EXPECT_EQ(page->controls.Sites().size(), 1u);
  backend.SetModalDriver([&](HWND) {
    RECT frameRect, pickerRect;
    GetWindowRect(page->fraColour.hWnd(), &frameRect);
    GetWindowRect(page->site->hWnd(), &pickerRect);
    // At 15 twips to the pixel, 1560 / 15 is exactly 104, while 820 / 15 is 54.67 and rounds to
    // 55.
    EXPECT_EQ(pickerRect.left - frameRect.left, 104);  // 1560 twips
    EXPECT_EQ(pickerRect.top - frameRect.top, 55);     // 820 twips, to the nearest pixel
    EXPECT_FALSE(frame.ApplyButton().Enabled());
    // Clicks the middle of the picker in screen coordinates, so the whole path is tried: click,
    // event, host handler, changed mark, Apply enabled.
    backend.Click({(pickerRect.left + pickerRect.right) / 2, (pickerRect.top + pickerRect.bottom) / 2});
    EXPECT_TRUE(frame.ApplyButton().Enabled());
  });
  frame.ShowModal();
}

}  // namespace
}  // namespace qm::platform
