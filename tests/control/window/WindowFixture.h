// A qm::Window with one calendar on the headless screen, its host started for the test, and what the calendar's
// picture and events show.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "calendar/Calendar.h"
#include "calendar/MonthMath.h"
#include "control/window/WindowHosts.h"
#include "control/window/WindowImpl.h"
#include "include/qm/Window.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Numbers.h"
#include "platform/core/Screen.h"

namespace qm::window::test {

// One DateChanged or DateSelected as a handler saw it.
struct Heard {
  std::string event;
  int day, month, year;
  bool operator==(const Heard&) const = default;
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend = std::make_unique<platform::HeadlessBackend>();
    backend->SetToday({15, 3, 2001});
    HostStarted();
    window = std::make_unique<Window>("Dates");
    calendar = &window->AddCalendar();
    window->Show();
  }
  void TearDown() override {
    window.reset();
    HostStopped();
    backend.reset();
  }

  // Records every DateChanged and DateSelected the calendar raises.
  void Listen() {
    calendar->DateChanged = [this](int16_t& d, int16_t& m, int16_t& y) { heard.push_back({"changed", d, m, y}); };
    calendar->DateSelected = [this](int16_t& d, int16_t& m, int16_t& y) { heard.push_back({"selected", d, m, y}); };
  }

  calendar::qmCalendar& Control() const {
    return static_cast<calendar::qmCalendar&>(window->Internals().host->Find("qmCalendar1")->Control());
  }
  // The picture's pixel (0x00BBGGRR) at the centre of grid cell 0..48.
  uint32_t CellPixel(int16_t cell) const {
    const calendar::CalendarState& s = Control().State();
    const float x = s.GridLeft + (cell % 7 + 0.5f) * s.CellWidth, y = s.GridTop + (cell / 7 + 0.2f) * s.CellHeight;
    const platform::ScreenMetrics& screen = platform::GetScreen();
    return Control().picCalendar().Surface().PixelAt(
        static_cast<int32_t>(RoundHalfEvenValue(x / screen.TwipsPerPixelX())),
        static_cast<int32_t>(RoundHalfEvenValue(y / screen.TwipsPerPixelY())));
  }
  // The cell of a day of the shown month.
  int16_t CellOf(int16_t day) const {
    const calendar::CalendarState& s = Control().State();
    return *calendar::CellOfDate(calendar::ComputeMonthLayout({s.SelectedDateMonth, s.SelectedDateYear},
                                                              s.FirstDayOfWeek),
                                 day);
  }

  std::unique_ptr<platform::HeadlessBackend> backend;
  std::unique_ptr<Window> window;
  Calendar* calendar = nullptr;
  std::vector<Heard> heard;
};

}  // namespace qm::window::test
