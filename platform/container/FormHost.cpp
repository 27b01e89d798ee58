// The host's form: placing and removing controls, events to the host, and the form file.
#include "platform/container/FormHost.h"

#include <unordered_set>

#include "platform/container/ControlRegistry.h"
#include "platform/container/FormFile.h"
#include "platform/core/Error.h"

namespace qm::platform {

namespace {
// What a control's failure to load makes of the load: no memory (for its picture, say) stays out of memory, every
// other failure is the file's.
int32_t LoadErrorNumber(const Error& e) {
  return e.Number() == ErrorNumber::OutOfMemory ? ErrorNumber::OutOfMemory : ErrorNumber::BadFileFormat;
}
}  // namespace

FormHost::FormHost() : form_(std::make_unique<Form>()), ambientFont_(Font::Create(DefaultAmbientFace, 8.25)) {
  form_->SetBackColor(SystemColor::ButtonFace);
}

// Controls go before the form that holds their windows, last placed first.
FormHost::~FormHost() { sites_.UnloadAll(); }

ControlSite& FormHost::Add(std::shared_ptr<UserControl> control, const std::string& name, float left, float top,
                           float width, float height) {
  sites_.CheckNameFree(name, "already on the form");
  return sites_.Add(ControlSite::Create(*this, std::move(control), name, left, top, width, height));
}

void FormHost::Remove(ControlSite& site) {
  if (std::unique_ptr<ControlSite> owned = sites_.Take(site)) owned->Unload();
}

ControlSite& FormHost::Replace(ControlSite& old, std::shared_ptr<UserControl> control, float left, float top,
                               float width, float height) {
  if (!sites_.Contains(old))
    throw Error(ErrorNumber::InvalidProcedureCall, "the control to replace is not on the form");
  std::unique_ptr<ControlSite> placed = ControlSite::Create(*this, std::move(control), old.Name(), left, top, width,
                                                            height);
  ControlSite& result = *placed;
  std::unique_ptr<ControlSite> replaced = sites_.Exchange(old, placed);
  // The new control's start may have run handlers that took `old` off the form: the new one goes with it.
  if (!replaced) {
    placed->Unload();
    throw Error(ErrorNumber::InvalidProcedureCall, "the control to replace is not on the form");
  }
  replaced->Unload();
  return result;
}

void FormHost::Save(const std::string& path) {
  StoredForm form;
  for (ControlSite* site : sites_.Pointers()) {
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
  // The new controls are built beside the old ones and take their place only when all of them loaded. The old
  // ones' pictures, nearly all of their memory, are packed meanwhile: the load holds one form's pictures, not two,
  // and a load that fails leaves the old controls as they were, their pictures unpacked when next shown.
  for (const auto& site : sites_.Items()) PackPictures(site->hWnd());
  std::vector<std::unique_ptr<ControlSite>> loaded;
  auto discard = [&loaded] { UnloadLastFirst(loaded); };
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
      throw Error(LoadErrorNumber(e), where + (key.empty() ? "" : ": key \"" + key + "\"") + ": " + e.what());
    } catch (const Error& e) {
      // The size or another step after the stored properties.
      discard();
      throw Error(LoadErrorNumber(e), where + ": " + e.what());
    }
  }
  sites_.Assign(std::move(loaded));
}

void FormHost::OnEvent(ControlSite& site, int32_t eventId, std::vector<Variant>& args) {
  CallSiteHandler(onEvent, site, eventId, args);
}

void FormHost::OnPropertyChanged(ControlSite& site, const std::string& name) {
  CallSiteHandler(onPropertyChanged, site, name);
}

void FormHost::AdjustSize(ControlSite& site, float& width, float& height) {
  CallSiteHandler(adjustSize, site, width, height);
}

}  // namespace qm::platform
