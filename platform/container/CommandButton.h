// The CommandButton control: a push button on a host form with Caption, Cancel and Default reached by name.
#pragma once
#include <memory>
#include <string>

#include "platform/automation/Dispatch.h"
#include "platform/container/UserControl.h"
#include "platform/controls/PushButton.h"

namespace qm::platform {

constexpr const char* CommandButtonClassName = "CommandButton";
// The one event: the button was pressed (click, Space, or Return and Escape as the form's default or cancel).
constexpr int32_t CommandButtonClickEventId = 1;
constexpr DISPID CommandButtonCaptionDispId = 1;
constexpr DISPID CommandButtonCancelDispId = 2;
constexpr DISPID CommandButtonDefaultDispId = 3;

class CommandButton : public UserControl {
 public:
  static std::shared_ptr<CommandButton> Create();
  ~CommandButton() override;

  std::string ClassName() const override { return CommandButtonClassName; }
  IDispatch& Dispatch() override { return dispatch_; }

  const std::u16string& Caption() const { return caption_; }
  void SetCaption(const std::u16string& text);
  // The form presses its cancel button on Escape and its default button on Return.
  bool Cancel() const { return cancel_; }
  void SetCancel(bool v);
  bool Default() const { return default_; }
  void SetDefault(bool v);
  // The push button inside the control's window, while the control is placed.
  PushButton* Button() const { return button_.get(); }

  void Initialize() override;
  void InitProperties() override;
  void ReadProperties(PropertyStore& store) override;
  void WriteProperties(PropertyStore& store) override;
  void Resize() override;
  void Terminate() override;
  void GotFocus() override;

 protected:
  CommandButton();

 private:
  void BuildDispatch();
  void Apply();
  std::u16string caption_;
  bool cancel_ = false;
  bool default_ = false;
  std::unique_ptr<PushButton> button_;
  DispatchTable dispatch_;
};

// Registers "CommandButton" with the control registry so that form files can create it.
void RegisterCommandButtonClass();

}  // namespace qm::platform
