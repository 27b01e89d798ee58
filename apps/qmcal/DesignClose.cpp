// The designer's Save, Discard, Cancel question: a small modal dialog centred on the designer's window.
#include "apps/qmcal/DesignClose.h"

#include <memory>

#include "platform/controls/Form.h"
#include "platform/controls/Label.h"
#include "platform/controls/PushButton.h"
#include "platform/core/Screen.h"
#include "platform/core/Window.h"

namespace qm::qmcal {

namespace {
// Twips: the question's width and height, the buttons' size and gaps.
constexpr float Width = 5400, Height = 1500, ButtonWidth = 1125, ButtonHeight = 360, Gap = 90, Edge = 150;
}  // namespace

// Returns once the modal dialog is gone. The answer starts as Cancel and only a button's handler
// changes it, so a dialog ended without a click still means Cancel.
CloseChoice AskToSaveChanges(platform::HWND owner, const std::string& fileName) {
  platform::Form form;
  const std::string title = "Unsaved changes - qmcal design";
  form.SetCaption(platform::ToUtf16(title));
  platform::SetWindowTextA(form.hWnd(), title);
  platform::RECT r{};
  platform::GetWindowRect(owner, &r);
  const platform::ScreenMetrics& screen = platform::GetScreen();
  // The window rectangle is in pixels and Move takes twips. With an owner from 100 to 900 pixels
  // at 15 twips per pixel, the centre is 500 pixels or 7500 twips, and left is 7500 - 2700 = 4800.
  const float left = (static_cast<float>(r.left + r.right) / 2) * screen.TwipsPerPixelX() - Width / 2;
  const float top = (static_cast<float>(r.top + r.bottom) / 2) * screen.TwipsPerPixelY() - Height / 2;
  form.Move(left, top, Width, Height);
  platform::Label question(form.hWnd(), platform::ToUtf16("Save the changes to " + fileName + " before closing?"));
  question.Move(Edge, Edge, Width - 2 * Edge, ButtonHeight);
  platform::PushButton save(form.hWnd(), u"Save"), discard(form.hWnd(), u"Discard"), cancel(form.hWnd(), u"Cancel");
  CloseChoice choice = CloseChoice::Cancel;
  // Sets the row flush right: x starts at 5400 - 150 - 3375 - 180 = 1695, and the third button
  // ends at 5250, one Edge short of Width.
  float x = Width - Edge - 3 * ButtonWidth - 2 * Gap;
  int32_t tab = 0;
  for (auto [button, meaning] : {std::pair{&save, CloseChoice::Save}, std::pair{&discard, CloseChoice::Discard},
                                 std::pair{&cancel, CloseChoice::Cancel}}) {
    button->Move(x, Height - Edge - ButtonHeight - 300, ButtonWidth, ButtonHeight);
    button->SetTabIndex(tab++);
    button->SetVisible(true);
    // Each handler keeps its own copy of the meaning, since the loop variable is gone by the time
    // of the click. The form and choice are captured by reference, which holds because both
    // outlive ShowModal.
    button->onClick = [&form, &choice, meaning = meaning] {
      choice = meaning;
      form.Unload();
    };
    x += ButtonWidth + Gap;
  }
  save.SetDefault(true);
  cancel.SetCancel(true);
  question.SetVisible(true);
  platform::ShowModal(form);
  return choice;
}

}  // namespace qm::qmcal
