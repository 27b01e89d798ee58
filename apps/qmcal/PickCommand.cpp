// `qmcal pick`: the date picker in a real window, for people and shell scripts.
#include <ostream>

#include "apps/qmcal/Commands.h"
#include "apps/qmcal/Options.h"
#include "apps/qmcal/PickDialog.h"
#include "apps/qmcal/PickOptions.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Clock.h"
#include "platform/core/Error.h"
#include "platform/core/UnhandledError.h"

namespace qm::qmcal {

namespace {

const char* const NoDisplayHelp =
    "qmcal pick needs a display. Without one, run it on a virtual X server, for example\n"
    "  xvfb-run qmcal pick ...            or   scripts/run.sh --xvfb ...\n"
    "or use the headless commands: qmcal render (a picture) and qmcal host (a scripted calendar).\n";

int ShowPicker(const PickOptions& options, std::ostream& out, std::ostream& err) {
  std::unique_ptr<platform::SdlBackend> backend;
  try {
    backend = std::make_unique<platform::SdlBackend>(platform::SdlOptions{options.dpi});
  } catch (const Error& e) {
    err << "qmcal pick: " << e.what() << "\n" << NoDisplayHelp;
    return ExitFailed;
  }
  // An error escaping the calendar while the loop delivers input is reported and the dialog goes on.
  platform::SetUnhandledErrorHandler([&err](std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const Error& e) {
      err << "qmcal pick: error " << e.Number() << ": " << e.what() << "\n";
    }
  });
  std::unique_ptr<PickDialog> dialog;
  try {
    dialog = std::make_unique<PickDialog>(options);
  } catch (const Error& e) {
    // A stored form that does not load is found out before the dialog shows: a bad option like any other.
    if (options.formFile.empty()) {
      err << "qmcal pick: " << e.what() << "\n";
      return ExitFailed;
    }
    err << "qmcal pick: --form=" << options.formFile << ": " << e.what() << "\n";
    return ExitUsage;
  }
  PickDialog::Outcome outcome = dialog->Run();
  Date picked = dialog->Picked();
  dialog.reset();
  platform::SetUnhandledErrorHandler(nullptr);
  switch (outcome) {
    case PickDialog::Outcome::Picked:
      out << options.format.Format(picked.day, picked.month, picked.year) << "\n";
      out.flush();
      return ExitOk;
    case PickDialog::Outcome::TimedOut: return ExitTimeout;
    case PickDialog::Outcome::Cancelled: return ExitCancelled;
  }
  return ExitCancelled;
}

}  // namespace

int RunPick(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream& err) {
  const platform::LocalDate today = platform::RealClock().Today();
  PickOptions options;
  try {
    options = ParsePickOptions(args, Date{today.day, today.month, today.year});
  } catch (const UsageError& e) {
    err << "qmcal pick: " << e.what() << "\n";
    return ExitUsage;
  }
  if (options.help) {
    out << FormatHelp(PickUsage);
    return ExitOk;
  }
  return ShowPicker(options, out, err);
}

}  // namespace qm::qmcal
