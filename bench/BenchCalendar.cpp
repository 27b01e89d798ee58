// The benchmarks' world: headless screen, form and placed calendars, and the screen pixels of their cells.
#include "bench/BenchCalendar.h"

#include "platform/core/Numbers.h"
#include "platform/core/Screen.h"
#include "platform/core/Window.h"
#include "platform/draw/Font.h"

namespace qm::bench {

namespace {
// Made at the first KeepWorld, after the text renderer's caches, and so ended before them at exit.
std::shared_ptr<void>& Kept() {
  static std::shared_ptr<void> kept;
  return kept;
}
}  // namespace

void KeepWorld(std::shared_ptr<void> holder) { Kept() = std::move(holder); }

BenchWorld::BenchWorld(int32_t dpi) {
  Kept().reset();
  platform::ScreenMetrics screen;
  screen.dpi = dpi;
  backend_ = std::make_unique<platform::HeadlessBackend>(screen);
  backend_->SetToday({15, 3, 2001});
  host_ = std::make_unique<platform::FormHost>();
  host_->SetAmbientFont(platform::Font::Create("MS Sans Serif", 8.25));
  // A shown form 100 pixels in from the left of the screen and 300 down, large enough for a calendar, takes input;
  // the month/year list opens around the pointer on its title, inside the screen.
  const float t = platform::GetScreen().TwipsPerPixelX();
  host_->GetForm().Move(100 * t, 300 * t, 6000, 5000);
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
  return SurfaceOnScreen(calendar, s.GridLeft + (cell % 7 + 0.5) * s.CellWidth,
                         s.GridTop + (cell / 7 + 0.5) * s.CellHeight);
}

platform::POINT BenchWorld::SurfaceOnScreen(const calendar::qmCalendar& calendar, double x, double y) const {
  const platform::ScreenMetrics& screen = platform::GetScreen();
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
