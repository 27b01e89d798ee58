// Output that cannot be written and input that is no script are failures with a message, never a success.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <streambuf>

#include "apps/qmcal/Cli.h"
#include "apps/qmcal/Options.h"
#include "apps/qmcal/Report.h"

namespace qm::qmcal {
namespace {

// Standard output on a full disk: every write fails as write(2) would, with ENOSPC.
class FullDisk : public std::streambuf {
 protected:
  int_type overflow(int_type) override {
    errno = ENOSPC;
    return traits_type::eof();
  }
  std::streamsize xsputn(const char*, std::streamsize) override {
    errno = ENOSPC;
    return 0;
  }
};

struct Outcome {
  int status;
  std::string err;
};

Outcome RunOnFullDisk(const std::vector<std::string>& args, const std::string& input = "") {
  FullDisk disk;
  std::ostream out(&disk);
  std::istringstream in(input);
  std::ostringstream err;
  const int status = RunQmcal(args, in, out, err);
  return {status, err.str()};
}

TEST(OutputErrors, EveryCommandThatPrintsFailsWhenItsOutputCannotBeWritten) {
  struct Case {
    std::vector<std::string> args;
    std::string input;
    std::string message;  // the line's start; the system's reason follows where the last write left it known
  };
  const Case cases[] = {
      {{"typelib"}, "", "qmcal typelib: could not write standard output"},
      {{"host"}, "get Day\n", "qmcal host: could not write standard output"},
      {{"pick", "--help"}, "", "qmcal pick: could not write standard output"},
      {{"--version"}, "", "qmcal: could not write standard output"},
      {{"--man"}, "", "qmcal: could not write standard output"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    const Outcome run = RunOnFullDisk(c.args, c.input);
    EXPECT_EQ(run.status, ExitFailed);
    EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  }
  // A command that prints nothing has nothing to lose.
  EXPECT_EQ(RunOnFullDisk({"host"}, "# a comment only\n").status, ExitOk);
}

TEST(OutputErrors, AScriptThatIsNoRegularFileOrCannotBeReadIsRefused) {
  struct Case {
    std::string script;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {"/tmp", ExitUsage, "qmcal host: --script /tmp: not a regular file\n"},
      {"/dev/null", ExitUsage, "qmcal host: --script /dev/null: not a regular file\n"},
      // The kernel shows a process's memory as a regular file that reading from its start fails on.
      {"/proc/self/mem", ExitFailed, "qmcal host: --script /proc/self/mem: could not read the script\n"},
      {"/nonexistent/script", ExitUsage, "qmcal host: --script /nonexistent/script: cannot read the file\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(RunQmcal({"host", "--script=" + c.script}, in, out, err), c.status);
    EXPECT_EQ(err.str(), c.message);
    EXPECT_EQ(out.str(), "");
  }
}

// A font name of Latin-1 bytes is repaired as the script line is read: the form file saves it with replacement
// characters instead of ending the script with the JSON library's error.
TEST(OutputErrors, InvalidUtf8InAScriptIsRepairedWhereItEnters) {
  const std::string form = std::string(QM_BINARY_DIR) + "/output-errors-latin1.json";
  std::istringstream in("font \"Caf\xE9 Sans\" bold\nsave " + form + "\nget Font\n");
  std::ostringstream out, err;
  EXPECT_EQ(RunQmcal({"host"}, in, out, err), ExitOk);
  EXPECT_EQ(err.str(), "");
  EXPECT_NE(out.str().find("Font = \"Caf\xEF\xBF\xBD Sans\" 14 bold"), std::string::npos) << out.str();
  std::ifstream saved(form);
  std::stringstream text;
  text << saved.rdbuf();
  EXPECT_NE(text.str().find("Caf\xEF\xBF\xBD Sans"), std::string::npos);
  std::remove(form.c_str());
}

TEST(OutputErrors, ValidUtf8KeepsValidTextAndReplacesEachStrayByte) {
  EXPECT_EQ(ValidUtf8("Kalend\xC3\xA1\xC5\x99 \xE6\x97\xA5"), "Kalend\xC3\xA1\xC5\x99 \xE6\x97\xA5");
  EXPECT_EQ(ValidUtf8("a\xE9z"), "a\xEF\xBF\xBDz");
  EXPECT_EQ(ValidUtf8("\xC3"), "\xEF\xBF\xBD");
  EXPECT_EQ(ValidUtf8("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");  // an encoded surrogate
}

}  // namespace
}  // namespace qm::qmcal
