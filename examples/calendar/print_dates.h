// What the values and extras examples print of a calendar's events: every date change, and the date chosen,
// which also closes the window.
#pragma once
#include <qm/App.h>

#include <cstdio>

inline void PrintDateEvents(qm::Calendar& calendar, qm::Window& window) {
  calendar.DateChanged = [](int16_t& day, int16_t& month, int16_t& year) {
    std::printf("changed %04d-%02d-%02d\n", year, month, day);
  };
  calendar.DateSelected = [&window](int16_t& day, int16_t& month, int16_t& year) {
    std::printf("selected %04d-%02d-%02d\n", year, month, day);
    window.Close();
  };
}
