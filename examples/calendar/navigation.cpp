// Quick navigation: PageUp/PageDown a month, with Shift a year, Home and End, the wheel a month a notch; prints
// every date change; Return closes the window.
#include <qm/App.h>

#include <cstdio>

int main() {
  qm::App app;
  qm::Window window("Navigation");
  qm::Calendar& calendar = window.AddCalendar();
  calendar.SetSelectedDate(qm::Date(31, 1, 2001));
  calendar.SetQuickNavigation(true);
  calendar.SetSelectedBy(false, false, true);
  calendar.DateChanged = [](int16_t& day, int16_t& month, int16_t& year) {
    std::printf("changed %04d-%02d-%02d\n", year, month, day);
  };
  calendar.DateSelected = [&window](int16_t&, int16_t&, int16_t&) { window.Close(); };
  window.Show();
  return app.Run();
}
