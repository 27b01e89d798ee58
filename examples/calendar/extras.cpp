// A date range (the 1st of this month to today, the other days drawn disabled and refused), today framed in
// magenta and the ISO week numbers; prints every date change and the date chosen with Return, which closes the
// window.
#include <qm/App.h>

#include "print_dates.h"

int main() {
  qm::App app;
  qm::Window window("Extras");
  qm::Calendar& calendar = window.AddCalendar();  // on today's date
  const qm::Date today = calendar.SelectedDate();
  calendar.SetDateRange(qm::Date(1, today.Month(), today.Year()), today);
  calendar.SetShowToday(true, qm::Color::Rgb(255, 0, 255));
  calendar.SetWeekNumbers(true);
  calendar.SetSelectedBy(false, false, true);
  PrintDateEvents(calendar, window);
  window.Show();
  return app.Run();
}
