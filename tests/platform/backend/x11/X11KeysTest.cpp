// Keys pressed on the X server (through its XTest extension) reach a shown form's key handlers with the run
// time's key codes and shift states, and what they type arrives as characters.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/x11/X11Backend.h"
#include "platform/controls/Form.h"
#include "platform/core/Messages.h"
#include "platform/core/Window.h"
// Last: it brings Xlib.
#include "tests/platform/backend/x11/OnPrivateServer.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace qm::platform {
namespace {

struct KeyDown {
  int16_t code;
  int16_t shift;
  bool operator==(const KeyDown& o) const { return code == o.code && shift == o.shift; }
};
std::ostream& operator<<(std::ostream& out, const KeyDown& k) { return out << k.code << " shift " << k.shift; }

bool IsModifierCode(int16_t code) { return code == VK_SHIFT || code == VK_CONTROL || code == VK_MENU; }

class X11KeysTest : public test::OnPrivateServer {
 protected:
  void SetUp() override {
    OnPrivateServer::SetUp();
    if (HasFatalFailure()) return;
    Start(DesktopOptions{96});
  }
  void TearDown() override {
    form_.reset();
    OnPrivateServer::TearDown();
  }

  // A backend of these options and a shown form on it that holds the keyboard.
  void Start(const DesktopOptions& options) {
    form_.reset();
    backend_.reset();
    backend_ = OpenX11Backend(options);
    form_ = std::make_unique<Form>();
    form_->Move(1500, 1500, 4500, 3000);
    form_->onKeyDown = [this](int16_t& code, int16_t shift) {
      if (!IsModifierCode(code)) downs_.push_back(KeyDown{code, shift});
    };
    form_->onKeyPress = [this](int16_t& ascii) { typed_.push_back(static_cast<char16_t>(ascii)); };
    form_->Show();
    backend_->RunPending();
    // A form takes the keyboard once the server maps it.
    ASSERT_TRUE(PumpUntil([&] { return HoldsKeyboard(XWindowOf(form_->hWnd())); }))
        << "the shown form never took the keyboard";
  }

  // Presses and releases `sym` while holding `held`, as a user would, and waits until the form had its key.
  void Press(const std::vector<KeySym>& held, KeySym sym) {
    Display* d = server_.get();
    for (KeySym h : held) XTestFakeKeyEvent(d, XKeysymToKeycode(d, h), True, 0);
    XTestFakeKeyEvent(d, XKeysymToKeycode(d, sym), True, 0);
    XTestFakeKeyEvent(d, XKeysymToKeycode(d, sym), False, 0);
    for (auto h = held.rbegin(); h != held.rend(); ++h) XTestFakeKeyEvent(d, XKeysymToKeycode(d, *h), False, 0);
    XSync(d, False);
  }

  // Waits until the form has had `downs` key downs and then every event sent it so far.
  void WaitForDowns(size_t downs) {
    EXPECT_TRUE(PumpUntil([&] { return downs_.size() >= downs; })) << "the key never reached the form";
    backend_->NativeWindow(form_->hWnd());  // a round trip: the rest of the keys' events are queued now
    backend_->RunPending();
  }

  std::unique_ptr<Form> form_;
  std::vector<KeyDown> downs_;
  std::u16string typed_;
};

TEST_F(X11KeysTest, KeysReachTheFormWithTheirCodesShiftStatesAndCharacters) {
  struct Case {
    const char* name;
    std::vector<KeySym> held;
    KeySym sym;
    KeyDown down;
    std::u16string typed;
  };
  const Case cases[] = {
      {"Left", {}, XK_Left, {VK_LEFT, 0}, u""},
      {"Up", {}, XK_Up, {VK_UP, 0}, u""},
      {"Right", {}, XK_Right, {VK_RIGHT, 0}, u""},
      {"Down", {}, XK_Down, {VK_DOWN, 0}, u""},
      {"Shift+Left", {XK_Shift_L}, XK_Left, {VK_LEFT, 1}, u""},
      {"Ctrl+Shift+Home", {XK_Control_L, XK_Shift_L}, XK_Home, {VK_HOME, 3}, u""},
      {"Alt+Down", {XK_Alt_L}, XK_Down, {VK_DOWN, 4}, u""},
      {"Page Up", {}, XK_Prior, {VK_PRIOR, 0}, u""},
      {"Page Down", {}, XK_Next, {VK_NEXT, 0}, u""},
      {"End", {}, XK_End, {VK_END, 0}, u""},
      {"Return", {}, XK_Return, {VK_RETURN, 0}, u"\r"},
      {"Escape", {}, XK_Escape, {VK_ESCAPE, 0}, u"\x1b"},
      {"BackSpace", {}, XK_BackSpace, {VK_BACK, 0}, u"\b"},
      // Tab moves the focus between controls and types nothing, as on SDL's backend.
      {"Tab", {}, XK_Tab, {VK_TAB, 0}, u""},
      {"Shift+Tab", {XK_Shift_L}, XK_Tab, {VK_TAB, 1}, u""},
      {"space", {}, XK_space, {VK_SPACE, 0}, u" "},
      {"F4", {}, XK_F4, {VK_F4, 0}, u""},
      {"a", {}, XK_a, {'A', 0}, u"a"},
      {"Shift+a", {XK_Shift_L}, XK_a, {'A', 1}, u"A"},
      {"Ctrl+b types nothing", {XK_Control_L}, XK_b, {'B', 2}, u""},
      {"7", {}, XK_7, {'7', 0}, u"7"},
      // Without Num Lock the keypad's keys are the keys they stand for.
      {"keypad 4 (Left)", {}, XK_KP_Left, {VK_LEFT, 0}, u""},
      {"keypad 8 (Up)", {}, XK_KP_Up, {VK_UP, 0}, u""},
      {"keypad 7 (Home)", {}, XK_KP_Home, {VK_HOME, 0}, u""},
      {"keypad 3 (Page Down)", {}, XK_KP_Next, {VK_NEXT, 0}, u""},
      {"keypad Enter", {}, XK_KP_Enter, {VK_RETURN, 0}, u"\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(XKeysymToKeycode(server_.get(), c.sym), 0) << "the server's keyboard has no such key";
    downs_.clear();
    typed_.clear();
    Press(c.held, c.sym);
    WaitForDowns(1);
    EXPECT_EQ(downs_, std::vector<KeyDown>{c.down});
    EXPECT_EQ(typed_, c.typed);
  }
}

// Characters the keyboard gives beyond ASCII, as a layout of another language does: a key given the symbol on
// the server while the program runs types it.
TEST_F(X11KeysTest, KeysOfOtherLayoutsTypeTheirCharacters) {
  Display* d = server_.get();
  int first = 0, last = 0, perCode = 0;
  XDisplayKeycodes(d, &first, &last);
  KeySym* map = XGetKeyboardMapping(d, static_cast<KeyCode>(first), last - first + 1, &perCode);
  // A key the server's keyboard has no symbol on, to give one.
  int spare = 0;
  for (int code = last; code >= first && !spare; --code) {
    bool empty = true;
    for (int i = 0; i < perCode; ++i) empty = empty && map[(code - first) * perCode + i] == NoSymbol;
    if (empty) spare = code;
  }
  XFree(map);
  ASSERT_NE(spare, 0) << "the server's keyboard has no spare key";

  struct Case {
    const char* name;
    KeySym sym;
    std::u16string typed;
  };
  const Case cases[] = {{"e acute (Latin-1)", XK_eacute, u"\u00e9"},
                        {"euro sign (beyond Latin-1)", XK_EuroSign, u"\u20ac"},
                        {"Cyrillic ya", XK_Cyrillic_ya, u"\u044f"}};
  // With the window system's input methods, and without them, as a program whose controls take no text starts.
  for (bool inputMethods : {true, false}) {
    SCOPED_TRACE(inputMethods ? "with input methods" : "without input methods");
    DesktopOptions options;
    options.dpi = 96;
    options.textInputMethods = inputMethods;
    Start(options);
    if (HasFatalFailure()) return;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      KeySym sym = c.sym;
      XChangeKeyboardMapping(d, spare, 1, &sym, 1);
      XSync(d, False);
      typed_.clear();
      XTestFakeKeyEvent(d, static_cast<unsigned>(spare), True, 0);
      XTestFakeKeyEvent(d, static_cast<unsigned>(spare), False, 0);
      XSync(d, False);
      EXPECT_TRUE(PumpUntil([&] { return !typed_.empty(); })) << "nothing was typed";
      EXPECT_EQ(typed_, c.typed);
    }
  }
  KeySym none = NoSymbol;
  XChangeKeyboardMapping(d, spare, 1, &none, 1);
  XSync(d, False);
}

}  // namespace
}  // namespace qm::platform
