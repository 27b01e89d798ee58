// Controls placed inside one of our own controls: their sites in its window, their events to it, its ambients.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/container/ContainerSite.h"
#include "platform/container/ControlSite.h"
#include "platform/container/SiteHost.h"
#include "platform/container/SiteList.h"

namespace qm::platform {

// A control that holds controls of its own (the calendar holds a Subclass control) is their container: they sit
// in its window, in its coordinate mode, and see the ambient font and user mode of its own site. Declare the host
// after the child objects its controls' handlers use, so that it goes first and ends the controls while those
// still stand.
class ChildSiteHost final : public SiteHost {
 public:
  // `parent`: the holding control's own site; it must outlive the host.
  explicit ChildSiteHost(ContainerSite& parent);
  // Ends the controls, last placed first (Terminate, then their windows go).
  ~ChildSiteHost() override;
  ChildSiteHost(const ChildSiteHost&) = delete;
  ChildSiteHost& operator=(const ChildSiteHost&) = delete;

  // Places a new control (Initialize, InitProperties, size in twips); names are unique in the host (error 380).
  ControlSite& Add(std::shared_ptr<UserControl> control, const std::string& name, float left, float top, float width,
                   float height);
  ControlSite* Find(const std::string& name) { return sites_.Find(name); }

  // The holding control's handler of its controls' events, with their by-reference arguments.
  std::function<void(ControlSite& site, int32_t eventId, std::vector<Variant>& args)> onEvent;

  // SiteHost.
  HWND HostWindow() override { return parent_.hWnd(); }
  void OnEvent(ControlSite& site, int32_t eventId, std::vector<Variant>& args) override;
  void OnPropertyChanged(ControlSite&, const std::string&) override {}
  FontPtr AmbientFont() override { return parent_.AmbientFont(); }
  bool AmbientUserMode() override { return parent_.AmbientUserMode(); }
  std::vector<ControlSite*> Sites() override { return sites_.Pointers(); }

 private:
  ContainerSite& parent_;
  SiteList sites_;
};

}  // namespace qm::platform
