// A placed control's site: stored properties with defaults, events by reference, size granted and answered.
#include "platform/container/ControlSite.h"

#include <algorithm>

#include "platform/core/Assert.h"
#include "platform/core/Error.h"
#include "platform/core/Scoped.h"
#include "platform/core/Screen.h"
#include "platform/core/Window.h"

namespace qm::platform {

namespace {
// A resize that keeps asking for a new size would recurse for ever; past this depth the size stands.
constexpr int MaxResizeDepth = 16;

// The site's store as a loading control sees it, noting the key read last: a stored value the control cannot
// take fails the load under that key.
class KeyNotingStore final : public PropertyStore {
 public:
  KeyNotingStore(PropertyStore& store, std::string& lastKey) : store_(store), lastKey_(lastKey) {}
  Variant ReadStoredProperty(const std::string& key, const Variant& defaultValue) override {
    lastKey_ = key;
    return store_.ReadStoredProperty(key, defaultValue);
  }
  void WriteStoredProperty(const std::string& key, const Variant& value, const Variant& defaultValue) override {
    store_.WriteStoredProperty(key, value, defaultValue);
  }

 private:
  PropertyStore& store_;
  std::string& lastKey_;
};
}  // namespace

ControlSite::ControlSite(SiteHost& host, std::shared_ptr<UserControl> control, const std::string& name)
    : host_(host), control_(std::move(control)), name_(name) {
  window_ = std::make_unique<PictureBox>(host_.HostWindow(), 0);
  window_->SetName(name);
  window_->SetTabIndex(0);
  window_->Surface().SetBackColor(SystemColor::ButtonFace);
  WireInput();
  control_->Attach(this);
}

ControlSite::~ControlSite() { Unload(); }

void ControlSite::WireInput() {
  UserControl* c = control_.get();
  window_->onMouseDown = [c](int16_t b, int16_t s, float x, float y) { c->MouseDown(b, s, x, y); };
  window_->onMouseUp = [c](int16_t b, int16_t s, float x, float y) { c->MouseUp(b, s, x, y); };
  window_->onMouseMove = [c](int16_t b, int16_t s, float x, float y) { c->MouseMove(b, s, x, y); };
  window_->onClick = [c] { c->Click(); };
  window_->onDblClick = [c] { c->DblClick(); };
  window_->onKeyDown = [c](int16_t& k, int16_t s) { c->KeyDown(k, s); };
  window_->onKeyPress = [c](int16_t& k) { c->KeyPress(k); };
  window_->onGotFocus = [c] { c->GotFocus(); };
  window_->onLostFocus = [c] { c->LostFocus(); };
  window_->onWantsKey = [c](int16_t k) { return c->WantsKey(k); };
}

void ControlSite::StartNew(float left, float top, float width, float height) {
  SetPosition(left, top);
  control_->Initialize();
  control_->InitProperties();
  window_->SetVisible(true);
  ApplySize(width, height, true);
}

void ControlSite::StartLoaded(float left, float top, float width, float height, StoredProperties stored,
                              std::u16string toolTip) {
  stored_ = std::move(stored);
  toolTip_ = std::move(toolTip);
  SetPosition(left, top);
  control_->Initialize();
  ReadStored();
  window_->SetVisible(true);
  ApplySize(width, height, true);
}

std::unique_ptr<ControlSite> ControlSite::Create(SiteHost& host, std::shared_ptr<UserControl> control,
                                                 const std::string& name, float left, float top, float width,
                                                 float height) {
  auto site = std::make_unique<ControlSite>(host, std::move(control), name);
  site->StartNew(left, top, width, height);
  return site;
}

void ControlSite::SetPosition(float left, float top) {
  QM_ASSERT(window_ != nullptr, "a site placed after its control was unloaded");
  left_ = left;
  top_ = top;
  window_->Move(left_, top_, width_, height_);
}

void ControlSite::Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  control_->Terminate();
  window_.reset();
  // Someone may hold the control longer than its site (a sibling reference, a hook): from now on it has
  // no site, so that it never reaches one that is gone.
  control_->Attach(nullptr);
}

void ControlSite::SaveProperties() {
  StoredProperties fresh;
  std::swap(fresh, stored_);
  // A failed save keeps what was stored before.
  const auto keepOld = OnScopeFailure([&] { std::swap(fresh, stored_); });
  control_->WriteProperties(*this);
}

void ControlSite::ReadStored() {
  std::string lastKey;
  KeyNotingStore store(*this, lastKey);
  try {
    control_->ReadProperties(store);
  } catch (const Error& e) {
    throw StoredPropertyError(e, lastKey);
  }
}

Variant ControlSite::ReadStoredProperty(const std::string& key, const Variant& defaultValue) {
  if (faultHook) faultHook(SiteService::ReadStoredProperty, key);
  const Variant* v = stored_.Find(key);
  return v ? *v : defaultValue.Value();
}

void ControlSite::WriteStoredProperty(const std::string& key, const Variant& value, const Variant& defaultValue) {
  if (faultHook) faultHook(SiteService::WriteStoredProperty, key);
  if (value.Equals(defaultValue)) stored_.Remove(key);
  else stored_.Set(key, value);
}

void ControlSite::NotifyPropertyChanged(const std::string& name) {
  if (faultHook) faultHook(SiteService::NotifyPropertyChanged, name);
  host_.OnPropertyChanged(*this, name);
}

void ControlSite::FireEvent(int32_t eventId, std::vector<Variant>& args) { host_.OnEvent(*this, eventId, args); }

void ControlSite::ApplySize(float width, float height, bool always) {
  QM_ASSERT(window_ != nullptr, "a site sized after its control was unloaded");
  host_.AdjustSize(*this, width, height);
  // Setting the size a control already has is no change: a Resize that sets its own size again ends here.
  if (!always && width == width_ && height == height_) return;
  {
    // A size the window's picture cannot take: the window, the picture and the site keep the size they had.
    const auto keepSize = OnScopeFailure([this] { window_->Move(left_, top_, width_, height_); });
    window_->Move(left_, top_, width, height);
  }
  width_ = width;
  height_ = height;
  if (resizeDepth_ >= MaxResizeDepth) return;
  const TemporaryChange<int> nested(resizeDepth_, resizeDepth_ + 1);
  control_->Resize();
}

void ControlSite::SetWidth(float twips) { ApplySize(twips, height_, false); }
void ControlSite::SetHeight(float twips) { ApplySize(width_, twips, false); }

ScaleMode ControlSite::GetScaleMode() { return window_->Surface().GetScaleMode(); }

void ControlSite::SetScaleMode(ScaleMode mode) {
  // The control's own drawing and its children's places follow the one coordinate mode.
  window_->Surface().SetScaleMode(mode);
  SetWindowScaleMode(window_->hWnd(), mode);
}

int32_t ControlSite::SiblingCount() {
  auto sites = host_.Sites();
  return static_cast<int32_t>(sites.size()) - (std::find(sites.begin(), sites.end(), this) != sites.end() ? 1 : 0);
}

std::shared_ptr<IDispatch> ControlSite::Sibling(int32_t index) {
  auto sites = host_.Sites();
  std::erase(sites, this);
  if (index < 0 || index >= static_cast<int32_t>(sites.size()))
    throw Error(ErrorNumber::SubscriptOutOfRange, "Subscript out of range");
  const auto& control = sites[static_cast<size_t>(index)]->ControlPtr();
  return std::shared_ptr<IDispatch>(control, &control->Dispatch());
}

}  // namespace qm::platform
