// The date picker's dialog: text, the calendar, extra buttons, OK and Cancel, and the outcome of showing it.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/qmcal/CalendarForm.h"
#include "apps/qmcal/PickOptions.h"
#include "platform/core/Backend.h"
#include "platform/controls/Label.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/Timer.h"

namespace qm::qmcal {

class PickDialog {
 public:
  enum class Outcome { Picked, Cancelled, TimedOut, ExtraButton };

  // Builds the dialog hidden, with the calendar configured as the options say. A stored form that cannot
  // be loaded throws qm::Error.
  explicit PickDialog(const PickOptions& options);
  ~PickDialog();

  // Shows the dialog modally until a date is confirmed, it is cancelled or closed, an extra button is
  // pressed, or the time runs out.
  Outcome Run();
  // The confirmed date (Outcome::Picked), or the date shown when the time ran out (Outcome::TimedOut).
  const Date& Picked() const { return picked_; }
  // The label of the extra button pressed (Outcome::ExtraButton).
  const std::string& PressedLabel() const { return pressedLabel_; }

  CalendarForm& Form() { return form_; }
  platform::PushButton& OkButton() { return *ok_; }
  platform::PushButton& CancelButton() { return *cancel_; }
  const std::vector<std::unique_ptr<platform::PushButton>>& ExtraButtons() const { return extras_; }
  // The label of the text above the calendar (nothing without a text): its markup shown formatted and wrapped.
  const platform::Label* TextLabel() const { return textLabel_.get(); }
  // Whether the dialog is mirrored for a right-to-left user interface.
  bool RightToLeft() const { return rightToLeft_; }

 private:
  void PlaceCalendar(const PickOptions& options);
  void Configure(const PickOptions& options);
  void BuildButtons(const PickOptions& options);
  void Layout(const PickOptions& options);
  // Where the dialog of this size goes: centred (--center), at --posx/--posy, else centred across and a third
  // down; always within the screen.
  platform::POINT Placement(const PickOptions& options, float width, float height) const;
  // Places the text's label within `width` twips from the margin: as wide as its widest line, on the side where
  // the dialog's lines start, and as tall as its lines (up to a share of the screen).
  void LayOutText(float width);
  // The text as the label lays it out: on one line per paragraph (wrapWidth -1), or wrapped.
  platform::TextMetrics MeasureTextAt(int32_t wrapWidth) const;
  // Where the text ends: the calendar's top less the gap.
  float TextBottom() const;
  // The buttons in reading order: the extra ones, Cancel, OK (OK before Cancel where the desktop orders them
  // so), left to right, or right to left when mirrored; none with --no-buttons.
  std::vector<platform::PushButton*> Buttons() const;
  float ButtonWidthFor(const platform::PushButton& button) const;
  Date Shown();
  void Finish(Outcome outcome, Date picked = {});

  CalendarForm form_;
  std::string markup_;  // the --text as label markup; empty without one
  bool rightToLeft_ = false;
  bool okBeforeCancel_ = false;
  bool noButtons_ = false;
  std::unique_ptr<platform::Label> textLabel_;
  std::vector<std::unique_ptr<platform::PushButton>> extras_;
  std::unique_ptr<platform::PushButton> ok_, cancel_;
  std::unique_ptr<platform::Timer> timer_;
  Outcome outcome_ = Outcome::Cancelled;
  Date picked_;
  std::string pressedLabel_;
  platform::TopLevelHints hints_;
};

}  // namespace qm::qmcal
