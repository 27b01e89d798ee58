// The controls a host holds, in placement order, and the one way a host calls its handlers about one of them.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/container/ControlSite.h"

namespace qm::platform {

// The sites of one host (a form, a control holding controls, a property page). The list is never walked while
// a control runs: unloading takes the sites out first, so a handler that removes sites or ends the host meanwhile
// finds a list that is whole.
class SiteList {
 public:
  SiteList() = default;
  // Unloads what is still placed, last placed first.
  ~SiteList() { UnloadAll(); }
  SiteList(const SiteList&) = delete;
  SiteList& operator=(const SiteList&) = delete;

  // Error 380 when a control of that name is placed; `where` ends the message ("on the form").
  void CheckNameFree(const std::string& name, const std::string& where) const;
  ControlSite& Add(std::unique_ptr<ControlSite> site);
  ControlSite* Find(const std::string& name) const;
  bool Contains(const ControlSite& site) const;
  // Takes a site out of the list (nullptr when it is not in it); the caller unloads it.
  std::unique_ptr<ControlSite> Take(ControlSite& site);
  // Puts `placed` where `old` stands and gives back `old` (nullptr, and nothing changes, when it is not in the list).
  std::unique_ptr<ControlSite> Exchange(ControlSite& old, std::unique_ptr<ControlSite>& placed);
  // Unloads every site, last placed first; the list is empty before the first control's Terminate runs.
  void UnloadAll();
  // Unloads the sites placed so far and takes `sites` in their place.
  void Assign(std::vector<std::unique_ptr<ControlSite>> sites);

  const std::vector<std::unique_ptr<ControlSite>>& Items() const { return sites_; }
  std::vector<ControlSite*> Pointers() const;

 private:
  std::vector<std::unique_ptr<ControlSite>> sites_;
};

// Unloads sites last first (a list already taken out of its host).
void UnloadLastFirst(std::vector<std::unique_ptr<ControlSite>>& sites);

// Calls a host's handler about `site`. The handler is copied first: one that replaces itself or ends the host
// that holds it runs on in its own copy. The host touches nothing of its own after the call.
template <class... Params, class... Args>
void CallSiteHandler(const std::function<void(ControlSite&, Params...)>& handler, ControlSite& site, Args&&... args) {
  if (!handler) return;
  const auto call = handler;
  call(site, std::forward<Args>(args)...);
}

}  // namespace qm::platform
