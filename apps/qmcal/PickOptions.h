// The options of `qmcal pick`, read and checked in full before any window opens.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apps/qmcal/DateFormat.h"
#include "apps/qmcal/Values.h"

namespace qm::qmcal {

struct PickOptions {
  std::string title = "Pick a date";
  std::string text;                   // a line above the calendar; none when empty
  Date date;                          // the initial selection
  DateFormat format = DateFormat::Parse("%Y-%m-%d");
  std::optional<int32_t> timeoutSeconds;
  std::optional<int32_t> language;    // 0..9
  std::optional<int32_t> firstDay;    // 1..7, 1 = Sunday
  std::vector<MarkSpec> marks;
  std::string formFile;               // a stored form whose first calendar gives the settings
  bool singleClick = false;
  int32_t dpi = 0;                    // 0: the display's
  bool help = false;
};

// Reads pick's arguments; the parts of the initial date not given come from `today`. Throws UsageError
// naming the option for anything wrong, also a day the chosen month does not have.
PickOptions ParsePickOptions(const std::vector<std::string>& args, const Date& today);

}  // namespace qm::qmcal
