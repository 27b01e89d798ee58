// A host program's form of controls: placement, events and notifications to the host, ambients, the form file.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/container/ControlSite.h"
#include "platform/container/FormFile.h"
#include "platform/container/SiteHost.h"
#include "platform/container/SiteList.h"
#include "platform/controls/Form.h"

namespace qm::platform {

// The face of a form's ambient font until its host sets another, at 8.25 points.
constexpr const char* DefaultAmbientFace = "MS Sans Serif";

class FormHost : public SiteHost {
 public:
  FormHost();
  ~FormHost() override;

  Form& GetForm() { return *form_; }
  // Places a new control (Initialize, InitProperties, size); names must be unique on the form.
  ControlSite& Add(std::shared_ptr<UserControl> control, const std::string& name, float left, float top, float width,
                   float height);
  // Removes a control (Terminate, its window goes).
  void Remove(ControlSite& site);
  // Places a new control in the place and under the name of `old`, which goes only once the new one is placed:
  // a control that fails to start (a size it refuses) throws and leaves `old` as it was.
  ControlSite& Replace(ControlSite& old, std::shared_ptr<UserControl> control, float left, float top, float width,
                       float height);
  ControlSite* Find(const std::string& name) { return sites_.Find(name); }
  const std::vector<std::unique_ptr<ControlSite>>& Controls() const { return sites_.Items(); }

  // Writes the form file: a new file renamed over the old one, so no failure leaves half a form.
  void Save(const std::string& path);
  // Replaces the controls with those of a form file. A malformed, truncated or mistyped file throws
  // qm::Error (321) naming the file, the control and the key, and changes nothing; so does a control that finds
  // no memory (for its picture, say), as error 7 (out of memory).
  void Load(const std::string& path);
  // The same with a form file already read and parsed; its stored properties are moved into the controls.
  void Load(StoredForm form, const std::string& path);

  // The host's handlers: events with their by-reference arguments, and change notifications.
  std::function<void(ControlSite& site, int32_t eventId, std::vector<Variant>& args)> onEvent;
  std::function<void(ControlSite& site, const std::string& name)> onPropertyChanged;
  // How the host grants sizes (exact unless set).
  std::function<void(ControlSite& site, float& width, float& height)> adjustSize;

  void SetAmbientFont(FontPtr font) { ambientFont_ = std::move(font); }
  void SetUserMode(bool userMode) { userMode_ = userMode; }

  // SiteHost.
  HWND HostWindow() override { return form_->hWnd(); }
  void OnEvent(ControlSite& site, int32_t eventId, std::vector<Variant>& args) override;
  void OnPropertyChanged(ControlSite& site, const std::string& name) override;
  FontPtr AmbientFont() override { return ambientFont_; }
  bool AmbientUserMode() override { return userMode_; }
  void AdjustSize(ControlSite& site, float& width, float& height) override;
  std::vector<ControlSite*> Sites() override { return sites_.Pointers(); }

 private:
  std::unique_ptr<Form> form_;
  SiteList sites_;
  FontPtr ambientFont_;
  bool userMode_ = true;
};

}  // namespace qm::platform
