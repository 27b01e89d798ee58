// What a control needs of its container: stored properties, notifications, events, ambients, size, siblings.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/automation/Dispatch.h"
#include "platform/automation/Variant.h"
#include "platform/container/PropertyStore.h"
#include "platform/core/Types.h"
#include "platform/draw/DrawingSurface.h"
#include "platform/draw/Font.h"

namespace qm::platform {

class ContainerSite : public PropertyStore {
 public:
  // The container learns that a property changed (designers refresh their property lists).
  virtual void NotifyPropertyChanged(const std::string& name) = 0;
  // Raises an event; the arguments are by-reference variants, and what the host's handler writes lands in
  // the variables they point at. Returns after the handler. A handler's failure propagates as qm::Error.
  virtual void FireEvent(int32_t eventId, std::vector<Variant>& args) = 0;
  virtual FontPtr AmbientFont() = 0;
  virtual bool AmbientUserMode() = 0;
  // The container's tooltip text for the control ("" when empty).
  virtual std::u16string ExtenderToolTipText() = 0;

  // The control's own size in twips as the container grants it. Setting a size may be adjusted by the
  // container and is answered with a resize call to the control, which may re-enter.
  virtual float Width() = 0;
  virtual float Height() = 0;
  virtual void SetWidth(float twips) = 0;
  virtual void SetHeight(float twips) = 0;
  // The control's own coordinate mode (its children's positions and sizes are read in it).
  virtual ScaleMode GetScaleMode() = 0;
  virtual void SetScaleMode(ScaleMode mode) = 0;
  // The control's own window and its drawing surface (the client area).
  virtual HWND hWnd() = 0;
  virtual DrawingSurface& Surface() = 0;

  // The other controls of the form the control sits on, with their properties by name.
  virtual int32_t SiblingCount() = 0;
  virtual std::shared_ptr<IDispatch> Sibling(int32_t index) = 0;
};

}  // namespace qm::platform
