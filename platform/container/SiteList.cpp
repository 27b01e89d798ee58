// The sites of one host: placing, finding, exchanging and unloading them without walking a list a control changes.
#include "platform/container/SiteList.h"

#include <algorithm>

#include "platform/core/Error.h"

namespace qm::platform {

// Keeps a host's sites as owning pointers in placement order and finds them by name or by address.
// Take and Exchange hand ownership back to the caller without unloading, while UnloadAll and
// Assign unload the sites themselves. UnloadAll swaps the list into a local one first, so code run
// by a site's Unload sees an empty sites_ and can't disturb the loop.
void SiteList::CheckNameFree(const std::string& name, const std::string& where) const {
  if (Find(name)) throw Error(ErrorNumber::InvalidPropertyValue, "a control named \"" + name + "\" is " + where);
}

ControlSite& SiteList::Add(std::unique_ptr<ControlSite> site) {
  sites_.push_back(std::move(site));
  return *sites_.back();
}

ControlSite* SiteList::Find(const std::string& name) const {
  for (const auto& site : sites_)
    if (site->Name() == name) return site.get();
  return nullptr;
}

bool SiteList::Contains(const ControlSite& site) const {
  return std::any_of(sites_.begin(), sites_.end(), [&](const auto& s) { return s.get() == &site; });
}

std::unique_ptr<ControlSite> SiteList::Take(ControlSite& site) {
  auto it = std::find_if(sites_.begin(), sites_.end(), [&](const auto& s) { return s.get() == &site; });
  if (it == sites_.end()) return nullptr;
  // Moved out first, so that erase destroys an empty pointer and not the site.
  std::unique_ptr<ControlSite> owned = std::move(*it);
  sites_.erase(it);
  return owned;
}

// `placed` is a reference so that it is emptied only on success; when `old` is not found the
// caller still owns it.
std::unique_ptr<ControlSite> SiteList::Exchange(ControlSite& old, std::unique_ptr<ControlSite>& placed) {
  auto it = std::find_if(sites_.begin(), sites_.end(), [&](const auto& s) { return s.get() == &old; });
  if (it == sites_.end()) return nullptr;
  std::unique_ptr<ControlSite> replaced = std::move(*it);
  *it = std::move(placed);
  return replaced;
}

void UnloadLastFirst(std::vector<std::unique_ptr<ControlSite>>& sites) {
  while (!sites.empty()) {
    sites.back()->Unload();
    sites.pop_back();
  }
}

void SiteList::UnloadAll() {
  std::vector<std::unique_ptr<ControlSite>> taken;
  taken.swap(sites_);
  UnloadLastFirst(taken);
}

void SiteList::Assign(std::vector<std::unique_ptr<ControlSite>> sites) {
  UnloadAll();
  sites_ = std::move(sites);
}

// A snapshot without ownership: later changes to the list don't show in it.
std::vector<ControlSite*> SiteList::Pointers() const {
  std::vector<ControlSite*> out;
  out.reserve(sites_.size());
  for (const auto& site : sites_) out.push_back(site.get());
  return out;
}

}  // namespace qm::platform
