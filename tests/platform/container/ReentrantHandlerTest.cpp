// Handlers that change their host while it calls them: replacing themselves, taking controls off, ending the host.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/container/ChildSiteHost.h"
#include "platform/container/FormHost.h"
#include "platform/container/PageControlHost.h"
#include "platform/controls/Form.h"
#include "platform/core/Window.h"
#include "tests/platform/container/Holder.h"

namespace qm::platform {
namespace {

using test::Holder;

using Handler = std::function<void(ControlSite& site, int32_t eventId, std::vector<Variant>& args)>;

// A control that raises event 1 when asked and, if told to, again from its Terminate; it logs its end.
class Raiser : public UserControl {
 public:
  static std::shared_ptr<Raiser> Create(std::string name, std::vector<std::string>* ends) {
    auto r = std::shared_ptr<Raiser>(new Raiser);
    r->name = std::move(name);
    r->ends = ends;
    return r;
  }
  std::string ClassName() const override { return "Raiser"; }
  IDispatch& Dispatch() override { return dispatch; }
  void Raise() {
    std::vector<Variant> none;
    Site().FireEvent(1, none);
    sitedAfter = HasSite();
  }
  void Terminate() override {
    ends->push_back(name);
    if (raiseOnTerminate) Raise();
  }
  std::string name;
  std::vector<std::string>* ends = nullptr;
  bool raiseOnTerminate = false;
  bool sitedAfter = false;
  DispatchTable dispatch;

 protected:
  Raiser() = default;
};

// One of the three hosts, seen through what the cases need: placing a control, setting the handler, ending it.
class Rig {
 public:
  virtual ~Rig() = default;
  virtual ControlSite& Add(std::shared_ptr<UserControl> control, const std::string& name) = 0;
  virtual Handler& OnEvent() = 0;
  virtual void End() = 0;
  virtual bool Ended() const = 0;
};

// The host of a form, or of a page with a window of its own (a form's window stands in for the page's).
template <class Host>
std::unique_ptr<Host> MakeHost(Form& page) {
  if constexpr (std::is_same_v<Host, PageControlHost>) return std::make_unique<Host>(page.hWnd());
  else return std::make_unique<Host>();
}

// A host the rig owns alone.
template <class Host>
class OwnedRig final : public Rig {
 public:
  ControlSite& Add(std::shared_ptr<UserControl> control, const std::string& name) override {
    return host->Add(std::move(control), name, 0, 0, 300, 300);
  }
  Handler& OnEvent() override { return host->onEvent; }
  void End() override { host.reset(); }
  bool Ended() const override { return !host; }
  Form page;
  std::unique_ptr<Host> host = MakeHost<Host>(page);
};

class ChildRig final : public Rig {
 public:
  ChildRig() { form.Add(holder, "Holder1", 0, 0, 3000, 3000); }
  ControlSite& Add(std::shared_ptr<UserControl> control, const std::string& name) override {
    return holder->parts->Add(std::move(control), name, 0, 0, 300, 300);
  }
  Handler& OnEvent() override { return holder->parts->onEvent; }
  void End() override { holder->parts.reset(); }
  bool Ended() const override { return !holder->parts; }
  FormHost form;
  std::shared_ptr<Holder> holder = Holder::Create();
};

struct HostCase {
  const char* name;
  std::function<std::unique_ptr<Rig>()> make;
};

class ReentrantHandler : public ::testing::TestWithParam<HostCase> {
 protected:
  HeadlessBackend backend;
  std::vector<std::string> ends;
};

TEST_P(ReentrantHandler, AHandlerThatReplacesItselfRunsOnInItsOwnCopy) {
  auto rig = GetParam().make();
  auto raiser = Raiser::Create("R1", &ends);
  rig->Add(raiser, "R1");
  std::vector<std::string> heard;
  const std::string tag = "first handler";
  rig->OnEvent() = [&rig, &heard, tag](ControlSite&, int32_t, std::vector<Variant>&) {
    rig->OnEvent() = [&heard](ControlSite&, int32_t, std::vector<Variant>&) { heard.push_back("second handler"); };
    heard.push_back(tag);  // the capture of the handler just replaced
  };
  raiser->Raise();
  raiser->Raise();
  EXPECT_EQ(heard, (std::vector<std::string>{"first handler", "second handler"}));
}

TEST_P(ReentrantHandler, AHandlerThatEndsTheHostLeavesTheControlWithoutASite) {
  auto rig = GetParam().make();
  auto raiser = Raiser::Create("R1", &ends);
  rig->Add(raiser, "R1");
  rig->Add(Raiser::Create("R2", &ends), "R2");
  const HWND window = raiser->hWnd();
  std::vector<std::string> heard;
  const std::string tag = "ended";
  rig->OnEvent() = [&rig, &heard, tag](ControlSite&, int32_t, std::vector<Variant>&) {
    rig->End();
    heard.push_back(tag);  // the handler's capture outlives the host that held it
  };
  raiser->Raise();
  EXPECT_TRUE(rig->Ended());
  EXPECT_EQ(heard, std::vector<std::string>{"ended"});
  EXPECT_EQ(ends, (std::vector<std::string>{"R2", "R1"}));
  EXPECT_FALSE(raiser->sitedAfter);
  EXPECT_FALSE(IsWindow(window));
}

TEST_P(ReentrantHandler, AControlRaisingFromItsTerminateWhileTheHostEndsReachesAWholeList) {
  auto rig = GetParam().make();
  auto first = Raiser::Create("R1", &ends);
  auto second = Raiser::Create("R2", &ends);
  rig->Add(first, "R1");
  rig->Add(second, "R2");
  second->raiseOnTerminate = true;
  int heard = 0;
  rig->OnEvent() = [&heard](ControlSite&, int32_t, std::vector<Variant>&) { ++heard; };
  rig->End();
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(ends, (std::vector<std::string>{"R2", "R1"}));
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, ReentrantHandler,
    ::testing::Values(HostCase{"Form", [] { return std::unique_ptr<Rig>(new OwnedRig<FormHost>); }},
                      HostCase{"Child", [] { return std::unique_ptr<Rig>(new ChildRig); }},
                      HostCase{"Page", [] { return std::unique_ptr<Rig>(new OwnedRig<PageControlHost>); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The form alone takes single controls off: a handler may take off the control raising the event, or, while
// the form ends, the very control that is being unloaded.
TEST(ReentrantFormHandler, AHandlerMayTakeOffTheControlThatRaisedTheEvent) {
  HeadlessBackend backend;
  std::vector<std::string> ends;
  FormHost form;
  auto raiser = Raiser::Create("R1", &ends);
  form.Add(raiser, "R1", 0, 0, 300, 300);
  form.onEvent = [&form](ControlSite& site, int32_t, std::vector<Variant>&) { form.Remove(site); };
  raiser->Raise();
  EXPECT_FALSE(raiser->sitedAfter);
  EXPECT_EQ(form.Find("R1"), nullptr);
  EXPECT_EQ(ends, std::vector<std::string>{"R1"});
}

TEST(ReentrantFormHandler, AHandlerTakingOffTheControlBeingUnloadedLeavesTheTeardownWhole) {
  HeadlessBackend backend;
  std::vector<std::string> ends;
  auto form = std::make_unique<FormHost>();
  auto first = Raiser::Create("R1", &ends);
  auto second = Raiser::Create("R2", &ends);
  form->Add(first, "R1", 0, 0, 300, 300);
  form->Add(second, "R2", 0, 0, 300, 300);
  second->raiseOnTerminate = true;
  FormHost* ending = form.get();  // the pointer itself is cleared before the form's destructor runs
  form->onEvent = [ending](ControlSite& site, int32_t, std::vector<Variant>&) {
    ending->Remove(site);
    if (ControlSite* other = ending->Find("R1")) ending->Remove(*other);
  };
  form.reset();
  EXPECT_EQ(ends, (std::vector<std::string>{"R2", "R1"}));
  EXPECT_FALSE(first->HasSite());
  EXPECT_FALSE(second->HasSite());
}

}  // namespace
}  // namespace qm::platform
