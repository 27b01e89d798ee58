// The host's form: placing and removing controls, events to the host, and the form file.
#include "platform/container/FormHost.h"

#include <algorithm>
#include <unordered_set>

#include "platform/container/ControlRegistry.h"
#include "platform/container/FormFile.h"
#include "platform/core/Error.h"

namespace qm::platform {

FormHost::FormHost() : form_(std::make_unique<Form>()), ambientFont_(Font::Create("MS Sans Serif", 8.25)) {
  form_->SetBackColor(SystemColor::ButtonFace);
}

FormHost::~FormHost() {
  // Controls go before the form that holds their windows, last placed first.
  while (!sites_.empty()) {
    sites_.back()->Unload();
    sites_.pop_back();
  }
}

ControlSite& FormHost::Add(std::shared_ptr<UserControl> control, const std::string& name, float left, float top,
                           float width, float height) {
  if (Find(name)) throw Error(ErrorNumber::InvalidPropertyValue, "a control named \"" + name + "\" is already on the form");
  sites_.push_back(ControlSite::Create(*this, std::move(control), name, left, top, width, height));
  return *sites_.back();
}

void FormHost::Remove(ControlSite& site) {
  auto it = std::find_if(sites_.begin(), sites_.end(), [&](const auto& s) { return s.get() == &site; });
  if (it == sites_.end()) return;
  std::unique_ptr<ControlSite> owned = std::move(*it);
  sites_.erase(it);
  owned->Unload();
}

ControlSite& FormHost::Replace(ControlSite& old, std::shared_ptr<UserControl> control, float left, float top,
                               float width, float height) {
  auto it = std::find_if(sites_.begin(), sites_.end(), [&](const auto& s) { return s.get() == &old; });
  if (it == sites_.end()) throw Error(ErrorNumber::InvalidProcedureCall, "the control to replace is not on the form");
  std::unique_ptr<ControlSite> placed =
      ControlSite::Create(*this, std::move(control), old.Name(), left, top, width, height);
  std::unique_ptr<ControlSite> replaced = std::move(*it);
  *it = std::move(placed);
  replaced->Unload();
  return **it;
}

ControlSite* FormHost::Find(const std::string& name) {
  for (auto& s : sites_)
    if (s->Name() == name) return s.get();
  return nullptr;
}

void FormHost::Save(const std::string& path) {
  StoredForm form;
  for (auto& site : sites_) {
    site->SaveProperties();
    StoredControl c;
    c.className = site->Control().ClassName();
    c.name = site->Name();
    c.left = site->Left();
    c.top = site->Top();
    c.width = site->Width();
    c.height = site->Height();
    c.toolTip = site->ExtenderToolTipText();
    c.properties = site->Stored();
    form.controls.push_back(std::move(c));
  }
  WriteFormFile(path, form);
}

void FormHost::Load(const std::string& path) { Load(ParseFormFile(ReadTextFile(path, FormFileMaxBytes), path), path); }

void FormHost::Load(StoredForm form, const std::string& path) {
  // The new controls are built beside the old ones and take their place only when all of them loaded.
  std::vector<std::unique_ptr<ControlSite>> loaded;
  auto discard = [&loaded] {
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) (*it)->Unload();
    loaded.clear();
  };
  std::unordered_set<std::string> names;
  for (StoredControl& c : form.controls) {
    std::string where = path + ": control \"" + c.name + "\"";
    if (!names.insert(c.name).second) {
      discard();
      throw Error(ErrorNumber::BadFileFormat, where + ": the name is used twice");
    }
    std::shared_ptr<UserControl> control = CreateControl(c.className);
    if (!control) {
      discard();
      throw Error(ErrorNumber::BadFileFormat, where + ": unknown class \"" + c.className + "\"");
    }
    try {
      loaded.push_back(std::make_unique<ControlSite>(*this, control, c.name));
      loaded.back()->StartLoaded(c.left, c.top, c.width, c.height, std::move(c.properties), std::move(c.toolTip));
    } catch (const StoredPropertyError& e) {
      discard();
      const std::string& key = e.Key();
      throw Error(ErrorNumber::BadFileFormat, where + (key.empty() ? "" : ": key \"" + key + "\"") + ": " + e.what());
    } catch (const Error& e) {
      // The size or another step after the stored properties.
      discard();
      throw Error(ErrorNumber::BadFileFormat, where + ": " + e.what());
    }
  }
  while (!sites_.empty()) {
    sites_.back()->Unload();
    sites_.pop_back();
  }
  sites_ = std::move(loaded);
}

void FormHost::OnEvent(ControlSite& site, int32_t eventId, std::vector<Variant>& args) {
  if (onEvent) onEvent(site, eventId, args);
}

void FormHost::OnPropertyChanged(ControlSite& site, const std::string& name) {
  if (onPropertyChanged) onPropertyChanged(site, name);
}

void FormHost::AdjustSize(ControlSite& site, float& width, float& height) {
  if (adjustSize) adjustSize(site, width, height);
}

std::vector<ControlSite*> FormHost::Sites() {
  std::vector<ControlSite*> out;
  for (auto& s : sites_) out.push_back(s.get());
  return out;
}

}  // namespace qm::platform
