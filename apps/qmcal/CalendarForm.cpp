// The program's form of one calendar: placing or loading it, and setting what the commands choose.
#include "apps/qmcal/CalendarForm.h"

#include "platform/container/ControlRegistry.h"
#include "platform/core/Error.h"

namespace qm::qmcal {

namespace {

// The calendar as the program places it: the settings the command line chooses go into its state and
// repaint, as its property setters do.
class ProgramCalendar final : public calendar::qmCalendar {
 public:
  static std::shared_ptr<ProgramCalendar> Create(platform::DrawLog* recorder) {
    auto created = std::shared_ptr<ProgramCalendar>(new ProgramCalendar);
    created->recorder_ = recorder;
    return created;
  }
  using qmCalendar::MutableState;

  void Initialize() override {
    qmCalendar::Initialize();
    // Before the first paint, which comes with the first size or the stored properties.
    if (recorder_) picCalendar().Surface().SetRecorder(recorder_);
  }

 private:
  ProgramCalendar() = default;
  platform::DrawLog* recorder_ = nullptr;
};

void RegisterProgramCalendar(platform::DrawLog* recorder) {
  platform::RegisterControlClass(calendar::qmCalendar::CalendarClassName,
                                 [recorder] { return ProgramCalendar::Create(recorder); });
}

ProgramCalendar& Program(calendar::qmCalendar& c) {
  auto* program = dynamic_cast<ProgramCalendar*>(&c);
  if (!program) throw Error(ErrorNumber::TypeMismatch, "the calendar was not placed by this program");
  return *program;
}

}  // namespace

CalendarForm::CalendarForm() {
  // Form files name the class; the program's calendars are made for them too.
  RegisterProgramCalendar(nullptr);
  host_ = std::make_unique<platform::FormHost>();
}

CalendarForm::~CalendarForm() { RegisterProgramCalendar(nullptr); }

void CalendarForm::SetRecorder(platform::DrawLog* log) {
  recorder_ = log;
  RegisterProgramCalendar(log);
  if (calendar_) calendar_->picCalendar().Surface().SetRecorder(log);
}

void CalendarForm::PlaceNew(float left, float top, float height, float width) {
  if (site_) host_->Remove(*site_);
  site_ = nullptr;
  calendar_.reset();
  auto created = ProgramCalendar::Create(recorder_);
  platform::ControlSite& site = host_->Add(created, CalendarName, left, top, width, height);
  Adopt(site);
}

void CalendarForm::Load(const std::string& path) {
  host_->Load(path);
  site_ = nullptr;
  calendar_.reset();
  for (const auto& site : host_->Controls()) {
    if (std::dynamic_pointer_cast<calendar::qmCalendar>(site->ControlPtr())) {
      Adopt(*site);
      return;
    }
  }
  throw Error(ErrorNumber::BadFileFormat, path + ": the form holds no calendar");
}

void CalendarForm::Adopt(platform::ControlSite& site) {
  site_ = &site;
  calendar_ = std::dynamic_pointer_cast<calendar::qmCalendar>(site.ControlPtr());
}

void CalendarForm::SetLanguage(int32_t language) {
  Program(*calendar_).MutableState().Language = language;
  calendar_->Redraw();
}

void CalendarForm::SetFirstDayOfWeek(int32_t weekday) {
  Program(*calendar_).MutableState().FirstDayOfWeek = weekday;
  calendar_->Redraw();
}

void CalendarForm::SetSelectedDate(const Date& date) {
  calendar::CalendarState& state = Program(*calendar_).MutableState();
  state.SelectedDateDay = date.day;
  state.SelectedDateMonth = date.month;
  state.SelectedDateYear = date.year;
  calendar_->Redraw();
}

CalendarForm::ConfirmedBy CalendarForm::Confirmations() {
  const calendar::CalendarState& s = calendar_->State();
  return ConfirmedBy{s.SnglClckEvent != 0, s.DblClckEvent != 0, s.ReturnkeyEvent != 0};
}

void CalendarForm::SetConfirmations(ConfirmedBy by) {
  calendar::CalendarState& s = Program(*calendar_).MutableState();
  s.SnglClckEvent = by.single ? calendar::True16 : calendar::False16;
  s.DblClckEvent = by.dbl ? calendar::True16 : calendar::False16;
  s.ReturnkeyEvent = by.ret ? calendar::True16 : calendar::False16;
}

void CalendarForm::Mark(const MarkSpec& mark) {
  calendar_->MarkDate(mark.date.day, mark.date.month, mark.date.year, mark.foreColor, mark.backColor);
}

}  // namespace qm::qmcal
