// The date picker's dialog: a line of text, the calendar, OK and Cancel, and the outcome of showing it.
#pragma once
#include <memory>
#include <optional>

#include "apps/qmcal/CalendarForm.h"
#include "apps/qmcal/PickOptions.h"
#include "platform/controls/Label.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/Timer.h"

namespace qm::qmcal {

class PickDialog {
 public:
  enum class Outcome { Picked, Cancelled, TimedOut };

  // Builds the dialog hidden, with the calendar configured as the options say. A stored form that cannot
  // be loaded throws qm::Error.
  explicit PickDialog(const PickOptions& options);
  ~PickDialog();

  // Shows the dialog modally until a date is confirmed, it is cancelled or closed, or the time runs out.
  Outcome Run();
  // The confirmed date (valid after Outcome::Picked).
  const Date& Picked() const { return picked_; }

  CalendarForm& Form() { return form_; }
  platform::PushButton& OkButton() { return *ok_; }
  platform::PushButton& CancelButton() { return *cancel_; }

 private:
  void PlaceCalendar(const PickOptions& options, float top);
  void Configure(const PickOptions& options);
  void Layout(float calendarTop);
  void Finish(Outcome outcome, Date picked = {});

  CalendarForm form_;
  std::unique_ptr<platform::Label> text_;
  std::unique_ptr<platform::PushButton> ok_, cancel_;
  std::unique_ptr<platform::Timer> timer_;
  Outcome outcome_ = Outcome::Cancelled;
  Date picked_;
};

}  // namespace qm::qmcal
