// Start-up timing of the control alone: from the start of a fresh process to the first paint of a new calendar.
//
// Prints "first_paint qmcalendar <ms>": the headless screen, the form, the calendar's creation and its first
// complete paint, fontconfig's and Pango's start included. Run it in a new process for each figure.
#include <chrono>
#include <cstdio>

#include "bench/BenchCalendar.h"

int main() {
  const auto start = std::chrono::steady_clock::now();
  {
    qm::bench::BenchWorld world(96);
    qm::bench::BenchCalendar& calendar = world.Add("qmCalendar1");
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (calendar.picCalendar().Surface().PixelAt(10, 10) == 0 && calendar.picCalendar().Surface().ImageWidth() == 0) {
      std::fprintf(stderr, "first_paint: nothing painted\n");
      return 1;
    }
    std::printf("first_paint qmcalendar %.3f\n", ms);
  }
  return 0;
}
