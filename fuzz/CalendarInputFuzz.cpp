// Fuzz target of calendar input: presses, moves, releases, keys, ticks, resizes and property sets on one calendar,
// the month list included, with handlers that throw, write their arguments and call the calendar back.
#include <memory>
#include <string>
#include <vector>

#include "calendar/Calendar.h"
#include "calendar/MonthMath.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/container/FormHost.h"
#include "platform/core/Error.h"
#include "platform/core/Window.h"
#include "platform/draw/Font.h"

namespace qm::fuzz {
namespace {

using namespace qm::platform;
using qm::calendar::IsValidDate;
using qm::calendar::qmCalendar;

struct Date {
  int16_t day = 0, month = 0, year = 0;
  bool operator==(const Date&) const = default;
};

// What a handler does with an event, chosen by the input when the event arrives.
enum class HandlerAct { Nothing, Throw, WriteValid, WriteInvalid, SetProperty, Mark, OpenList, CloseList, Count };

struct Run {
  FuzzInput* in = nullptr;
  std::unique_ptr<HeadlessBackend> backend;
  std::unique_ptr<FormHost> host;
  std::shared_ptr<qmCalendar> calendar;
  ControlSite* site = nullptr;
  // Something stored a date the calendar cannot hold during the current step: a property set, or a handler's
  // write on the stored selection. Input may then leave it so.
  bool storedInvalid = false;
  int handlerDepth = 0;
};

Date Selection(const Run& r) {
  return {r.calendar->SelectedDateDay(), r.calendar->SelectedDateMonth(), r.calendar->SelectedDateYear()};
}

bool Valid(const Date& d) { return IsValidDate({d.day, d.month, d.year}); }

Date AnyValidDate(FuzzInput& in) {
  Date d;
  d.year = static_cast<int16_t>(qm::calendar::MinYear + in.Below(qm::calendar::MaxYear - qm::calendar::MinYear + 1));
  d.month = static_cast<int16_t>(1 + in.SmallBelow(12));
  d.day = static_cast<int16_t>(1 + in.SmallBelow(static_cast<uint8_t>(qm::calendar::DaysInMonth({d.month, d.year}))));
  return d;
}

// A 16-bit value near the edges or anywhere.
int16_t AnyInt16(FuzzInput& in) {
  static const int16_t edges[] = {0, -1, 1, 12, 13, 28, 29, 31, 32, 99, 100, 9999, 10000, 32767, -32768};
  if (in.Bool()) return edges[in.SmallBelow(sizeof edges / sizeof edges[0])];
  return static_cast<int16_t>(in.U16());
}

void SetProperty(Run& r, FuzzInput& in) {
  qmCalendar& c = *r.calendar;
  switch (in.SmallBelow(10)) {
    case 0: c.SetSelectedDateDay(AnyInt16(in)); break;
    case 1: c.SetSelectedDateMonth(AnyInt16(in)); break;
    case 2: c.SetSelectedDateYear(AnyInt16(in)); break;
    case 3: {
      Date d = AnyValidDate(in);
      c.SetSelectedDateYear(d.year);
      c.SetSelectedDateMonth(d.month);
      c.SetSelectedDateDay(d.day);
      break;
    }
    case 4: c.SetLanguage(static_cast<int32_t>(in.SmallBelow(12)) - 1); break;
    case 5: c.SetFirstDayOfWeek(static_cast<int32_t>(in.SmallBelow(9))); break;
    case 6: c.SetSnglClckEvent(in.Bool()); break;
    case 7: c.SetDblClckEvent(in.Bool()); break;
    case 8: c.SetReturnkeyEvent(in.Bool()); break;
    default: {
      FontPtr font = Font::Create("DejaVu Sans", static_cast<float>(in.SmallBelow(40)) + 0.25f);
      c.SetFont(font);
      break;
    }
  }
  if (!Valid(Selection(r))) r.storedInvalid = true;
}

void Mark(Run& r, FuzzInput& in) {
  int16_t day = AnyInt16(in), month = AnyInt16(in), year = AnyInt16(in);
  if (in.SmallBelow(4) == 0) {
    r.calendar->UnMarkAll();
  } else {
    Date d = Selection(r);
    if (in.Bool()) d = {day, month, year};
    const auto fore = static_cast<OLE_COLOR>(in.U32() & 0xFFFFFF);
    const auto back = static_cast<OLE_COLOR>(in.U32() & 0xFFFFFF);
    r.calendar->MarkDate(d.day, d.month, d.year, fore, back);
  }
}

// Opens or closes the month list as the calendar's own title press does, by message.
void ShowList(Run& r, bool open) {
  SendMessageA(r.calendar->MonthYearCombo().hWnd(), CB_SHOWDROPDOWN, open ? 1 : 0, 0);
}

void WriteArguments(Run& r, std::vector<Variant>& args, const Date& d) {
  if (args.size() != 3) return;
  args[0].Assign(Variant(d.day));
  args[1].Assign(Variant(d.month));
  args[2].Assign(Variant(d.year));
  if (!Valid(d)) r.storedInvalid = true;
}

void Handle(Run& r, int32_t id, std::vector<Variant>& args) {
  FuzzInput& in = *r.in;
  if (r.handlerDepth > 2) return;
  ++r.handlerDepth;
  struct Leave {
    Run& r;
    ~Leave() { --r.handlerDepth; }
  } leave{r};
  auto act = static_cast<HandlerAct>(in.SmallBelow(static_cast<uint8_t>(HandlerAct::Count)));
  FuzzTrace("event " + std::to_string(id) + " act " + std::to_string(static_cast<int>(act)));
  switch (act) {
    case HandlerAct::Nothing: break;
    case HandlerAct::Throw: throw Error(ErrorNumber::InvalidPropertyValue, "Invalid property value");
    case HandlerAct::WriteValid: WriteArguments(r, args, AnyValidDate(in)); break;
    case HandlerAct::WriteInvalid: {
      Date d;
      d.day = AnyInt16(in);
      d.month = AnyInt16(in);
      d.year = AnyInt16(in);
      WriteArguments(r, args, d);
      if (args.size() == 1) args[0].Assign(Variant(AnyInt16(in)));
      break;
    }
    case HandlerAct::SetProperty: SetProperty(r, in); break;
    case HandlerAct::Mark: Mark(r, in); break;
    case HandlerAct::OpenList: ShowList(r, true); break;
    case HandlerAct::CloseList: ShowList(r, false); break;
    default: break;
  }
}

// A screen point mostly on the form (and so on the calendar or its list), sometimes far outside.
POINT AnyPoint(Run& r, FuzzInput& in) {
  POINT p{0, 0};
  ClientToScreen(r.calendar->picCalendar().hWnd(), &p);
  if (in.SmallBelow(16) == 0) return {in.I32(), in.I32()};
  p.x += static_cast<int32_t>(in.Below(420)) - 20;
  p.y += static_cast<int32_t>(in.Below(460)) - 20;
  return p;
}

MouseButton AnyButton(FuzzInput& in) {
  static const MouseButton buttons[] = {MouseButton::Left, MouseButton::Left, MouseButton::Right, MouseButton::Middle};
  return buttons[in.SmallBelow(4)];
}

int16_t AnyKey(FuzzInput& in) {
  static const int16_t keys[] = {13, 27, 32, 33, 34, 35, 36, 37, 38, 39, 40, 9, 8, 65, 115};
  if (in.SmallBelow(4) == 0) return static_cast<int16_t>(in.U16());
  return keys[in.SmallBelow(sizeof keys / sizeof keys[0])];
}

// A side to resize to, twips: mostly up to a calendar and a little more, now and then up to twice that. Every step
// repaints the whole picture, so its area decides how many inputs a second the target runs; the larger sides
// reach no branch the smaller ones miss.
float AnyExtent(FuzzInput& in) { return static_cast<float>(in.Below(in.SmallBelow(8) == 0 ? 9000 : 5000)) - 500; }

// One input operation; what leaves it other than qm::Error fails the run.
void Operate(Run& r, FuzzInput& in) {
  uint8_t op = in.SmallBelow(12);
  FuzzTrace("op " + std::to_string(op));
  switch (op) {
    // The point, then the button: each read its own statement, in the order the corpus was made in.
    case 0: {
      const POINT p = AnyPoint(r, in);
      r.backend->Press(p, AnyButton(in));
      break;
    }
    case 1: {
      const POINT p = AnyPoint(r, in);
      r.backend->Release(p, AnyButton(in));
      break;
    }
    case 2: r.backend->MoveTo(AnyPoint(r, in)); break;
    case 3: {
      const POINT p = AnyPoint(r, in);
      r.backend->Click(p, AnyButton(in));
      break;
    }
    case 4: r.backend->DoubleClick(AnyPoint(r, in)); break;
    case 5: {
      int16_t key = AnyKey(in);
      r.backend->Type(key, static_cast<int16_t>(in.SmallBelow(8)));
      break;
    }
    case 6: r.backend->KeyPress(static_cast<int16_t>(in.U16())); break;
    case 7: r.backend->Advance(static_cast<int64_t>(in.U16())); break;
    case 8: {
      float width = AnyExtent(in);
      float height = AnyExtent(in);
      r.site->SetWidth(width);
      r.site->SetHeight(height);
      break;
    }
    case 9: SetProperty(r, in); break;
    case 10: Mark(r, in); break;
    default: ShowList(r, in.Bool()); break;
  }
}

void Step(Run& r, FuzzInput& in) {
  const Date before = Selection(r);
  r.storedInvalid = false;
  bool failed = false;
  try {
    Operate(r, in);
  } catch (const Error&) {
    failed = true;
  } catch (const std::exception& e) {
    FuzzFail(std::string("an input step threw: ") + e.what());
  }
  const Date after = Selection(r);
  // From a date a property set stored as given (a year past 9999, a 31 June) input may move the parts it moves
  // and keep the rest; from a valid date it must reach a valid one.
  if (failed || r.storedInvalid || after == before || !Valid(before)) return;
  FuzzCheck(Valid(after), "input left the date " + std::to_string(after.day) + "." + std::to_string(after.month) + "." +
                              std::to_string(after.year) + " with no error and nothing storing it");
}

}  // namespace
}  // namespace qm::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qm::fuzz;
  using namespace qm::platform;
  FuzzInput in(data, size);
  Run r;
  r.in = &in;
  ScreenMetrics screen;
  screen.dpi = in.SmallBelow(4) == 0 ? 144 : 96;
  r.backend = std::make_unique<HeadlessBackend>(screen);
  r.backend->SetToday({15, 3, 2001});
  r.host = std::make_unique<FormHost>();
  const float t = GetScreen().TwipsPerPixelX();
  r.host->GetForm().Move(100 * t, 100 * t, 6000, 5000);
  r.host->GetForm().Show();
  r.calendar = qmCalendar::Create();
  r.site = &r.host->Add(r.calendar, "qmCalendar1", 0, 0, 4200, 3600);
  r.host->onEvent = [&r](ControlSite&, int32_t id, std::vector<Variant>& args) { Handle(r, id, args); };
  FuzzCheck(Valid(Selection(r)), "a new calendar holds no valid date");
  for (int steps = 0; !in.Empty() && steps < 64; ++steps) Step(r, in);
  r.host.reset();
  r.calendar.reset();
  r.backend.reset();
  ResetWindowLayer();
  return 0;
}
