// qm::Calendar's typed values: a German calendar from Monday on 15 March 2001, its selection orange, two days
// marked green; prints what it refuses and every date change; Return chooses the date and closes the window.
#include <qm/App.h>

#include "print_dates.h"

#include <cstdio>
#include <stdexcept>

namespace {
// Calls `set` and prints the error it refuses the value with.
template <class Set>
void Refused(Set set) {
  try {
    set();
    std::printf("taken\n");
  } catch (const std::invalid_argument& error) {
    std::printf("refused: %s\n", error.what());
  }
}
}  // namespace

int main() {
  qm::App app;
  qm::Window window("Values");
  qm::Calendar& calendar = window.AddCalendar();
  calendar.SetLanguage(qm::Language::German);
  calendar.SetFirstDayOfWeek(qm::Weekday::Monday);
  calendar.SetSelectedDate(qm::Date(15, 3, 2001));
  calendar.SetSelectedBackColor(qm::Color::Rgb(255, 128, 0));
  calendar.SetSelectedForeColor(qm::Color::Rgb(0, 0, 0));
  calendar.MarkDates({qm::Date(1, 3, 2001), qm::Date(2, 3, 2001)}, qm::Color::Rgb(255, 255, 255),
                     qm::Color::Rgb(0, 128, 0));
  calendar.SetSelectedBy(false, false, true);

  Refused([] { qm::Date(31, 2, 2001); });
  Refused([&] { calendar.SetLanguage(static_cast<qm::Language>(42)); });
  Refused([&] { calendar.SetFirstDayOfWeek(static_cast<qm::Weekday>(0)); });
  Refused([] { qm::Color::FromValue(0x01000000); });
  std::printf("%s, week from %s, %zu marks\n", calendar.MonthName(3).c_str(),
              calendar.WeekdayName(calendar.FirstDayOfWeek()).c_str(), calendar.Marks().size());

  PrintDateEvents(calendar, window);
  window.Show();
  return app.Run();
}
