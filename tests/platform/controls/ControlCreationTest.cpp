// A control whose parent window is gone is not made: it fails with a clear error, and its host stays as it was
// (a parent being destroyed: WindowLifecycleEdgesTest).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/container/FormHost.h"
#include "platform/controls/Form.h"
#include "platform/controls/Label.h"
#include "platform/controls/PictureBox.h"
#include "platform/core/Error.h"
#include "platform/core/Window.h"

namespace qm::platform {
namespace {

// The least a user control needs to be placed in a host: a class name and an empty dispatch table.
class Plain : public UserControl {
 public:
  std::string ClassName() const override { return "Plain"; }
  IDispatch& Dispatch() override { return dispatch_; }

 private:
  DispatchTable dispatch_;
};

// Passes only if make throws an Error with the expected number and a message containing "gone". A
// normal return is recorded as a failure, and an exception of another type goes on to GoogleTest,
// which fails the test.
void ExpectRefused(const std::function<void()>& make) {
  try {
    make();
    ADD_FAILURE() << "a control was made without a window";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), ErrorNumber::InvalidProcedureCall);
    EXPECT_NE(std::string(e.what()).find("gone"), std::string::npos) << e.what();
  }
}

TEST(ControlCreation, AControlInAParentThatIsGoneFailsClearly) {
  HeadlessBackend backend;
  auto form = std::make_unique<Form>();
  // Taken before the form is destroyed, as the form cannot be asked afterwards; the value then
  // names a window that no longer exists.
  const HWND gone = form->hWnd();
  form.reset();
  ExpectRefused([&] { PictureBox box(gone, 2); });
  ExpectRefused([&] { Label label(gone, u"Caption"); });
}

TEST(ControlCreation, AFormHostWhoseFormIsGoneRefusesAControlAndKeepsItsList) {
  HeadlessBackend backend;
  FormHost host;
  host.Add(std::make_shared<Plain>(), "First", 0, 0, 300, 300);
  // Destroys only the window; the host and its form object live on, so Add is called on a valid
  // host with no window to put the control in.
  DestroyWindow(host.GetForm().hWnd());
  ExpectRefused([&] { host.Add(std::make_shared<Plain>(), "Second", 0, 0, 300, 300); });
  // The refused control must leave no entry behind, while the first one stays listed.
  EXPECT_EQ(host.Controls().size(), 1u);
  EXPECT_EQ(host.Find("Second"), nullptr);
}

}  // namespace
}  // namespace qm::platform
