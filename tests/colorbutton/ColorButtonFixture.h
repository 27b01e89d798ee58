// Shared set-up of the colour button tests: a headless screen, a shown host form with one button, input helpers.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "colorbutton/ColorButton.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/container/CommandButton.h"
#include "platform/container/FormHost.h"
#include "platform/core/Window.h"
#include "platform/draw/DrawOp.h"
#include "tests/support/ScreenPoints.h"

namespace qm::colorbutton::test {

using platform::POINT;
using platform::RECT;

inline POINT operator+(POINT a, POINT b) { return POINT{a.x + b.x, a.y + b.y}; }

using ::qm::test::Centre;

// One event raised by a control of the host form.
struct RaisedEvent {
  std::string control;
  int32_t id;
};

class ColorButtonTest : public ::testing::Test {
 protected:
  // The form's top-left corner on the screen and the button's place on it, in pixels.
  void PlaceForm(int32_t left, int32_t top, int32_t width = 300, int32_t height = 200) {
    const float t = 15.0f;
    host.GetForm().Move(left * t, top * t, width * t, height * t);
    host.GetForm().Show();
  }
  // Adds the colour button (735 x 255 twips unless told) at a place on the form, in twips.
  ColorButton& AddButton(float left = 0, float top = 0, float width = 735, float height = 255,
                         const std::string& name = "ctlColor") {
    auto control = ColorButton::Create();
    button = control.get();
    site = &host.Add(control, name, left, top, width, height);
    return *button;
  }
  platform::CommandButton& AddCommandButton(const std::string& name, bool cancel, float left = 1500) {
    auto control = platform::CommandButton::Create();
    host.Add(control, name, left, 0, 1200, 375);
    control->SetCancel(cancel);
    return *control;
  }
  void SetUp() override {
    host.onEvent = [this](platform::ControlSite& s, int32_t id, std::vector<platform::Variant>&) {
      events.push_back({s.Name(), id});
      if (onEvent) onEvent(s.Name(), id);
    };
    host.onPropertyChanged = [this](platform::ControlSite&, const std::string& name) { notifications.push_back(name); };
  }

  RECT ButtonRect() const {
    RECT r;
    platform::GetWindowRect(site->hWnd(), &r);
    return r;
  }
  RECT PopupRect() const {
    RECT r;
    platform::GetWindowRect(button->picPopup().hWnd(), &r);
    return r;
  }
  // A point of the pop-up, given in its own pixels.
  POINT PopupPoint(int32_t x, int32_t y) const {
    RECT r = PopupRect();
    return POINT{r.left + x, r.top + y};
  }
  // The middle of a palette entry's cell on the screen.
  POINT EntryPoint(int16_t index) const { return PopupPoint(0, 0) + Centre(button->Palette(index).Frame); }

  void ClickButton() { backend.Click(Centre(ButtonRect())); }
  int ClickCount() const {
    int n = 0;
    for (const RaisedEvent& e : events) n += e.control == site->Name() && e.id == ClickEventId;
    return n;
  }
  uint32_t FacePixel(int32_t x, int32_t y) const { return site->Surface().PixelAt(x, y); }
  uint32_t PopupPixel(int32_t x, int32_t y) const { return button->picPopup().Surface().PixelAt(x, y); }

  platform::HeadlessBackend backend;  // first: it resets the window layer the host's form lives in
  platform::FormHost host;
  ColorButton* button = nullptr;
  platform::ControlSite* site = nullptr;
  std::vector<RaisedEvent> events;
  std::vector<std::string> notifications;
  std::function<void(const std::string& control, int32_t id)> onEvent;
};

}  // namespace qm::colorbutton::test
