// User controls on a property page: placing them, handing their events to the page, taking them down.
#include "platform/container/PageControlHost.h"

namespace qm::platform {

PageControlHost::PageControlHost(HWND window) : window_(window), ambientFont_(Font::Create()) {}

// Last placed first, while the window holding theirs still stands.
PageControlHost::~PageControlHost() { sites_.UnloadAll(); }

ControlSite& PageControlHost::Add(std::shared_ptr<UserControl> control, const std::string& name, float left, float top,
                                  float width, float height) {
  sites_.CheckNameFree(name, "already on the page");
  return sites_.Add(ControlSite::Create(*this, std::move(control), name, left, top, width, height));
}

void PageControlHost::OnEvent(ControlSite& site, int32_t eventId, std::vector<Variant>& args) {
  CallSiteHandler(onEvent, site, eventId, args);
}

}  // namespace qm::platform
