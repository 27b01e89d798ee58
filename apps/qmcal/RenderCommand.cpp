// `qmcal render`: one calendar on the headless screen, written as a PNG.
#include "apps/qmcal/Commands.h"

#include <optional>
#include <ostream>

#include "apps/qmcal/CalendarForm.h"
#include "apps/qmcal/Options.h"
#include "apps/qmcal/Report.h"
#include "apps/qmcal/Usage.h"
#include "apps/qmcal/Values.h"
#include "calendar/MonthMath.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Clock.h"
#include "platform/core/Error.h"
#include "platform/core/MessageText.h"
#include "platform/core/Numbers.h"
#include "platform/core/Window.h"
#include "platform/draw/Compositor.h"

namespace qm::qmcal {

namespace {

struct RenderOptions {
  std::optional<Date> date;
  std::optional<int32_t> language, firstDay;
  std::optional<float> height;
  FormFileOption formFile;
  int32_t dpi = 96;
  std::vector<MarkSpec> marks;
  std::string output;
  bool openList = false;
  bool help = false;
};

using Option = const ParsedOption&;

constexpr OptionRow<RenderOptions> RenderOptionRows[] = {
    {{"date", "YYYY-MM-DD", "the selected date (default today)"},
     [](RenderOptions& r, Option o) { r.date = ParseIsoDate(o.value, o.Spelling()); }},
    {{"language", "N", "0..9 or a language's name (default 0, English)"},
     [](RenderOptions& r, Option o) { r.language = ParseLanguage(o.value, o.Spelling()); }},
    {{"first-day", "N", "first column of the week, 1..7 (1 = Sunday) or a weekday's name (default 1)"},
     [](RenderOptions& r, Option o) { r.firstDay = ParseWeekday(o.value, o.Spelling()); }},
    {{"height", "TWIPS", "the height the calendar is granted (default 3600); its width is 7/6 of it"},
     [](RenderOptions& r, Option o) { r.height = static_cast<float>(ParseInteger(o.value, o.Spelling(), 1, 30000)); }},
    {{"dpi", "N", "the screen's dots per inch (default 96)"},
     [](RenderOptions& r, Option o) { r.dpi = static_cast<int32_t>(ParseInteger(o.value, o.Spelling(), 48, 960)); }},
    {{"mark", "YYYY-MM-DD[:FORE:BACK]", "a marked date in its colours (0xBBGGRR); repeatable"},
     [](RenderOptions& r, Option o) { r.marks.push_back(ParseMark(o.value, o.Spelling())); }},
    {{"form", "FILE", "the first calendar of a stored form, with its settings and size"},
     [](RenderOptions& r, Option o) { r.formFile = CheckedFormFile(o.value, o.Spelling()); }},
    {{"open-list", nullptr, "the month/year list open on the title, the whole screen in the picture"},
     [](RenderOptions& r, Option) { r.openList = true; }},
    {{"o", "FILE.png", "where the picture goes", "output"}, [](RenderOptions& r, Option o) { r.output = o.value; }},
};

constexpr auto RenderOptionList = UsagesOf(RenderOptionRows);

}  // namespace

constinit const CommandUsage RenderUsage = {"render", "[OPTIONS] -o FILE.png",
                                            "renders a calendar on a headless screen into a PNG",
                                            "Renders one calendar on a headless screen and writes its picture.",
                                            RenderOptionList};

namespace {

// Where the form lies when the whole screen is pictured, twips from the screen's corner.
constexpr float FormOffset = 2400;

// The largest picture rendered, in pixels on a side.
constexpr int64_t MaxPicturePixels = 8000;

// The picture is always a PNG: a name with another extension (x.jpg) would hold what its name does not say.
void CheckPictureName(const std::string& output) {
  const size_t slash = output.rfind('/');
  const size_t dot = output.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return;
  const std::string extension = AsciiLower(output.substr(dot + 1));
  if (extension != "png" && !extension.empty())
    throw UsageError("-o " + platform::PrintableText(output) + ": the picture is written as PNG; name a .png file");
}

RenderOptions ReadOptions(const std::vector<std::string>& args) {
  ParsedArgs parsed = ParseArgs(args, OptionSpecs(RenderUsage));
  if (!parsed.positional.empty()) throw UsageError("unexpected argument \"" + parsed.positional[0] + "\"");
  RenderOptions r;
  ApplyOptions(parsed.options, RenderOptionRows, r, r.help);
  if (r.help) return r;
  if (r.output.empty()) throw UsageError("-o FILE.png is required (where the picture goes)");
  CheckPictureName(r.output);
  r.marks = LastMarkOfEachDate(r.marks);
  const int64_t height = static_cast<int64_t>(r.height.value_or(DefaultCalendarHeight));
  if (static_cast<double>(calendar::ShapeWidth(static_cast<double>(height))) * r.dpi / 1440.0 > MaxPicturePixels)
    throw UsageError("--height=" + std::to_string(height) + " at --dpi=" + std::to_string(r.dpi) +
                     ": the picture would be more than " + std::to_string(MaxPicturePixels) + " pixels wide");
  return r;
}

void Render(const RenderOptions& r) {
  platform::ScreenMetrics screen;
  screen.dpi = r.dpi;
  platform::HeadlessBackend backend(screen);
  // The calendar starts on today's date: the headless clock's today is the chosen date.
  const platform::LocalDate today = platform::RealClock().Today();
  backend.SetToday(r.date ? platform::LocalDate{r.date->day, r.date->month, r.date->year} : today);
  CalendarForm form;
  if (r.formFile.Empty()) {
    const float height = r.height.value_or(DefaultCalendarHeight);
    form.PlaceNew(0, 0, height, calendar::ShapeWidth(height));
  } else {
    try {
      form.Load(std::move(*r.formFile.parsed), r.formFile.path);
    } catch (const Error& e) {
      // No memory is no fault of the form file given: the command failed (status 3), its message names the file.
      if (e.Number() == ErrorNumber::OutOfMemory) throw;
      throw UsageError("--form " + r.formFile.path + ": " + e.what());
    }
    form.Site().SetPosition(0, 0);
    if (r.height) form.Site().SetHeight(*r.height);
  }
  // With the list open the whole screen shows, and the list opens around the title: the form keeps off the edge.
  const float at = r.openList ? FormOffset : 0;
  form.GetForm().Move(at, at, form.Site().Width(), form.Site().Height());
  form.GetForm().Show();
  if (r.language) form.SetLanguage(*r.language);
  if (r.firstDay) form.SetFirstDayOfWeek(*r.firstDay);
  for (const MarkSpec& mark : r.marks) form.Mark(mark);
  platform::PumpMessages();
  if (!r.openList) {
    backend.SnapshotWindowPng(form.ControlWindow(), r.output);
    return;
  }
  // A press on the title opens the list, which stays open while the button is held.
  platform::RECT title;
  platform::GetWindowRect(form.Calendar().MonthYearCombo().hWnd(), &title);
  backend.Press(platform::POINT{(title.left + title.right) / 2, (title.top + title.bottom) / 2});
  backend.SnapshotScreenPng(r.output);
}

}  // namespace

int RunRender(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream& err) {
  const Reporter report(err, "render");
  RenderOptions options;
  try {
    options = ReadOptions(args);
  } catch (const UsageError& e) {
    return report.Fail(ExitUsage, e.what());
  }
  if (options.help) {
    out << FormatHelp(RenderUsage);
    return ExitOk;
  }
  try {
    Render(options);
  } catch (const UsageError& e) {
    return report.Fail(ExitUsage, e.what());
  } catch (const Error& e) {
    return report.Fail(ExitFailed, e.what());
  }
  return ExitOk;
}

}  // namespace qm::qmcal
