// What a control site asks of whatever holds it: a form of the host program, or a control holding child controls.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/automation/Variant.h"
#include "platform/core/Types.h"
#include "platform/draw/Font.h"

namespace qm::platform {

class ControlSite;

class SiteHost {
 public:
  virtual ~SiteHost() = default;
  // The window the controls sit in.
  virtual HWND HostWindow() = 0;
  virtual void OnEvent(ControlSite& site, int32_t eventId, std::vector<Variant>& args) = 0;
  virtual void OnPropertyChanged(ControlSite& site, const std::string& name) = 0;
  virtual FontPtr AmbientFont() = 0;
  virtual bool AmbientUserMode() = 0;
  // The size the host grants for a requested one, in twips (it may adjust either).
  virtual void AdjustSize(ControlSite& site, float& width, float& height) { (void)site, (void)width, (void)height; }
  // The controls of the host, in placement order.
  virtual std::vector<ControlSite*> Sites() = 0;
};

}  // namespace qm::platform
