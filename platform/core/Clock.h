// The platform clock: milliseconds for timers and double clicks, and today's local date.
#pragma once
#include <cstdint>

#include "platform/core/RuntimeExport.h"

namespace qm::platform {

struct LocalDate {
  int16_t day = 1, month = 1, year = 2000;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t NowMs() const = 0;    // monotonic milliseconds
  virtual LocalDate Today() const = 0;  // the local calendar date
};

// The clock in force; the backend installs one. Without a backend a real-time clock is used.
const Clock& GetClock();
QM_RUNTIME void SetClock(const Clock* clock);  // nullptr restores the real-time clock

// The real-time clock of the machine (steady time, local date).
QM_RUNTIME const Clock& RealClock();

}  // namespace qm::platform
