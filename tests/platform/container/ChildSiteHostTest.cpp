// Controls inside a control: placed in its window, seeing its site's ambients, events to it, ended first to last.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/container/ChildSiteHost.h"
#include "platform/container/FormHost.h"
#include "platform/core/Error.h"
#include "platform/core/Window.h"
#include "tests/platform/container/Holder.h"

namespace qm::platform {
namespace {

using test::Holder;

// A child control that raises one event with a 32-bit argument by reference and logs its end.
class Part : public UserControl {
 public:
  static std::shared_ptr<Part> Create(std::vector<std::string>* ends) {
    auto p = std::shared_ptr<Part>(new Part);
    p->ends = ends;
    return p;
  }
  std::string ClassName() const override { return "Part"; }
  IDispatch& Dispatch() override { return dispatch; }
  void Terminate() override { ends->push_back(name); }
  int32_t Raise(int32_t value) {
    std::vector<Variant> args{Variant::RefI4(value)};
    Site().FireEvent(7, args);
    return value;
  }
  std::vector<std::string>* ends = nullptr;
  std::string name;
  DispatchTable dispatch;

 protected:
  Part() = default;
};

TEST(ChildSiteHost, PartsSitInTheHoldersWindowWithItsAmbientsAndRaiseTheirEventsToIt) {
  HeadlessBackend backend;
  FormHost form;
  FontPtr ambient = Font::Create("DejaVu Serif", 12);
  form.SetAmbientFont(ambient);
  form.SetUserMode(false);
  auto holder = Holder::Create();
  ControlSite& holderSite = form.Add(holder, "Holder1", 0, 0, 3000, 3000);
  std::vector<std::string> ends;
  auto part = Part::Create(&ends);
  part->name = "Part1";
  ControlSite& partSite = holder->parts->Add(part, "Part1", 150, 300, 450, 600);

  EXPECT_EQ(GetParent(part->hWnd()), holder->hWnd());
  RECT outer, inner;
  GetWindowRect(holder->hWnd(), &outer);
  GetWindowRect(part->hWnd(), &inner);
  EXPECT_EQ(inner.left - outer.left, 10);
  EXPECT_EQ(inner.top - outer.top, 20);
  EXPECT_EQ(partSite.Width(), 450.0f);
  EXPECT_EQ(part->Site().AmbientFont(), ambient);
  EXPECT_FALSE(part->Site().AmbientUserMode());
  EXPECT_EQ(holder->parts->Sites(), std::vector<ControlSite*>{&partSite});
  EXPECT_EQ(part->Site().SiblingCount(), 0);
  EXPECT_EQ(holderSite.SiblingCount(), 0);  // the parts are not the holder's siblings on the form

  // The holder's handler sees the arguments by reference; what it writes reaches the part.
  std::vector<int32_t> seen;
  holder->parts->onEvent = [&](ControlSite& site, int32_t eventId, std::vector<Variant>& args) {
    EXPECT_EQ(&site, &partSite);
    seen.push_back(eventId);
    ASSERT_EQ(args.size(), 1u);
    EXPECT_TRUE(args[0].IsByRef());
    args[0].Assign(Variant(args[0].ToInt32() + 1));
  };
  EXPECT_EQ(part->Raise(41), 42);
  EXPECT_EQ(seen, std::vector<int32_t>{7});
  holder->parts->onEvent = nullptr;
  EXPECT_EQ(part->Raise(41), 41);

  try {
    holder->parts->Add(Part::Create(&ends), "Part1", 0, 0, 100, 100);
    ADD_FAILURE() << "a second Part1 was placed";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), 380);
  }

  auto second = Part::Create(&ends);
  second->name = "Part2";
  holder->parts->Add(second, "Part2", 0, 0, 100, 100);
  const HWND partWindow = part->hWnd();
  holder->parts.reset();
  EXPECT_EQ(ends, (std::vector<std::string>{"Part2", "Part1"}));
  EXPECT_FALSE(IsWindow(partWindow));
}

}  // namespace
}  // namespace qm::platform
