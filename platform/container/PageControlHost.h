// User controls on a property page: their sites in the page's window or in a frame on it, their events to the page.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/container/ControlSite.h"
#include "platform/container/SiteHost.h"
#include "platform/container/SiteList.h"

namespace qm::platform {

// A page's user controls run as they do in a finished program (user mode), since a page is not designed
// but used. Declare the host after the window it places controls in, so that it goes first.
class PageControlHost final : public SiteHost {
 public:
  // `window`: the page's own window or a frame on it; positions are in its coordinate mode (twips).
  explicit PageControlHost(HWND window);
  ~PageControlHost() override;
  PageControlHost(const PageControlHost&) = delete;
  PageControlHost& operator=(const PageControlHost&) = delete;

  // Places a new control (Initialize, InitProperties, size); names must be unique in the host (error 380).
  ControlSite& Add(std::shared_ptr<UserControl> control, const std::string& name, float left, float top, float width,
                   float height);
  ControlSite* Find(const std::string& name) { return sites_.Find(name); }

  // The page's handler of its controls' events, with their by-reference arguments.
  std::function<void(ControlSite& site, int32_t eventId, std::vector<Variant>& args)> onEvent;
  void SetAmbientFont(FontPtr font) { ambientFont_ = std::move(font); }

  // SiteHost.
  HWND HostWindow() override { return window_; }
  void OnEvent(ControlSite& site, int32_t eventId, std::vector<Variant>& args) override;
  void OnPropertyChanged(ControlSite&, const std::string&) override {}
  FontPtr AmbientFont() override { return ambientFont_; }
  bool AmbientUserMode() override { return true; }
  std::vector<ControlSite*> Sites() override { return sites_.Pointers(); }

 private:
  HWND window_;
  FontPtr ambientFont_;
  SiteList sites_;
};

}  // namespace qm::platform
