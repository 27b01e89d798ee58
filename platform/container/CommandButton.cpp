// The CommandButton control: its push button, stored Caption, Cancel and Default, and its dispatch table.
#include "platform/container/CommandButton.h"

#include "platform/container/ControlRegistry.h"
#include "platform/core/Window.h"

namespace qm::platform {

namespace {
// Keeps Caption, Cancel and Default in fields and mirrors them into a push button that exists only
// from Initialize to Terminate. Writes by name through the dispatch table end in the same setters
// direct callers use: store the value, let Apply copy all three to the button, then notify the
// site if there is one. Loading and resetting set the fields directly and call Apply, so they send
// no change notification. Clicks travel the other way, from the button through the site to the
// host.
constexpr const char16_t* DefaultCaption = u"Command";
}

std::shared_ptr<CommandButton> CommandButton::Create() { return std::shared_ptr<CommandButton>(new CommandButton()); }

CommandButton::CommandButton() : caption_(DefaultCaption) { BuildDispatch(); }

CommandButton::~CommandButton() = default;

void CommandButton::BuildDispatch() {
  auto get = [this](DISPID id, const std::string& name, std::function<Variant()> read) {
    dispatch_.Add({name, id, InvokeKind::PropertyGet, 0, [read](std::vector<Variant>&) { return read(); }});
  };
  auto put = [this](DISPID id, const std::string& name, std::function<void(const Variant&)> write) {
    dispatch_.Add({name, id, InvokeKind::PropertyPut, 0, [write](std::vector<Variant>& args) {
                     // The new value is taken from the end of the argument list, so a put must
                     // arrive with at least one argument.
                     write(args.back());
                     return Variant();
                   }});
  };
  get(CommandButtonCaptionDispId, "Caption", [this] { return Variant(caption_); });
  put(CommandButtonCaptionDispId, "Caption", [this](const Variant& v) { SetCaption(v.ToString()); });
  get(CommandButtonCancelDispId, "Cancel", [this] { return Variant::Boolean(cancel_); });
  put(CommandButtonCancelDispId, "Cancel", [this](const Variant& v) { SetCancel(v.ToBool()); });
  get(CommandButtonDefaultDispId, "Default", [this] { return Variant::Boolean(default_); });
  put(CommandButtonDefaultDispId, "Default", [this](const Variant& v) { SetDefault(v.ToBool()); });
}

void CommandButton::SetCaption(const std::u16string& text) {
  caption_ = text;
  Apply();
  if (HasSite()) Site().NotifyPropertyChanged("Caption");
}

void CommandButton::SetCancel(bool v) {
  cancel_ = v;
  Apply();
  if (HasSite()) Site().NotifyPropertyChanged("Cancel");
}

void CommandButton::SetDefault(bool v) {
  default_ = v;
  Apply();
  if (HasSite()) Site().NotifyPropertyChanged("Default");
}

void CommandButton::Apply() {
  // Without a button the fields alone hold the values; Initialize calls Apply once the button
  // exists, so earlier settings are not lost.
  if (!button_) return;
  button_->SetCaption(caption_);
  button_->SetCancel(cancel_);
  button_->SetDefault(default_);
}

void CommandButton::Initialize() {
  button_ = std::make_unique<PushButton>(hWnd(), caption_);
  // The control's own window is the tab stop; it hands the focus on to the button.
  button_->SetTabIndex(-1);
  button_->onClick = [this] {
    std::vector<Variant> none;
    Site().FireEvent(CommandButtonClickEventId, none);
  };
  button_->SetVisible(true);
  Apply();
}

void CommandButton::InitProperties() {
  caption_ = DefaultCaption;
  cancel_ = false;
  default_ = false;
  Apply();
}

void CommandButton::ReadProperties(PropertyStore& store) {
  caption_ = store.ReadStoredProperty("Caption", Variant(DefaultCaption)).ToString();
  cancel_ = store.ReadStoredProperty("Cancel", Variant::Boolean(false)).ToBool();
  default_ = store.ReadStoredProperty("Default", Variant::Boolean(false)).ToBool();
  Apply();
}

void CommandButton::WriteProperties(PropertyStore& store) {
  // A value equal to its default is removed from the site's store, so these defaults must match
  // those in ReadProperties: a caption of "Command" is not stored and reads back as "Command".
  store.WriteStoredProperty("Caption", Variant(caption_), Variant(DefaultCaption));
  store.WriteStoredProperty("Cancel", Variant::Boolean(cancel_), Variant::Boolean(false));
  store.WriteStoredProperty("Default", Variant::Boolean(default_), Variant::Boolean(false));
}

void CommandButton::Resize() {
  if (button_) button_->Move(0, 0, Site().Width(), Site().Height());
}

void CommandButton::Terminate() { button_.reset(); }

void CommandButton::GotFocus() {
  // The focus is passed on only while the control's own window still holds it, so focus that has
  // already moved elsewhere is not pulled back.
  if (button_ && GetFocus() == hWnd()) button_->SetFocus();
}

void RegisterCommandButtonClass() {
  RegisterControlClass(CommandButtonClassName, [] { return CommandButton::Create(); });
}

}  // namespace qm::platform
