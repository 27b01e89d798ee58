// The calendar test fixture: pinned date, DPI and font, a calendar on a headless form, its drawing recorded.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "calendar/Calendar.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/container/FormHost.h"
#include "platform/draw/DrawOp.h"

namespace qm::calendar::test {

using platform::DrawKind;
using platform::DrawLog;
using platform::DrawOp;
using platform::OLE_COLOR;

constexpr OLE_COLOR Black = 0x000000;
constexpr OLE_COLOR White = 0xFFFFFF;
constexpr OLE_COLOR Blue = 0xFF0000;
constexpr OLE_COLOR Red = 0x0000FF;
constexpr OLE_COLOR Yellow = 0x00FFFF;
constexpr OLE_COLOR Green = 0x008000;
constexpr OLE_COLOR Grey = 0x808080;
constexpr OLE_COLOR ButtonFace = platform::SystemColor::ButtonFace;

// The calendar with its protected procedures opened to the tests, counting its resizes, its surface drawing into
// `recorder` from before the first resize and in the pinned face.
class TestCalendar : public qmCalendar {
 public:
  static std::shared_ptr<TestCalendar> Create() { return std::shared_ptr<TestCalendar>(new TestCalendar); }
  using qmCalendar::ClampSelectedDay;
  using qmCalendar::FindMark;
  using qmCalendar::HitTest;
  using qmCalendar::MutableState;
  using qmCalendar::RaiseKeyPress;
  using qmCalendar::RaiseOnCopies;
  using qmCalendar::RaiseOnSelection;

  void InitProperties() override;
  void Resize() override;

  DrawLog* recorder = nullptr;
  int resizes = 0;

 protected:
  TestCalendar() = default;
};

// One DrawCell as recorded.
struct CellOps {
  DrawOp clear, fill, frame, text;
};

// One Redraw as recorded: header band, title, arrowheads, refresh, the 49 cells, the rule.
struct RedrawOps {
  std::array<DrawOp, 6> band;
  DrawOp title;
  std::vector<DrawOp> arrows;
  DrawOp refresh;
  std::array<CellOps, 49> cells;
  DrawOp rule;
};

// Operations of one Redraw: 6 band, 1 title, 202 arrow lines, 1 refresh, 49 cells of 4, 1 rule.
constexpr size_t OpsPerRedraw = 6 + 1 + 202 + 1 + 49 * 4 + 1;

// The Redraws in a log, in order: each starts with the band's fill from (0, 0) in the header colour. A segment that
// does not have the shape of a Redraw fails the running test.
std::vector<RedrawOps> Redraws(const DrawLog& log);

class CalendarTest : public ::testing::Test {
 protected:
  void SetUp() override { Restart(96); }

  // A fresh headless screen at `dpi` with the date pinned to `today` and an empty form.
  void Restart(int dpi, platform::LocalDate today = {15, 3, 2001});
  // Places the calendar on the form, granted `width` x `height` twips (or as host->adjustSize decides).
  void Place(float width = 4200, float height = 3600);
  // Selects the date, language and first weekday directly in the state and repaints, recording only that repaint.
  void Show(int16_t day, int16_t month, int16_t year, int32_t language = 0, int32_t firstDayOfWeek = 1);

  // The last Redraw recorded.
  RedrawOps LastRedraw() const;
  const CalendarState& State() const { return calendar->State(); }
  platform::DrawingSurface& Surface() const { return calendar->picCalendar().Surface(); }
  // The picture's pixel (0x00BBGGRR) at a point of picCalendar's inner area in twips.
  uint32_t PixelAtTwips(float x, float y) const;

  std::unique_ptr<platform::HeadlessBackend> backend;
  std::unique_ptr<platform::FormHost> host;
  std::shared_ptr<TestCalendar> calendar;
  platform::ControlSite* site = nullptr;
  DrawLog log;
};

// Text of a whole number as the calendar prints it.
std::u16string Digits(int value);

}  // namespace qm::calendar::test
