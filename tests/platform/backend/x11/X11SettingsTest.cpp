// The desktop's settings as the backend reads them from a settings manager: a private one, owned by the test's own
// connection, publishing Gtk/AlternativeButtonOrder.
#include <cstdint>
#include <optional>
#include <string>

#include "tests/platform/backend/x11/OnPrivateServer.h"

namespace qm::test {
namespace {

// A settings manager of the test's own: owns _XSETTINGS_S0 and publishes one integer setting on its window.
class SettingsOwner {
 public:
  explicit SettingsOwner(Display* display) : display_(display) {
    window_ = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display, XInternAtom(display, "_XSETTINGS_S0", False), window_, CurrentTime);
  }
  ~SettingsOwner() { Go(); }
  SettingsOwner(const SettingsOwner&) = delete;
  SettingsOwner& operator=(const SettingsOwner&) = delete;

  // Publishes the bytes of one integer setting, little-endian, as a manager writes them.
  void Publish(const std::string& name, int32_t value) {
    auto card = [](uint32_t v, size_t bytes) {
      std::string out(bytes, '\0');
      for (size_t i = 0; i < bytes; ++i) out[i] = static_cast<char>(v >> (8 * i));
      return out;
    };
    std::string data = std::string(4, '\0') + card(1, 4) + card(1, 4);
    data += std::string(2, '\0') + card(static_cast<uint32_t>(name.size()), 2) + name;
    data += std::string((4 - name.size() % 4) % 4, '\0') + card(1, 4) + card(static_cast<uint32_t>(value), 4);
    const Atom property = XInternAtom(display_, "_XSETTINGS_SETTINGS", False);
    XChangeProperty(display_, window_, property, property, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
    XSync(display_, False);
  }
  // The manager ends: its window goes, and the selection with it.
  void Go() {
    if (window_ == 0) return;
    XDestroyWindow(display_, window_);
    XSync(display_, False);
    window_ = 0;
  }

 private:
  Display* display_;
  Window window_ = 0;
};

using X11SettingsTest = OnPrivateServer;

// Each question reads the manager's property anew: a changed value and a manager gone are seen at once.
TEST_F(X11SettingsTest, TheManagersIntegerIsReadWhileItRuns) {
  EXPECT_EQ(backend_->DesktopSettingInteger("Gtk/AlternativeButtonOrder"), std::nullopt) << "no manager";
  SettingsOwner owner(server_.get());
  owner.Publish("Gtk/AlternativeButtonOrder", 1);
  EXPECT_EQ(backend_->DesktopSettingInteger("Gtk/AlternativeButtonOrder"), 1);
  EXPECT_EQ(backend_->DesktopSettingInteger("Gtk/CursorBlinkTime"), std::nullopt) << "a setting not published";
  owner.Publish("Gtk/AlternativeButtonOrder", 0);
  EXPECT_EQ(backend_->DesktopSettingInteger("Gtk/AlternativeButtonOrder"), 0);
  owner.Go();
  EXPECT_EQ(backend_->DesktopSettingInteger("Gtk/AlternativeButtonOrder"), std::nullopt) << "the manager went";
}

}  // namespace
}  // namespace qm::test
