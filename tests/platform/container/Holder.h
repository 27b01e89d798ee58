// A control holding controls of its own: it is their container (for the tests of child-control hosts).
#pragma once
#include <memory>
#include <string>

#include "platform/container/ChildSiteHost.h"
#include "platform/container/UserControl.h"

namespace qm::platform::test {

class Holder : public UserControl {
 public:
  static std::shared_ptr<Holder> Create() { return std::shared_ptr<Holder>(new Holder); }
  std::string ClassName() const override { return "Holder"; }
  IDispatch& Dispatch() override { return dispatch; }
  void Initialize() override { parts = std::make_unique<ChildSiteHost>(Site()); }
  std::unique_ptr<ChildSiteHost> parts;
  DispatchTable dispatch;

 protected:
  Holder() = default;
};

}  // namespace qm::platform::test
