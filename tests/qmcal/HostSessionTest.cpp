// `qmcal host` scripts run in the test program: output lines in order, repaint counts, sizes, pictures and errors.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "apps/qmcal/Cli.h"

namespace qm::qmcal {
namespace {

// Each test hands a script to the command's entry point through string streams and checks the exit
// status and the text that comes back, so no process is started. Script lines are carried out in
// order, and a line that fails leaves its message in the normal output among the results. The
// status tells two kinds of failure apart: a line that is no valid command makes it 2, while an
// error raised by the calendar or container leaves it at 0.
struct HostRun {
  int status = 0;
  std::string out, err;
};

// The arguments are taken by value because the subcommand's name is put in front of them.
HostRun Host(const std::string& script, std::vector<std::string> args = {}) {
  args.insert(args.begin(), "host");
  std::istringstream in(script);
  std::ostringstream out, err;
  HostRun run;
  run.status = RunQmcal(args, in, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// For a file it cannot read, cairo returns an error surface, not a null pointer, and its width and
// height read as 0. A missing picture thus shows up as a size mismatch.
std::pair<int, int> PngSize(const std::string& path) {
  cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
  std::pair<int, int> size{cairo_image_surface_get_width(image), cairo_image_surface_get_height(image)};
  cairo_surface_destroy(image);
  return size;
}

TEST(HostSession, RepaintsCountEveryFullRepaintOfEveryCalendarOfTheSession) {
  HostRun run = Host(
      "repaints\n"
      "# a calendar granted its own shape paints once\n"
      "new 2000\n"
      "repaints\n"
      "\n"
      "# a new height makes the calendar set its width, which resizes it again inside the first resize\n"
      "resize 3000\n"
      "repaints\n");
  // The session begins with a calendar that has painted once. The new one adds 1 and the resize
  // adds 2, so the count runs 1, 2, 4 and is not reset by a new calendar.
  EXPECT_EQ(run.out, "repaints 1\nrepaints 2\nrepaints 4\n");
  EXPECT_EQ(run.status, 0);
}

TEST(HostSession, TheCalendarTakesTheGrantedSizeAndIsPicturedAloneOrOnTheScreen) {
  const std::string calendar = ::testing::TempDir() + "host-calendar.png";
  const std::string screen = ::testing::TempDir() + "host-screen.png";
  HostRun run = Host("new 1500\nsnapshot " + calendar + "\nsnapshot --screen \"" + screen + "\"\n", {"--dpi", "144"});
  EXPECT_EQ(run.out, "");
  // Below 2000 twips the calendar takes 2000 high and 7/6 of it wide: 200 x 233.33 pixels at 10 twips a pixel.
  EXPECT_EQ(PngSize(calendar), (std::pair<int, int>{233, 200}));
  EXPECT_EQ(PngSize(screen), (std::pair<int, int>{1024, 768}));
  std::remove(calendar.c_str());
  std::remove(screen.c_str());
}

TEST(HostSession, LinesThatAreNoCommandAreNumberedAndTheScriptGoesOn) {
  HostRun run = Host("new 2000\nfrobnicate\n  \n# fine\nmove 1.5 0\nrepaints\n");
  EXPECT_EQ(run.out,
            "error: line 2: unknown command frobnicate\n"
            "error: line 5: DX must be a whole number from -1000000 to 1000000, not 1.5\n"
            "repaints 2\n");
  EXPECT_EQ(run.status, 2);
}

TEST(HostSession, FailuresOfTheCalendarOrContainerAreErrorLinesAndTheScriptGoesOn) {
  const std::string missing = ::testing::TempDir() + "no-such-folder/form.json";
  HostRun run = Host("get NoSuchProperty\nload " + missing + "\nrepaints\n");
  std::istringstream lines(run.out);
  std::string first, second, third;
  std::getline(lines, first);
  std::getline(lines, second);
  std::getline(lines, third);
  // A match at position 0 means that the line starts with this text; the wording after the number
  // is left open.
  EXPECT_EQ(first.rfind("error 422 ", 0), 0u) << first;
  EXPECT_EQ(second.rfind("error ", 0), 0u) << second;
  EXPECT_NE(second.find(missing), std::string::npos) << second;
  EXPECT_EQ(third, "repaints 1");
  EXPECT_EQ(run.status, 0);
}

TEST(HostSession, TheScriptComesFromAFileWhenNamed) {
  const std::string path = ::testing::TempDir() + "host-script.txt";
  {
    std::ofstream file(path);
    file << "repaints\n";
  }
  // Had the standard input been read, its text would have produced an error line in the output.
  EXPECT_EQ(Host("this is ignored\n", {"--script", path}).out, "repaints 1\n");
  HostRun missing = Host("", {"--script", path + ".missing"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("--script"), std::string::npos);
  EXPECT_EQ(Host("", {"--dpi=5"}).status, 2);
  std::remove(path.c_str());
}

}  // namespace
}  // namespace qm::qmcal
