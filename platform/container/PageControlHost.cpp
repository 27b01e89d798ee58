// User controls on a property page: placing them, handing their events to the page, taking them down.
#include "platform/container/PageControlHost.h"

#include "platform/core/Error.h"

namespace qm::platform {

PageControlHost::PageControlHost(HWND window) : window_(window), ambientFont_(Font::Create()) {}

PageControlHost::~PageControlHost() {
  // Last placed first, while the window holding theirs still stands.
  while (!sites_.empty()) {
    sites_.back()->Unload();
    sites_.pop_back();
  }
}

ControlSite& PageControlHost::Add(std::shared_ptr<UserControl> control, const std::string& name, float left,
                                  float top, float width, float height) {
  if (Find(name)) throw Error(ErrorNumber::InvalidPropertyValue, "a control named \"" + name + "\" is already on the page");
  sites_.push_back(ControlSite::Create(*this, std::move(control), name, left, top, width, height));
  return *sites_.back();
}

ControlSite* PageControlHost::Find(const std::string& name) {
  for (auto& site : sites_)
    if (site->Name() == name) return site.get();
  return nullptr;
}

void PageControlHost::OnEvent(ControlSite& site, int32_t eventId, std::vector<Variant>& args) {
  if (onEvent) onEvent(site, eventId, args);
}

std::vector<ControlSite*> PageControlHost::Sites() {
  std::vector<ControlSite*> out;
  for (auto& site : sites_) out.push_back(site.get());
  return out;
}

}  // namespace qm::platform
