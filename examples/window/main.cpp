// A calendar in a window of its own: prints every date change and key, and the date chosen with a double click
// or Return, which closes the window. Optional arguments DAY MONTH YEAR give the date it starts on.
#include <qm/App.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  qm::App app;  // opens the display
  qm::Window window("Calendar");
  qm::Calendar& calendar = window.AddCalendar();
  if (argc == 4)
    calendar.SetSelectedDate({int16_t(std::atoi(argv[1])), int16_t(std::atoi(argv[2])), int16_t(std::atoi(argv[3]))});
  calendar.SetSelectedBy(false, true, true);  // a double click or Return chooses the date
  calendar.DateChanged = [](int16_t& day, int16_t& month, int16_t& year) {
    std::printf("changed %04d-%02d-%02d\n", year, month, day);
  };
  calendar.DateSelected = [&window](int16_t& day, int16_t& month, int16_t& year) {
    std::printf("selected %04d-%02d-%02d\n", year, month, day);
    window.Close();
  };
  calendar.KeyPress = [](int16_t& key) { std::printf("key %d\n", key); };
  window.Show();
  return app.Run();
}
