// The benchmarks' world: headless screen, form and placed calendars, and the screen pixels of their cells.
#include "bench/BenchCalendar.h"

#include "platform/core/Numbers.h"
#include "platform/core/Screen.h"
#include "platform/core/Window.h"
#include "platform/draw/Font.h"

namespace qm::bench {

BenchWorld::BenchWorld(int32_t dpi) {
  platform::ScreenMetrics screen;
  screen.dpi = dpi;
  backend_ = std::make_unique<platform::HeadlessBackend>(screen);
  backend_->SetToday({15, 3, 2001});
  host_ = std::make_unique<platform::FormHost>();
  host_->SetAmbientFont(platform::Font::Create("DejaVu Sans", 8.25));
  // A shown form 100 pixels in from the screen's corner, large enough for a calendar, takes input.
  const float t = platform::GetScreen().TwipsPerPixelX();
  host_->GetForm().Move(100 * t, 100 * t, 6000, 5000);
  host_->GetForm().Show();
  calendar::RegisterCalendarClass();
}

BenchWorld::~BenchWorld() {
  host_.reset();
  backend_.reset();
}

void BenchCalendar::SelectDay(int16_t day) {
  MutableState().SelectedDateDay = day;
  Redraw();
}

BenchCalendar& BenchWorld::Add(const std::string& name, float left, float top) {
  auto control = BenchCalendar::Create();
  host_->Add(control, name, left, top, CalendarWidth, CalendarHeight);
  return *control;
}

platform::POINT BenchWorld::CellOnScreen(const calendar::qmCalendar& calendar, int16_t cell) const {
  const calendar::CalendarState& s = calendar.State();
  const platform::ScreenMetrics& screen = platform::GetScreen();
  const double x = s.GridLeft + (cell % 7) * static_cast<double>(s.CellWidth) + s.CellWidth / 2.0;
  const double y = s.GridTop + (cell / 7) * static_cast<double>(s.CellHeight) + s.CellHeight / 2.0;
  platform::POINT p{RoundToInt32(x / screen.TwipsPerPixelX()), RoundToInt32(y / screen.TwipsPerPixelY())};
  platform::ClientToScreen(calendar.picCalendar().hWnd(), &p);
  return p;
}

void MarkMany(calendar::qmCalendar& calendar, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    // Days 1..28 of every month of the years from 1901 on: all distinct, and March 2001 among them.
    const int16_t day = static_cast<int16_t>(1 + i % 28);
    const int16_t month = static_cast<int16_t>(1 + (i / 28) % 12);
    const int16_t year = static_cast<int16_t>(2001 + ((i / 336) % 2 == 0 ? i / 672 : -1 - i / 672));
    calendar.MarkDate(day, month, year, 0x0000FF, 0x00FFFF);
  }
}

}  // namespace qm::bench
