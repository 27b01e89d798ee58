// A command's messages on standard error, one line each as "qmcal COMMAND: TEXT", and the check that its output
// reached standard output.
#pragma once
#include <iosfwd>
#include <string>
#include <string_view>

namespace qm::qmcal {

class Reporter {
 public:
  // `command` is the subcommand's name ("pick"); empty for the program itself ("qmcal: TEXT").
  Reporter(std::ostream& err, std::string_view command);

  // Writes the line, the text made printable and cut to a message line's length (outside text quoted in it
  // should be made printable by the caller, as PrintableText does, when it must not be cut in the middle).
  void Line(std::string_view text) const;
  // Writes the line and returns `status`: `return report.Fail(ExitUsage, e.what());`.
  int Fail(int status, std::string_view text) const;
  // Where further lines go as they are (a hint after the message).
  std::ostream& Stream() const { return err_; }

 private:
  std::ostream& err_;
  std::string lead_;  // "qmcal pick: "
};

// Flushes the command's output. When it could not all be written (a full disk, a closed pipe), says so and
// returns ExitFailed, whatever the command would have answered; else `status`. Called before a command's
// status is final, so that a script is never told a date was printed when it was not.
int CheckedOutput(std::ostream& out, const Reporter& report, int status);

// Ends standard output of the process: flushes and closes it, checked (a closing that fails loses what was
// written). Returns false with errno set when it failed; true when it was already closed.
bool CloseStandardOutput();

// Outside text as valid UTF-8: each byte that is no part of a UTF-8 character becomes U+FFFD. Titles, texts,
// labels and script lines are repaired so once where they enter the program.
std::string ValidUtf8(std::string_view text);

}  // namespace qm::qmcal
