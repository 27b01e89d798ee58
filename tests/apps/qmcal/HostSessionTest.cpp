// `qmcal host` scripts run in the test program: output lines in order, repaint counts, sizes, pictures and errors.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cairo.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "apps/qmcal/Cli.h"
#include "platform/draw/CairoPtr.h"

namespace qm::qmcal {
namespace {

struct HostRun {
  int status = 0;
  std::string out, err;
};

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

std::pair<int, int> PngSize(const std::string& path) {
  const qm::platform::CairoSurfacePtr image(cairo_image_surface_create_from_png(path.c_str()));
  std::pair<int, int> size{cairo_image_surface_get_width(image.get()), cairo_image_surface_get_height(image.get())};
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
  EXPECT_EQ(first.rfind("error 422 ", 0), 0u) << first;
  EXPECT_EQ(second.rfind("error ", 0), 0u) << second;
  EXPECT_NE(second.find(missing), std::string::npos) << second;
  EXPECT_EQ(third, "repaints 1");
  EXPECT_EQ(run.status, 3);  // a load failed
}

// Commands that fail on what they are given: each prints one error line naming the file and the reason, leaves
// the calendar as it was (the next get reads the value set before), and a failed file command makes the status 3.
TEST(HostSession, FailedCommandsLeaveTheCalendarAsItWas) {
  const std::string folder = ::testing::TempDir() + "host-faults-" + std::to_string(::getpid());
  std::filesystem::create_directories(folder);
  const std::string noCalendar = folder + "/no-calendar.json";
  std::ofstream(noCalendar) << R"({"format": "qmcontrols-form", "version": 1, "controls": []})";
  const std::string badJson = folder + "/bad.json";
  std::ofstream(badJson) << "{\"format\": ";
  struct Row {
    const char* name;
    std::string command;
    std::string error;
  } rows[] = {
      {"a size the calendar refuses", "new 1000000", "error 380 "},
      {"a form without a calendar", "load " + noCalendar, noCalendar + ": the form holds no calendar"},
      {"a folder as a form", "load " + folder, folder + ": cannot read: it is a folder"},
      {"a device as a form", "load /dev/null", "/dev/null: cannot read: it is not a regular file"},
      {"malformed JSON", "load " + badJson, badJson + ": not a form file: malformed JSON at byte 12"},
      {"saving onto a device", "save /dev/null", "/dev/null: cannot write: it is not a regular file"},
      {"a picture onto a folder", "snapshot " + folder, folder + ": cannot write: it is a folder"},
      {"a name holding a control character", "save \"" + folder + "/no\tsuch/x\"",
       folder + "/no\\tsuch/x: cannot write: "},
  };
  std::string script = "set Language 3\n";
  for (const Row& row : rows) script += row.command + "\nget Language\n";
  HostRun run = Host(script);
  std::istringstream lines(run.out);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "changed Language");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::getline(lines, line);
    EXPECT_NE(line.find(row.error), std::string::npos) << line;
    EXPECT_EQ(line.find("json.exception"), std::string::npos) << line;
    std::getline(lines, line);
    EXPECT_EQ(line, "Language = 3");
  }
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(Host("new 1000000\nget Language\n").status, 0);  // a refused size is no file command
  std::filesystem::remove_all(folder);
}

// Over a file-size limit (ulimit -f) the host's saves and pictures fail with an error line and status 3, where the
// limit's signal would have ended the program: the old files stay whole and the script goes on.
TEST(HostSession, AFileSizeLimitFailsTheFileCommandsNotTheProgram) {
  const std::string folder = ::testing::TempDir() + "host-fsize-" + std::to_string(::getpid());
  std::filesystem::create_directories(folder);
  const std::string form = folder + "/form.json", picture = folder + "/shot.png";
  std::ofstream(form) << "old form";
  std::ofstream(picture) << "old picture";
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::signal(SIGXFSZ, SIG_DFL);  // as a shell starts the program
    rlimit limit{64, 64};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    HostRun run = Host("set Language 3\nsave " + form + "\nsnapshot " + picture + "\nget Language\n");
    const bool held = run.status == 3 &&
                      run.out.find("error 57 " + form + ": cannot write: the file-size limit was reached") !=
                          std::string::npos &&
                      run.out.find("error 57 " + picture + ": cannot write: the file-size limit was reached") !=
                          std::string::npos &&
                      run.out.find("\nLanguage = 3\n") != std::string::npos;
    if (!held) std::fprintf(stderr, "%s", run.out.c_str());
    ::_exit(held ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::ifstream formIn(form), pictureIn(picture);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(formIn), {}), "old form");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(pictureIn), {}), "old picture");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2) << "a temporary file was left";
  std::filesystem::remove_all(folder);
}

// Outside text in a message is one line of bounded length: control characters shown escaped, a long word cut.
TEST(HostSession, MessagesAreOneBoundedLine) {
  const std::string word(1u << 20, 'w');
  HostRun run = Host("frob\x01nicate\n" + word + "\nload \"" + word + "\"\n");
  std::istringstream lines(run.out);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "error: line 1: unknown command frob\\x01nicate");
  for (int i = 0; i < 2; ++i) {
    std::getline(lines, line);
    EXPECT_LT(line.size(), 4100u);
    EXPECT_NE(line.find("..."), std::string::npos) << line.substr(0, 100);
  }
  EXPECT_FALSE(std::getline(lines, line));
}

// March 2001 on the default calendar: the 1st is a Thursday, so the 16th lies in row 3, column 5 of the days;
// its centre on the surface is (GridLeft + 5.5 CellWidth, GridTop + 3.5 CellHeight) = (3060, 2062) twips.
const std::string March2001 =
    "set SelectedDateYear 2001\n"
    "set SelectedDateMonth 3\n"
    "set SelectedDateDay 15\n";

TEST(HostSession, PropertiesEventsAndNotificationsAreReportedInTheOrderTheyHappen) {
  HostRun run = Host(March2001 +
                     "set Language 3\n"
                     "get Language\n"
                     "set SnglClckEvent true\n"
                     "get SnglClckEvent\n"
                     "repaints\n"
                     "click 3060 2062\n"
                     "keydown 39\n"
                     "keypress 65\n"
                     "call MarkDate 20 3 2001 0 0xFF\n"
                     "repaints\n"
                     "get ToolTipText\n"
                     "font \"DejaVu Serif\" italic\n"
                     "get Font\n"
                     "set Language \"German\"\n"
                     "call UnMarkAll 1\n");
  EXPECT_EQ(run.out,
            "changed Language\n"
            "Language = 3\n"
            "changed SnglClckEvent\n"
            "SnglClckEvent = True\n"
            // The first paint, three date parts and the language repaint once each.
            "repaints 5\n"
            "event DateChanged 16 3 2001\n"
            "event DateSelected 16 3 2001\n"
            "event DateChanged 17 3 2001\n"
            "event KeyPress 65\n"
            // A day press, an arrow key and a mark (which repaints twice).
            "repaints 9\n"
            "ToolTipText = \"\"\n"
            "changed Font\n"
            "Font = \"DejaVu Serif\" 14 italic\n"
            "error 13 Type mismatch\n"
            "error 450 Wrong number of arguments or invalid property assignment\n");
  EXPECT_EQ(run.status, 0);
}

TEST(HostSession, HandlersAssignArgumentsAsTheEventIsRaised) {
  HostRun run = Host(March2001 +
                     "on KeyPress KeyAscii = 0\n"
                     "keypress 66\n"
                     "on DateChanged SelectedDay = 1\n"
                     "keydown 39\n"
                     "get SelectedDateDay\n"
                     "on DateChanged clear\n"
                     "keydown 39\n"
                     "get SelectedDateDay\n");
  // DateChanged of an arrow key is raised on the stored selection: the handler's 1 becomes the selected day.
  EXPECT_EQ(run.out,
            "event KeyPress 66\n"
            "event DateChanged 16 3 2001\n"
            "SelectedDateDay = 1\n"
            "event DateChanged 2 3 2001\n"
            "SelectedDateDay = 2\n");
}

TEST(HostSession, TheMonthListOpensOnATitlePressAndFollowsThePointerUntilTheRelease) {
  // The title is centred on the 4180-twip surface in the 514-twip header; the list's entries are 23 pixels
  // high, so 46 pixels below March is May.
  HostRun run = Host(March2001 +
                     "press left 2090 257\n"
                     "move 0 46\n"
                     "release left\n"
                     "get SelectedDateMonth\n"
                     "set DblClckEvent true\n"
                     "dblclick 3060 2062\n");
  // In May 2001 (the 1st a Tuesday) the same cell holds the 18th.
  EXPECT_EQ(run.out,
            "event DateChanged 15 5 2001\n"
            "SelectedDateMonth = 5\n"
            "changed DblClckEvent\n"
            "event DateChanged 18 5 2001\n"
            "event DateSelected 18 5 2001\n");
}

// The box around the pixels in which two pictures of one size differ (right and bottom exclusive); empty when none.
struct DiffBox {
  int left = 1 << 30, top = 1 << 30, right = 0, bottom = 0;
  bool Empty() const { return right <= left; }
};
DiffBox Differences(const std::string& a, const std::string& b) {
  const qm::platform::CairoSurfacePtr one(cairo_image_surface_create_from_png(a.c_str()));
  const qm::platform::CairoSurfacePtr two(cairo_image_surface_create_from_png(b.c_str()));
  DiffBox box;
  const int width = cairo_image_surface_get_width(one.get()), height = cairo_image_surface_get_height(one.get());
  if (width != cairo_image_surface_get_width(two.get()) || height != cairo_image_surface_get_height(two.get()))
    return DiffBox{0, 0, 1 << 30, 1 << 30};
  const int stride = cairo_image_surface_get_stride(one.get());
  const unsigned char* p = cairo_image_surface_get_data(one.get());
  const unsigned char* q = cairo_image_surface_get_data(two.get());
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (std::memcmp(p + y * stride + x * 4, q + y * stride + x * 4, 4) != 0)
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
  return box;
}

// A calendar chosen with the mouse is pictured as painted; the focus mark shows from the first key on, one that
// changes nothing else too.
TEST(HostSession, SnapshotsShowTheFocusMarkOnlyOnceAKeyWasPressed) {
  const std::string dir = ::testing::TempDir();
  const std::string before = dir + "host-focus-before.png", clicked = dir + "host-focus-clicked.png",
                    keyed = dir + "host-focus-keyed.png";
  HostRun run = Host(March2001 + "click 3060 2062\nsnapshot " + clicked + "\nkeydown 16\nsnapshot " + keyed + "\n");
  ASSERT_EQ(run.status, 0) << run.err;
  HostRun plain = Host(March2001 + "set SelectedDateDay 16\nsnapshot " + before + "\n");
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_TRUE(Differences(before, clicked).Empty()) << "a focus mark without a key";
  const std::string rendered = dir + "host-focus-rendered.png";
  std::istringstream none;
  std::ostringstream out, err;
  ASSERT_EQ(RunQmcal({"render", "--date=2001-03-16", "-o", rendered}, none, out, err), 0) << err.str();
  EXPECT_TRUE(Differences(before, rendered).Empty()) << "a rendered picture differs from the unmarked snapshot";
  const DiffBox mark = Differences(clicked, keyed);
  ASSERT_FALSE(mark.Empty()) << "no focus mark after a key";
  EXPECT_LT(mark.right - mark.left, 80) << "more than a cell changed";
  EXPECT_GT(mark.right - mark.left, 20);
  for (const std::string& path : {before, clicked, keyed, rendered}) std::remove(path.c_str());
}

TEST(HostSession, AFormSavedWithItsSettingsLoadsBackWithThem) {
  const std::string path = ::testing::TempDir() + "host-saved-form.json";
  HostRun run = Host("set Language 9\nset FirstDayOfWeek 2\nsave " + path + "\nnew\nget Language\nload " + path +
                     "\nget Language\nget FirstDayOfWeek\n");
  EXPECT_EQ(run.out, "changed Language\nLanguage = 0\nLanguage = 9\nFirstDayOfWeek = 2\n");
  std::remove(path.c_str());
}

TEST(HostSession, LoadingAFormPaintsItsCalendarOnce) {
  const std::string path = ::testing::TempDir() + "host-loaded-once.json";
  HostRun run = Host("set Language 9\nsave " + path + "\nrepaints\nload " + path + "\nrepaints\n");
  // The first paint and the language's; then the loaded calendar's one paint.
  EXPECT_EQ(run.out, "changed Language\nrepaints 2\nrepaints 3\n");
  std::remove(path.c_str());
}

TEST(HostSession, TheScriptComesFromAFileWhenNamed) {
  const std::string path = ::testing::TempDir() + "host-script.txt";
  {
    std::ofstream file(path);
    file << "repaints\n";
  }
  EXPECT_EQ(Host("this is ignored\n", {"--script", path}).out, "repaints 1\n");
  HostRun missing = Host("", {"--script", path + ".missing"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("--script"), std::string::npos);
  EXPECT_EQ(Host("", {"--dpi=5"}).status, 2);
  std::remove(path.c_str());
}

}  // namespace
}  // namespace qm::qmcal
