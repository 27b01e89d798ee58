// The clock in force: the backend's, or the machine's real time and local date.
#include "platform/core/Clock.h"

#include <chrono>
#include <ctime>

namespace qm::platform {
namespace {

// Supplies the time and date through one replaceable clock, falling back to the machine's own when
// none is installed.
class MachineClock final : public Clock {
 public:
  int64_t NowMs() const override {
    using namespace std::chrono;
    // The steady clock does not jump when the system time is changed, so differences stay usable
    // as intervals.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  }
  LocalDate Today() const override {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // The C library counts months from 0 and years from 1900: tm_mon 5 becomes 6, and tm_year 124
    // becomes 2024.
    return LocalDate{static_cast<int16_t>(local.tm_mday), static_cast<int16_t>(local.tm_mon + 1),
                     static_cast<int16_t>(local.tm_year + 1900)};
  }
};

// Only a pointer is kept, so an installed clock must outlive its use here.
const Clock* current = nullptr;

}  // namespace

const Clock& RealClock() {
  static MachineClock clock;
  return clock;
}

const Clock& GetClock() { return current ? *current : RealClock(); }
void SetClock(const Clock* clock) { current = clock; }

}  // namespace qm::platform
