// Soak of one calendar in the headless host: a million random input events, memory compared early and late.
//
// Usage: qm_soak [EVENTS [SEED]]. Prints the peak resident set after the first 10 000 events and at the end, and
// exits 1 when the end is more than 5 % above it (memory that grows with use), 0 otherwise. Not run by CI: it
// takes minutes.
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "calendar/Calendar.h"
#include "calendar/MonthMath.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/container/FormHost.h"
#include "platform/core/Error.h"
#include "platform/core/Messages.h"
#include "platform/core/Screen.h"
#include "platform/core/Window.h"

namespace {

using namespace qm::platform;
using qm::calendar::qmCalendar;

constexpr long EarlyEvents = 10000;
// Where the library's and the fonts' caches have levelled off: the growth after it is printed too.
constexpr long SettledEvents = 100000;

// A field of /proc/self/status in KiB (VmHWM: the peak resident set; VmRSS: the current one).
long StatusKiB(const std::string& field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field + ":", 0) == 0) return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
  return -1;
}

// Bytes malloc has handed out and not had back: a leak shows here exactly, without the resident set's noise.
long HeapKiB() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
}

// Bytes malloc holds from the system, in use or free: the heap's share of the resident set.
long ArenaKiB() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<long>((info.arena + info.hblkhd) / 1024);
}

class Soak {
 public:
  explicit Soak(uint32_t seed) : random_(seed) {
    ScreenMetrics screen;
    screen.dpi = 96;
    backend_ = std::make_unique<HeadlessBackend>(screen);
    backend_->SetToday({15, 3, 2001});
    host_ = std::make_unique<FormHost>();
    const float t = GetScreen().TwipsPerPixelX();
    host_->GetForm().Move(100 * t, 100 * t, 9000, 8000);
    host_->GetForm().Show();
    calendar_ = qmCalendar::Create();
    site_ = &host_->Add(calendar_, "qmCalendar1", 0, 0, 4200, 3600);
    // Handlers as a host writes them: now and then one moves the selection or fails.
    host_->onEvent = [this](ControlSite&, int32_t, std::vector<Variant>& args) {
      const uint32_t r = Below(100);
      if (r == 0) throw qm::Error(qm::ErrorNumber::InvalidPropertyValue, "Invalid property value");
      if (r == 1 && args.size() == 3) args[0].Assign(Variant(int16_t{1}));
    };
  }

  // One random event; errors a handler raises are part of the traffic.
  void Step() {
    try {
      Event();
    } catch (const qm::Error&) {
      ++errors_;
    }
  }
  long Errors() const { return errors_; }

 private:
  uint32_t Below(uint32_t n) { return std::uniform_int_distribution<uint32_t>(0, n - 1)(random_); }
  POINT AnyPoint() {
    POINT p{0, 0};
    ClientToScreen(calendar_->picCalendar().hWnd(), &p);
    return {p.x + static_cast<int32_t>(Below(320)) - 10, p.y + static_cast<int32_t>(Below(420)) - 10};
  }
  void Event() {
    static const int16_t keys[] = {13, 27, 33, 34, 35, 36, 37, 38, 39, 40, '7', 'a'};
    const uint32_t kind = Below(1000);
    if (kind < 300) backend_->MoveTo(AnyPoint());
    else if (kind < 450) backend_->Press(AnyPoint());
    else if (kind < 600) backend_->Release(AnyPoint());
    else if (kind < 700) backend_->Click(AnyPoint());
    else if (kind < 740) backend_->DoubleClick(AnyPoint());
    else if (kind < 880) Type(keys[Below(sizeof keys / sizeof keys[0])]);
    else if (kind < 960) backend_->Advance(Below(800));
    else if (kind < 975) SendMessageA(calendar_->MonthYearCombo().hWnd(), CB_SHOWDROPDOWN, Below(2), 0);
    else if (kind < 985) SetSomething();
    else if (kind < 995) Mark();
    else site_->SetHeight(static_cast<float>(3000 + 300 * Below(4)));
  }
  void Type(int16_t key) {
    if (!calendar_->picCalendar().HasFocus()) calendar_->picCalendar().SetFocus();
    backend_->Type(key);
  }
  void SetSomething() {
    switch (Below(5)) {
      case 0: calendar_->SetLanguage(static_cast<int32_t>(Below(10))); break;
      case 1: calendar_->SetFirstDayOfWeek(static_cast<int32_t>(1 + Below(7))); break;
      case 2: calendar_->SetSnglClckEvent(Below(2) == 0); break;
      case 3: calendar_->SetSelectedDateYear(static_cast<int16_t>(1990 + Below(20))); break;
      default: calendar_->SetToolTipText(u"tip " + std::u16string(Below(40), u'x')); break;
    }
  }
  // Marks in the shown month, cleared every thousand so that the table holds a bounded number.
  void Mark() {
    if (++marks_ % 1000 == 0) {
      calendar_->UnMarkAll();
      return;
    }
    int16_t day = static_cast<int16_t>(1 + Below(28));
    int16_t month = calendar_->SelectedDateMonth(), year = calendar_->SelectedDateYear();
    calendar_->MarkDate(day, month, year, Below(0xFFFFFF), Below(0xFFFFFF));
  }

  std::mt19937 random_;
  std::unique_ptr<HeadlessBackend> backend_;
  std::unique_ptr<FormHost> host_;
  std::shared_ptr<qmCalendar> calendar_;
  ControlSite* site_ = nullptr;
  long errors_ = 0;
  long marks_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const long events = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000000;
  const uint32_t seed = argc > 2 ? static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10)) : 11;
  if (events <= EarlyEvents) {
    std::fprintf(stderr, "usage: %s [EVENTS (more than %ld) [SEED]]\n", argv[0], EarlyEvents);
    return 2;
  }
  Soak soak(seed);
  const auto start = std::chrono::steady_clock::now();
  long early = 0, settled = 0, earlyHeap = 0, maxHeap = 0, earlyAnon = 0, earlyFile = 0;
  for (long i = 1; i <= events; ++i) {
    soak.Step();
    if (i == EarlyEvents) {
      early = StatusKiB("VmHWM");
      earlyHeap = HeapKiB();
      earlyAnon = StatusKiB("RssAnon");
      earlyFile = StatusKiB("RssFile");
    }
    if (i == SettledEvents) settled = StatusKiB("VmHWM");
    if (i % 100000 == 0) {
      maxHeap = std::max(maxHeap, HeapKiB());
      std::printf("%ld events: peak %ld KiB, resident %ld KiB, heap in use %ld KiB of %ld KiB\n", i, StatusKiB("VmHWM"),
                  StatusKiB("VmRSS"), HeapKiB(), ArenaKiB());
      std::fflush(stdout);
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const long late = StatusKiB("VmHWM");
  const double growth = 100.0 * (static_cast<double>(late) - early) / static_cast<double>(early);
  std::printf("events %ld in %.1f s (%.0f/s), handler errors %ld\n", events, seconds, events / seconds, soak.Errors());
  std::printf("peak RSS after %ld events: %ld KiB; at the end: %ld KiB; growth %.2f %%\n", EarlyEvents, early, late,
              growth);
  std::printf("heap in use after %ld events: %ld KiB; at most %ld KiB at the checkpoints; at the end %ld KiB\n",
              EarlyEvents, earlyHeap, maxHeap, HeapKiB());
  if (settled > 0)
    std::printf("peak RSS after %ld events: %ld KiB; growth from there to the end %.2f %%\n", SettledEvents, settled,
                100.0 * (static_cast<double>(late) - settled) / static_cast<double>(settled));
  std::printf("resident after %ld events: %ld KiB anonymous, %ld KiB of files; at the end: %ld KiB, %ld KiB\n",
              EarlyEvents, earlyAnon, earlyFile, StatusKiB("RssAnon"), StatusKiB("RssFile"));
  return growth > 5.0 ? 1 : 0;
}
