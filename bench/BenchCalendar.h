// The benchmarks' world: a headless screen at a density, a form, and calendars placed on it at 4200 x 3600 twips.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "calendar/Calendar.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/container/FormHost.h"
#include "platform/core/Types.h"

namespace qm::bench {

// The calendar's size in twips: 280 x 240 pixels at 96 DPI, the size the peers paint at.
constexpr float CalendarWidth = 4200;
constexpr float CalendarHeight = 3600;

// The calendar with its state opened to the benchmarks, which set the selection and settings directly and repaint
// with Redraw, as the property setters do.
class BenchCalendar : public calendar::qmCalendar {
 public:
  static std::shared_ptr<BenchCalendar> Create() { return std::shared_ptr<BenchCalendar>(new BenchCalendar); }
  using qmCalendar::MutableState;

  // Shows day 1..28 of the shown month as selected: the state changes and the whole face is painted.
  void SelectDay(int16_t day);

 protected:
  BenchCalendar() = default;
};

class BenchWorld {
 public:
  // A fresh headless screen at `dpi` with today pinned to 15 March 2001, and an empty form.
  explicit BenchWorld(int32_t dpi = 96);
  ~BenchWorld();

  // Places a new calendar on the form, painted once by its first resize.
  BenchCalendar& Add(const std::string& name, float left = 0, float top = 0);
  platform::FormHost& Host() { return *host_; }
  platform::HeadlessBackend& Backend() { return *backend_; }

  // The screen pixel at the centre of grid cell 7..48 of a calendar (a day cell), for input.
  platform::POINT CellOnScreen(const calendar::qmCalendar& calendar, int16_t cell) const;
  // The screen pixel of a point of picCalendar's inner area in twips.
  platform::POINT SurfaceOnScreen(const calendar::qmCalendar& calendar, double x, double y) const;

 private:
  std::unique_ptr<platform::HeadlessBackend> backend_;
  std::unique_ptr<platform::FormHost> host_;
};

// Keeps a world (or what holds one) alive past the benchmark that made it, for setups that take seconds, until the
// next BenchWorld is made: one screen exists at a time, and making a world ends the kept one first.
void KeepWorld(std::shared_ptr<void> holder);

// Marks `count` distinct dates, one in four of them in March 2001 or its neighbours' years so that some show.
void MarkMany(calendar::qmCalendar& calendar, int32_t count);

}  // namespace qm::bench
