// One placed control: its window, stored properties, extender values, geometry, and the services it calls.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/container/ContainerSite.h"
#include "platform/container/SiteHost.h"
#include "platform/container/StoredProperties.h"
#include "platform/container/UserControl.h"
#include "platform/controls/PictureBox.h"
#include "platform/core/Error.h"

namespace qm::platform {

// The container services a fault seam can fail.
enum class SiteService { ReadStoredProperty, WriteStoredProperty, NotifyPropertyChanged };

// A loading control that could not take its stored properties: the error, and the key it had read last (empty
// when it had read none).
class StoredPropertyError : public Error {
 public:
  StoredPropertyError(const Error& cause, std::string key) : Error(cause), key_(std::move(key)) {}
  const std::string& Key() const { return key_; }

 private:
  std::string key_;
};

class ControlSite final : public ContainerSite {
 public:
  // Fault seam for tests: when set, called with the service and its key (or property name) before every
  // ReadStoredProperty, WriteStoredProperty and NotifyPropertyChanged of any site; what it throws fails that call.
  static inline std::function<void(SiteService service, const std::string& key)> faultHook;

  // Places the control in the host's window and attaches it; the life cycle calls are the host's to make
  // (see Create for the usual sequence).
  ControlSite(SiteHost& host, std::shared_ptr<UserControl> control, const std::string& name);
  ~ControlSite() override;

  // Places a new control: Initialize, InitProperties, then the size in twips (which calls Resize).
  static std::unique_ptr<ControlSite> Create(SiteHost& host, std::shared_ptr<UserControl> control,
                                             const std::string& name, float left, float top, float width, float height);

  // The two life cycles of a constructed site: a new control, or one loaded from stored properties.
  void StartNew(float left, float top, float width, float height);
  void StartLoaded(float left, float top, float width, float height, StoredProperties stored, std::u16string toolTip);

  UserControl& Control() const { return *control_; }
  const std::shared_ptr<UserControl>& ControlPtr() const { return control_; }
  const std::string& Name() const { return name_; }
  PictureBox& Window() { return *window_; }
  float Left() const { return left_; }
  float Top() const { return top_; }
  void SetPosition(float left, float top);
  void SetVisible(bool visible) { window_->SetVisible(visible); }

  // Extender tooltip (the host's property of the control).
  void SetExtenderToolTipText(const std::u16string& text) { toolTip_ = text; }
  // The stored properties as the last WriteProperties (or the load) left them.
  const StoredProperties& Stored() const { return stored_; }
  // Runs WriteProperties into a fresh store and keeps it.
  void SaveProperties();
  // Tears the control down: Terminate, then its window goes, then the control is detached (no site).
  void Unload();

  // ContainerSite.
  Variant ReadStoredProperty(const std::string& key, const Variant& defaultValue) override;
  void WriteStoredProperty(const std::string& key, const Variant& value, const Variant& defaultValue) override;
  void NotifyPropertyChanged(const std::string& name) override;
  void FireEvent(int32_t eventId, std::vector<Variant>& args) override;
  FontPtr AmbientFont() override { return host_.AmbientFont(); }
  bool AmbientUserMode() override { return host_.AmbientUserMode(); }
  std::u16string ExtenderToolTipText() override { return toolTip_; }
  float Width() override { return width_; }
  float Height() override { return height_; }
  void SetWidth(float twips) override;
  void SetHeight(float twips) override;
  ScaleMode GetScaleMode() override;
  void SetScaleMode(ScaleMode mode) override;
  HWND hWnd() override { return window_->hWnd(); }
  DrawingSurface& Surface() override { return window_->Surface(); }
  int32_t SiblingCount() override;
  std::shared_ptr<IDispatch> Sibling(int32_t index) override;

 private:
  // Grants the size and answers it with Resize; a size that stays as it was is answered only when `always`.
  void ApplySize(float width, float height, bool always);
  // ReadProperties of the control; StoredPropertyError when it fails.
  void ReadStored();
  void WireInput();

  SiteHost& host_;
  std::shared_ptr<UserControl> control_;
  std::unique_ptr<PictureBox> window_;
  std::string name_;
  float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  std::u16string toolTip_;
  StoredProperties stored_;
  int resizeDepth_ = 0;
  bool unloaded_ = false;
};

}  // namespace qm::platform
