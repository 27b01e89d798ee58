// The container of a control's own controls: placing them in its window, handing their events to it.
#include "platform/container/ChildSiteHost.h"

namespace qm::platform {

ChildSiteHost::ChildSiteHost(ContainerSite& parent) : parent_(parent) {}

ChildSiteHost::~ChildSiteHost() { sites_.UnloadAll(); }

ControlSite& ChildSiteHost::Add(std::shared_ptr<UserControl> control, const std::string& name, float left, float top,
                                float width, float height) {
  sites_.CheckNameFree(name, "already placed");
  return sites_.Add(ControlSite::Create(*this, std::move(control), name, left, top, width, height));
}

void ChildSiteHost::OnEvent(ControlSite& site, int32_t eventId, std::vector<Variant>& args) {
  CallSiteHandler(onEvent, site, eventId, args);
}

}  // namespace qm::platform
