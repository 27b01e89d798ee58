// The container of a control's own controls: placing them in its window, handing their events to it.
#include "platform/container/ChildSiteHost.h"

#include "platform/core/Error.h"

namespace qm::platform {

ChildSiteHost::ChildSiteHost(ContainerSite& parent) : parent_(parent) {}

ChildSiteHost::~ChildSiteHost() {
  while (!sites_.empty()) {
    sites_.back()->Unload();
    sites_.pop_back();
  }
}

ControlSite& ChildSiteHost::Add(std::shared_ptr<UserControl> control, const std::string& name, float left, float top,
                                float width, float height) {
  if (Find(name)) throw Error(ErrorNumber::InvalidPropertyValue, "a control named \"" + name + "\" is already placed");
  sites_.push_back(ControlSite::Create(*this, std::move(control), name, left, top, width, height));
  return *sites_.back();
}

ControlSite* ChildSiteHost::Find(const std::string& name) {
  for (auto& site : sites_)
    if (site->Name() == name) return site.get();
  return nullptr;
}

void ChildSiteHost::OnEvent(ControlSite& site, int32_t eventId, std::vector<Variant>& args) {
  // A copy: the handler may replace the host's handler while it runs.
  if (auto handler = onEvent) handler(site, eventId, args);
}

std::vector<ControlSite*> ChildSiteHost::Sites() {
  std::vector<ControlSite*> out;
  out.reserve(sites_.size());
  for (auto& site : sites_) out.push_back(site.get());
  return out;
}

}  // namespace qm::platform
