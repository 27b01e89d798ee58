// One-line messages of the commands, the checked end of their output, and outside text made valid UTF-8.
#include "apps/qmcal/Report.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <ostream>

#include "apps/qmcal/Options.h"
#include "platform/core/MessageText.h"
#include "platform/draw/TextRenderer.h"

namespace qm::qmcal {

// Prefixes each message with the command's name and turns failed output into a failing status. The
// lead is built once here and Line puts it before the text, so Fail and CheckedOutput share one
// format. CloseStandardOutput reports nothing itself: it leaves the message to its caller.
Reporter::Reporter(std::ostream& err, std::string_view command)
    : err_(err), lead_(command.empty() ? "qmcal: " : "qmcal " + std::string(command) + ": ") {}

void Reporter::Line(std::string_view text) const {
  err_ << lead_ << platform::PrintableText(text, platform::MessageLineMaxBytes) << "\n";
}

int Reporter::Fail(int status, std::string_view text) const {
  Line(text);
  return status;
}

int CheckedOutput(std::ostream& out, const Reporter& report, int status) {
  // Cleared so that a nonzero value below comes from this flush; at 0 the message gives no system
  // reason.
  errno = 0;
  out.flush();
  if (out) return status;
  const int error = errno;
  std::string reason = "could not write standard output";
  if (error != 0) reason += ": " + platform::SystemErrorText(error);
  return report.Fail(ExitFailed, reason);
}

bool CloseStandardOutput() {
  std::cout.flush();
  if (!std::cout) return false;
  errno = 0;
  if (std::fclose(stdout) == 0) return true;
  // EBADF means the descriptor was already closed, which counts as success.
  return errno == EBADF;
}

std::string ValidUtf8(std::string_view text) { return platform::ToUtf8(platform::ToUtf16(std::string(text))); }

}  // namespace qm::qmcal
