// `qmcal pick`: the date picker in a real window, for people and shell scripts.
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <ostream>
#include <vector>

#include "apps/qmcal/ButtonOrder.h"
#include "apps/qmcal/Commands.h"
#include "apps/qmcal/DesktopSession.h"
#include "apps/qmcal/Options.h"
#include "apps/qmcal/PickDialog.h"
#include "apps/qmcal/PickFonts.h"
#include "apps/qmcal/PickOptions.h"
#include "apps/qmcal/Report.h"
#include "apps/qmcal/Translations.h"
#include "apps/qmcal/UserLocale.h"
#include "calendar/LocaleNames.h"
#include "platform/core/Clock.h"
#include "platform/core/Error.h"
#include "platform/core/MessageText.h"

namespace qm::qmcal {

namespace {

const char* const NoDisplayHelp =
    "qmcal pick needs a display. Without one, run it on a virtual X server, for example\n"
    "  xvfb-run qmcal pick ...            or   scripts/run.sh --xvfb ...\n"
    "or use the headless commands: qmcal render (a picture) and qmcal host (a scripted calendar).\n";

// SIGINT and SIGTERM end the picker at once with 128 + the signal's number, as a shell reports a program the
// signal ended; nothing is printed, and _exit is safe inside a handler.
extern "C" void EndBySignal(int signal) { _exit(128 + signal); }

// The signals of the two that the program was started with ignored (nohup, a background job of a script that
// is no terminal's): they stay ignored, as a program is expected to leave them.
std::vector<int> InheritedIgnoredSignals() {
  std::vector<int> ignored;
  for (int signal : {SIGINT, SIGTERM}) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) ignored.push_back(signal);
  }
  return ignored;
}

void EndBySignals(const std::vector<int>& ignored) {
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM}) {
    const bool keepIgnored = std::find(ignored.begin(), ignored.end(), signal) != ignored.end();
    action.sa_handler = keepIgnored ? SIG_IGN : EndBySignal;
    sigaction(signal, &action, nullptr);
  }
}

int ShowPicker(PickOptions options, const TimeLocale& locale, std::ostream& out, const Reporter& report) {
  // The display of --display, also for the programs the picker starts (the about box's opener), as GTK sets it.
  if (!options.display.empty()) setenv("DISPLAY", options.display.c_str(), 1);
  const std::vector<int> ignored = InheritedIgnoredSignals();
  // The picker's controls take no typed text: no input method or compose table to set up.
  const std::unique_ptr<DesktopSession> desktop = DesktopSession::Open(platform::DesktopOptions{options.dpi, false},
                                                                       report, NoDisplayHelp);
  if (!desktop) return ExitFailed;
  // The buttons in the order the desktop's settings manager asks for, else the one its name gives.
  const char* desktops = std::getenv("XDG_CURRENT_DESKTOP");
  options.okBeforeCancel = PutsOkFirst(desktops ? desktops : "",
                                       desktop->Backend().DesktopSettingInteger("Gtk/AlternativeButtonOrder"));
  // The backend answers these signals by asking to quit, which would read as a cancel.
  EndBySignals(ignored);
  // Fonts before anything draws: the picker's own when they do for all it shows.
  UsePickerFonts(options);
  std::unique_ptr<PickDialog> dialog;
  try {
    dialog = std::make_unique<PickDialog>(options);
  } catch (const Error& e) {
    // A stored form that does not load is found out before the dialog shows: a bad option like any other.
    // No memory is no fault of the form file given: the command failed.
    if (options.formFile.Empty() || e.Number() == ErrorNumber::OutOfMemory) return report.Fail(ExitFailed, e.what());
    return report.Fail(ExitUsage, "--form=" + platform::PrintableText(options.formFile.path) + ": " + e.what());
  }
  const PickDialog::Outcome outcome = dialog->Run();
  const Date picked = dialog->Picked();
  const std::string label = dialog->PressedLabel();
  dialog.reset();
  // A display that went away took the user's answer with it: no date, and the status of a lost display.
  if (desktop->Backend().ConnectionLost()) return report.Fail(ExitFailed, "lost the connection to the display");
  switch (outcome) {
    case PickDialog::Outcome::Picked:
    case PickDialog::Outcome::TimedOut:
      // The status stands only once the date is written out (the command's caller checks the output).
      out << options.format.Format(picked, locale.Handle()) << "\n";
      return outcome == PickDialog::Outcome::Picked ? ExitOk : ExitTimeout;
    case PickDialog::Outcome::ExtraButton: out << label << "\n"; return ExitCancelled;
    case PickDialog::Outcome::Cancelled: return ExitCancelled;
  }
  return ExitCancelled;
}

}  // namespace

int RunPick(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream& err) {
  const Reporter report(err, "pick");
  const platform::LocalDate today = platform::RealClock().Today();
  PickOptions options;
  try {
    options = ParsePickOptions(args, Date{today.day, today.month, today.year});
  } catch (const UsageError& e) {
    return report.Fail(ExitUsage, e.what());
  }
  if (options.help) {
    out << FormatHelp(PickUsage);
    return ExitOk;
  }
  // The calendar speaks the locale's language and starts its weeks on the locale's day unless told; the date
  // is printed in the locale in force, or with --language in that language's own where the machine has it.
  TimeLocale inForce = TimeLocale::Environment();
  // A language of the calendar's ten by its tables; any other by the locale's own names.
  const calendar::LocaleCalendar fromLocale = calendar::CalendarOfLocale(EnvironmentTimeLocaleName());
  options.localeLanguage = fromLocale.Language;
  options.localeNames = fromLocale.Names;
  options.localeFirstDay = inForce.FirstWeekday();
  options.localeRightToLeft = IsRightToLeftLocaleName(EnvironmentMessagesLocaleName());
  // The dialog's texts follow the messages' locale.
  options.localeTexts = TranslatedDialogTexts();
  std::optional<TimeLocale> ofLanguage;
  if (options.language) ofLanguage = TimeLocale::OfLanguage(*options.language, inForce);
  return ShowPicker(std::move(options), ofLanguage ? *ofLanguage : inForce, out, report);
}

}  // namespace qm::qmcal
