// Watching a combo box's drop-down list for the button release, as an owner of a hidden combo box does.
#include <gtest/gtest.h>

#include "HookBench.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/PictureBox.h"
#include "platform/core/Window.h"
#include "subclass/WinProc.h"

namespace qm::subclass::test {
namespace {

using namespace qm::platform;

TEST(ComboListHook, ReleaseAnywhereReachesTheHookAndTheListTakesNoActionOfItsOwn) {
  HeadlessBackend backend;
  HookBench bench;
  bench.host.GetForm().Move(1500, 1500, 6000, 4500);
  bench.host.GetForm().Show();
  auto watcher = bench.Add("Subclass1");
  PictureBox picture(bench.host.GetForm().hWnd(), 2);
  picture.Move(0, 0, 4500, 3000);
  picture.SetVisible(true);
  ComboBox combo(picture.hWnd());
  combo.Move(600, 150, 1800, 315);
  for (const char16_t* month : {u"October", u"November", u"December", u"January", u"February", u"March", u"April"})
    combo.AddItem(month);

  HWND list = 0;
  int pictureClicks = 0;
  picture.onClick = [&] { ++pictureClicks; };
  // The press opens the list and hooks it, then returns; the list holds the mouse from then on.
  picture.onMouseDown = [&](int16_t, int16_t, float, float) {
    SendMessageA(combo.hWnd(), CB_SHOWDROPDOWN, -1, 0);
    list = combo.ListWindow();
    SetWindowPos(list, HWND_TOPMOST, 150, 160, 120, 0, 0);
    watcher->Sethwnd(list);
    watcher->SetMessages(514, true);
  };
  int32_t chosen = -2;
  bench.handler = [&](const std::string&, int32_t& msg, int32_t&, int32_t&, int32_t&) {
    if (msg != 514) return;
    watcher->Sethwnd(0);
    watcher->SetMessages(514, false);
    chosen = combo.ListIndex();
    SendMessageA(combo.hWnd(), CB_SHOWDROPDOWN, 0, 0);
  };

  RECT pic;
  GetWindowRect(picture.hWnd(), &pic);
  const int32_t row = combo.ItemHeight();
  const POINT onEntry5{200, 160 + 1 + 5 * row + 2}, farAway{900, 700};
  struct Release {
    POINT at;
    int32_t chosen;  // what the handler reads: the entry under the pointer
  };
  for (Release release : {Release{onEntry5, 5}, Release{farAway, -1}}) {
    SCOPED_TRACE(release.chosen);
    bench.events.clear();
    backend.Advance(1000);  // so that the second press is no double click
    backend.Press(POINT{pic.left + 50, pic.top + 20});
    ASSERT_EQ(GetCapture(), list);
    EXPECT_EQ(WinProc::HookCount(), 1);
    backend.MoveTo(POINT{200, 160 + 1 + 4 * row + row / 2});
    EXPECT_EQ(combo.ListIndex(), 4);
    backend.MoveTo(release.at);
    backend.Release(release.at);

    EXPECT_EQ(chosen, release.chosen);
    EXPECT_EQ(bench.events.size(), 1u);
    EXPECT_FALSE(combo.DroppedDown());
    EXPECT_EQ(combo.ListIndex(), release.chosen);  // the list chose nothing itself; closing by message keeps it
    EXPECT_EQ(WinProc::HookCount(), 0);
    EXPECT_EQ(watcher->hwnd(), 0u);
    EXPECT_NE(reinterpret_cast<WNDPROC>(GetWindowLongA(list, GWL_WNDPROC)), &WinProc::SubclassWndProc);
    EXPECT_EQ(GetCapture(), 0u);
  }
  EXPECT_EQ(pictureClicks, 0);
}

}  // namespace
}  // namespace qm::subclass::test
