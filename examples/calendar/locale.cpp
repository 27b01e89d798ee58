// A new calendar in the user's locale (LC_ALL, LC_TIME, LANG): prints what it follows, its names and first
// weekday; Return closes the window.
#include <qm/App.h>

#include <cstdio>

int main() {
  qm::App app;
  qm::Window window("Locale");
  qm::Calendar& calendar = window.AddCalendar();
  calendar.SetSelectedDate(qm::Date(15, 3, 2001));
  calendar.SetSelectedBy(false, false, true);
  std::printf("locale %s, %s names, right to left %s\n", calendar.Locale().c_str(),
              calendar.Language() ? "built-in" : "its own", calendar.RightToLeft() ? "yes" : "no");
  std::printf("months %s %s %s\n", calendar.MonthName(1).c_str(), calendar.MonthName(2).c_str(),
              calendar.MonthName(3).c_str());
  std::printf("week from %s\n", calendar.WeekdayName(calendar.FirstDayOfWeek()).c_str());
  calendar.DateSelected = [&window](int16_t&, int16_t&, int16_t&) { window.Close(); };
  window.Show();
  return app.Run();
}
