// The qmCalendar control's life: creation, its child objects, initialisation of the state, the day clamp.
#include "calendar/Calendar.h"

#include "calendar/MonthMath.h"
#include "platform/container/ControlRegistry.h"
#include "platform/core/Assert.h"
#include "platform/core/Clock.h"

namespace qm::calendar {

namespace {
constexpr platform::OLE_COLOR White = 0xFFFFFF;
// OLE_COLOR holds blue in its high colour byte and red in the lowest, so 0xFF0000 is blue and
// 0x0000FF would be red.
constexpr platform::OLE_COLOR Blue = 0xFF0000;
}  // namespace

// The constructor is protected, so std::make_shared cannot reach it; the shared_ptr made here also
// enables shared_from_this.
std::shared_ptr<qmCalendar> qmCalendar::Create() { return std::shared_ptr<qmCalendar>(new qmCalendar); }

// Only the dispatch table is filled here; the child accessors dereference null pointers until
// Initialize has run.
qmCalendar::qmCalendar() { BuildDispatch(); }

qmCalendar::~qmCalendar() = default;

void qmCalendar::CreateChildren() {
  QM_ASSERT(HasSite() && hWnd() != 0, "the calendar is initialised before its window exists");
  picCalendar_ = std::make_unique<platform::PictureBox>(hWnd(), 2);
  picCalendar_->SetName("picCalendar");
  picCalendar_->SetTabIndex(0);
  picCalendar_->Surface().SetBackColor(platform::ResolveColor(platform::SystemColor::Window));
  // The calendar invalidates the parts each repaint changed itself (Redraw), not all of the surface at its
  // header's Refresh.
  picCalendar_->Surface().SetRefreshHandler(nullptr);
  picCalendar_->SetVisible(true);
  WireInput();

  MonthYearCombo_ = std::make_unique<platform::ComboBox>(hWnd());
  MonthYearCombo_->SetName("MonthYearCombo");

  DropdownTimer_ = std::make_unique<platform::Timer>();
  DropdownTimer_->SetEnabled(false);
  // Comes last because it wires the combo box and the timer, which must both exist by then.
  CreateMonthYearList();
}

void qmCalendar::Initialize() {
  CreateChildren();
  state_.SelectedForeColor = White;
  state_.SelectedBackColor = Blue;
  state_.HeaderBackColor = platform::SystemColor::ButtonFace;
  state_.HeaderForeColor = platform::ResolveColor(platform::SystemColor::ButtonText);

  // The clock is read once, so the three parts belong to one day even if midnight passes
  // meanwhile.
  const platform::LocalDate today = platform::GetClock().Today();
  state_.SelectedDateDay = today.day;
  state_.SelectedDateMonth = today.month;
  state_.SelectedDateYear = today.year;

  MonthYearCombo_->Clear();
  DropdownTimer_->SetInterval(DropdownInterval);

  state_.FirstDayOfWeek = 1;
  state_.Marks.UnMarkAll();
}

// Month and year must be stored first, since they set the limit: day 31 becomes 30 in April and 28
// in February 2023.
void qmCalendar::ClampSelectedDay() { state_.SelectedDateDay = ClampDay(state_.SelectedDate()); }

// The day is paired with the selected month and year, so a neighbouring month's cell must not be
// looked up here.
std::optional<MarkColors> qmCalendar::FindMark(int16_t day) const {
  return state_.Marks.FindMark({day, state_.SelectedDateMonth, state_.SelectedDateYear});
}

void RegisterCalendarClass() {
  platform::RegisterControlClass(qmCalendar::CalendarClassName, [] { return qmCalendar::Create(); });
}

}  // namespace qm::calendar
