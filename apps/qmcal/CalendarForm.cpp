// The program's form of one calendar: placing or loading it, and setting what the commands choose.
#include "apps/qmcal/CalendarForm.h"

#include <algorithm>

#include "colorbutton/ColorButton.h"
#include "platform/container/CommandButton.h"
#include "platform/container/ControlRegistry.h"
#include "platform/container/FormFile.h"
#include "subclass/Subclass.h"
#include "platform/core/Assert.h"
#include "platform/core/Error.h"
#include "platform/core/MessageText.h"

namespace qm::qmcal {

namespace {

// The calendar as the program places it: each of its repaints counted in the host's counter.
class ProgramCalendar final : public calendar::qmCalendar {
 public:
  static std::shared_ptr<ProgramCalendar> Create(int64_t* repaints) {
    auto created = std::shared_ptr<ProgramCalendar>(new ProgramCalendar);
    created->repaints_ = repaints;
    return created;
  }
  void CountRepaintsIn(int64_t* repaints) { repaints_ = repaints; }

 protected:
  void Repainted() override {
    if (repaints_) ++*repaints_;
  }

 private:
  ProgramCalendar() = default;
  int64_t* repaints_ = nullptr;
};

void RegisterProgramCalendar(int64_t* repaints) {
  platform::RegisterControlClass(calendar::qmCalendar::CalendarClassName,
                                 [repaints] { return ProgramCalendar::Create(repaints); });
}

}  // namespace

CalendarForm::CalendarForm() {
  // Form files name their controls' classes: the program's calendars, and the library's other controls.
  RegisterProgramCalendar(nullptr);
  colorbutton::RegisterColorButtonClass();
  platform::RegisterCommandButtonClass();
  platform::RegisterControlClass("Subclass", [] { return subclass::Subclass::Create(); });
  host_ = std::make_unique<platform::FormHost>();
}

CalendarForm::~CalendarForm() { RegisterProgramCalendar(nullptr); }

void CalendarForm::CountRepaintsIn(int64_t* repaints) {
  repaints_ = repaints;
  RegisterProgramCalendar(repaints);
  if (auto* placed = dynamic_cast<ProgramCalendar*>(calendar_.get())) placed->CountRepaintsIn(repaints);
}

void CalendarForm::PlaceNew(float left, float top, float height, float width) {
  // The old calendar goes only once the new one is placed: a size the new one refuses keeps the old.
  auto created = ProgramCalendar::Create(repaints_);
  platform::ControlSite& site = site_ ? host_->Replace(*site_, created, left, top, width, height)
                                      : host_->Add(created, CalendarName, left, top, width, height);
  Adopt(site);
}

void CalendarForm::Load(const std::string& path) {
  Load(platform::ParseFormFile(platform::ReadTextFile(path, platform::FormFileMaxBytes), path), path);
}

void CalendarForm::Load(platform::StoredForm form, const std::string& path) {
  // A form without a calendar is refused before anything is loaded: the calendar in place stays.
  const bool holdsCalendar = std::any_of(form.controls.begin(), form.controls.end(), [](const auto& c) {
    return c.className == calendar::qmCalendar::CalendarClassName;
  });
  if (!holdsCalendar)
    throw Error(ErrorNumber::BadFileFormat, platform::PrintableText(path) + ": the form holds no calendar");
  host_->Load(std::move(form), path);
  site_ = nullptr;
  calendar_.reset();
  for (const auto& site : host_->Controls()) {
    if (std::dynamic_pointer_cast<calendar::qmCalendar>(site->ControlPtr())) {
      Adopt(*site);
      return;
    }
  }
  QM_ASSERT(false, "the calendar's class made a control that is no calendar");
}

void CalendarForm::Adopt(platform::ControlSite& site) {
  site_ = &site;
  calendar_ = std::dynamic_pointer_cast<calendar::qmCalendar>(site.ControlPtr());
  // The keyboard goes to the calendar's drawing surface, which handles the keys, not to the window around it.
  site.Window().SetTabIndex(-1);
}

void CalendarForm::SetLanguage(int32_t language) { calendar_->SetLanguage(language); }

void CalendarForm::SetFirstDayOfWeek(int32_t weekday) { calendar_->SetFirstDayOfWeek(weekday); }

void CalendarForm::SetSelectedDate(const Date& date) {
  calendar_->SetSelectedDateYear(date.year);
  calendar_->SetSelectedDateMonth(date.month);
  calendar_->SetSelectedDateDay(date.day);
}

CalendarForm::ConfirmedBy CalendarForm::Confirmations() {
  return ConfirmedBy{calendar_->SnglClckEvent(), calendar_->DblClckEvent(), calendar_->ReturnkeyEvent()};
}

void CalendarForm::SetConfirmations(ConfirmedBy by) {
  calendar_->SetSnglClckEvent(by.single);
  calendar_->SetDblClckEvent(by.dbl);
  calendar_->SetReturnkeyEvent(by.ret);
}

void CalendarForm::Mark(const MarkSpec& mark) {
  calendar_->MarkDate(mark.date.day, mark.date.month, mark.date.year, mark.foreColor, mark.backColor);
}

}  // namespace qm::qmcal
