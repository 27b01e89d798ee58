// `qmcal render` run in the test program: its picture of the chosen month, marks and density, and its refusals.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cairo.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "apps/qmcal/Cli.h"
#include "platform/draw/CairoPtr.h"

namespace qm::qmcal {
namespace {

// Runs the command line inside the test process and judges it by its exit status, its error text
// and the PNG it writes. RunProgram passes the arguments to RunQmcal, and ReadPng loads the file
// back as a size and a count of pixels for each colour, so the tests can check what was drawn
// without comparing whole images. Files go to the test folder under names that the tests reuse
// between runs, so each picture is read before the next run overwrites it.
struct Picture {
  int width = 0, height = 0;
  std::map<uint32_t, int> colours;  // 0xRRGGBB -> pixels
};

// A failed load is reported with EXPECT, since the ASSERT macros cannot be used in a function that
// returns a value.
Picture ReadPng(const std::string& path) {
  Picture p;
  const qm::platform::CairoSurfacePtr image(cairo_image_surface_create_from_png(path.c_str()));
  EXPECT_EQ(cairo_surface_status(image.get()), CAIRO_STATUS_SUCCESS) << path;
  p.width = cairo_image_surface_get_width(image.get());
  p.height = cairo_image_surface_get_height(image.get());
  for (int y = 0; y < p.height; ++y) {
    // The stride is in bytes and may be larger than four times the width, so the row offset is
    // added to the byte pointer before the cast.
    auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(image.get()) +
                                                  y * cairo_image_surface_get_stride(image.get()));
    // The mask drops the top byte, which holds alpha or nothing, and leaves 0xRRGGBB as the key.
    for (int x = 0; x < p.width; ++x) ++p.colours[row[x] & 0xFFFFFF];
  }
  return p;
}

// The program gets empty input and its normal output is dropped. The error text is replaced, not
// appended, so one string can serve several runs in a row.
int RunProgram(const std::vector<std::string>& args, std::string* errText = nullptr) {
  std::istringstream in;
  std::ostringstream out, err;
  int status = RunQmcal(args, in, out, err);
  if (errText) *errText = err.str();
  return status;
}

constexpr uint32_t Blue = 0x0000FF, Red = 0xFF0000;  // as cairo keeps them, 0xRRGGBB

TEST(RenderCommand, ThePictureShowsTheChosenDateItsMarksAndFollowsTheDensity) {
  const std::string path = ::testing::TempDir() + "render-march-2001.png";
  // The mark's background is written 0x0000FF but counted as Red, 0xFF0000: mark colours keep red
  // in the low byte, the reverse of cairo's order.
  ASSERT_EQ(RunProgram({"render", "--date", "2001-03-15", "--mark", "2001-03-20:0xFFFFFF:0x0000FF", "-o", path}), 0);
  Picture march = ReadPng(path);
  // Height 3600 twips and width 4200 at 15 twips a pixel.
  EXPECT_EQ(march.width, 280);
  EXPECT_EQ(march.height, 240);
  EXPECT_GT(march.colours[Blue], 150) << "the selected day's blue cell";
  EXPECT_GT(march.colours[Red], 150) << "the marked day's red cell";

  // A mark of another month does not show; the density scales the picture.
  ASSERT_EQ(RunProgram({"render", "--date=2001-03-15", "--mark=2001-04-20:0xFFFFFF:0x0000FF", "--dpi=192", "-o", path}),
            0);
  Picture dense = ReadPng(path);
  // 192 dpi is twice 96, so both sides double from 280 by 240 and a cell covers about four times
  // the pixels.
  EXPECT_EQ(dense.width, 560);
  EXPECT_EQ(dense.height, 480);
  EXPECT_GT(dense.colours[Blue], 4 * 150);
  // Looking up an absent colour inserts it with count 0, which is why the pictures are not const.
  EXPECT_EQ(dense.colours[Red], 0);
  std::remove(path.c_str());
}

TEST(RenderCommand, TheOpenListPicturesTheWholeScreenWithTheListAboveTheCalendar) {
  const std::string path = ::testing::TempDir() + "render-open-list.png";
  ASSERT_EQ(RunProgram({"render", "--date", "2001-03-15", "--open-list", "-o", path}), 0);
  Picture screen = ReadPng(path);
  EXPECT_EQ(screen.width, 1024);
  EXPECT_EQ(screen.height, 768);
  ASSERT_EQ(RunProgram({"render", "--date", "2001-03-15", "-o", path}), 0);
  Picture alone = ReadPng(path);
  // The list's white entries lie above the calendar's face, over the header and the desktop.
  constexpr uint32_t White = 0xFFFFFF, Teal = 0x008080;
  // The desktop must still fill more than half of the 786432 pixels.
  EXPECT_GT(screen.colours[Teal], 1024 * 768 / 2);
  // The calendar has white of its own, so the list is measured by what it adds to the picture
  // without it.
  EXPECT_GT(screen.colours[White], alone.colours[White] + 5000);
  std::remove(path.c_str());
}

TEST(RenderCommand, AStoredFormGivesTheCalendarAndItsSizeUnlessTheHeightIsGiven) {
  const std::string form = ::testing::TempDir() + "render-form.json";
  const std::string path = ::testing::TempDir() + "render-form.png";
  // The form is made by the program's own host command, which reads this script as its input. At
  // 15 twips a pixel the height 2400 gives 160 pixels; the width keeps the ratio 4200 to 3600, so
  // 2800 twips give 186.67, rounded to 187.
  std::istringstream script("new 2400\nsave " + form + "\n");
  std::ostringstream out, err;
  ASSERT_EQ(RunQmcal({"host"}, script, out, err), 0) << out.str() << err.str();
  ASSERT_EQ(RunProgram({"render", "--form", form, "-o", path}), 0);
  Picture stored = ReadPng(path);
  EXPECT_EQ(stored.width, 187);
  EXPECT_EQ(stored.height, 160);
  ASSERT_EQ(RunProgram({"render", "--form", form, "--height", "3000", "-o", path}), 0);
  EXPECT_EQ(ReadPng(path).height, 200);

  // Replaces the stored form with a readable one that has no controls, so the refusal comes from
  // the missing calendar and not from parsing.
  std::ofstream(form) << "{\"format\": \"qmcontrols-form\", \"version\": 1, \"controls\": []}";
  std::string message;
  EXPECT_EQ(RunProgram({"render", "--form", form, "-o", path}, &message), 2);
  EXPECT_NE(message.find("holds no calendar"), std::string::npos) << message;
  std::remove(form.c_str());
  std::remove(path.c_str());
}

TEST(RenderCommand, BadOptionsAreOneLineWithStatusTwoAndUnwritableFilesThree) {
  std::string err;
  EXPECT_EQ(RunProgram({"render", "--date", "2001-02-29", "-o", "x.png"}, &err), 2);
  EXPECT_EQ(err, "qmcal render: --date 2001-02-29: the month has days 01..28\n");
  EXPECT_EQ(RunProgram({"render", "--language=12", "-o", "x.png"}, &err), 2);
  EXPECT_EQ(err, "qmcal render: --language=12: out of range 0..9\n");
  EXPECT_EQ(RunProgram({"render"}, &err), 2);
  // At 960 dpi a pixel is 1.5 twips, so a height of 30000 means 20000 pixels and a width of about
  // 23333. The size is refused as a bad option, before any file is written.
  EXPECT_EQ(RunProgram({"render", "--height", "30000", "--dpi", "960", "-o", "x.png"}, &err), 2);
  EXPECT_NE(err.find("pixels wide"), std::string::npos);
  EXPECT_EQ(RunProgram({"render", "-o", "/nonexistent-folder/x.png"}, &err), 3);
  EXPECT_NE(err.find("/nonexistent-folder/x.png"), std::string::npos);
  EXPECT_EQ(RunProgram({"frobnicate"}, &err), 2);
  // The picture is a PNG whatever the name says, so a name that says otherwise is refused.
  EXPECT_EQ(RunProgram({"render", "-o", "x.jpg"}, &err), 2);
  EXPECT_EQ(err, "qmcal render: -o x.jpg: the picture is written as PNG; name a .png file\n");
  // A folder is a failure to write, status 3, unlike the wrong file ending above, which is a bad
  // option.
  EXPECT_EQ(RunProgram({"render", "-o", "/tmp"}, &err), 3);
  EXPECT_EQ(err, "qmcal render: /tmp: cannot write: it is a folder\n");
  EXPECT_EQ(RunProgram({"render", "-o", "/nonexistent\nfolder/x.png"}, &err), 3);
  EXPECT_EQ(err.rfind("qmcal render: /nonexistent\\nfolder/x.png: cannot write: ", 0), 0u) << err;
  // The first line break is also the last character: the one in the path was written as a
  // backslash and an n, which keeps the message on one line.
  EXPECT_EQ(err.find('\n'), err.size() - 1);
  EXPECT_EQ(RunProgram({"render", "--date", "2001-\n03-15", "-o", "x.png"}, &err), 2);
  EXPECT_EQ(err.rfind("qmcal render: --date 2001-\\n03-15: ", 0), 0u) << err;
  EXPECT_EQ(err.find('\n'), err.size() - 1);
}

// One date marked more times than the calendar could count marks takes its last colours once; more dates than
// it holds are refused as a bad option.
TEST(RenderCommand, MarksOfOneDateCountOnce) {
  const std::string path = ::testing::TempDir() + "render-marks-" + std::to_string(::getpid()) + ".png";
  std::vector<std::string> args = {"render", "-o", path};
  // 33000 is above the limit of 32767, so this passes only if repeats of a date are merged before
  // they are counted.
  for (int i = 0; i < 33000; ++i) args.insert(args.end(), {"--mark", "2001-03-20"});
  std::string err;
  EXPECT_EQ(RunProgram(args, &err), 0) << err;
  std::vector<std::string> many = {"render", "-o", path};
  for (int i = 0; i < 32768; ++i) {
    // Days stop at 28 so that every date exists, February included. The last one, i = 32767, gives
    // year 2001 + 97 and day 175, which is 2098-07-08.
    const int year = 2001 + i / 336, day = i % 336;  // 12 months of 28 days a year: every date differs
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, 1 + day / 28, 1 + day % 28);
    many.insert(many.end(), {"--mark", date});
  }
  // 32768 different dates are just one more than a calendar holds.
  EXPECT_EQ(RunProgram(many, &err), 2);
  EXPECT_NE(err.find("--mark: 32768 dates, more than the 32767 a calendar can mark"), std::string::npos) << err;
  std::remove(path.c_str());
}

}  // namespace
}  // namespace qm::qmcal
