// A window in the toolkit's look: its calendars' days, header and selection in the colours an adapter reads, the
// font's face, what the program chose kept, theme changes followed, and the calendar's own look given back.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>
#include <vector>

#include "control/window/ToolkitLook.h"
#include "tests/control/window/WindowFixture.h"

namespace qm::window::test {
namespace {

// Plays the part of a toolkit adapter and checks what the calendars draw and report for the theme
// it supplies. ReadFromToolkit installs a reader that returns the fixture's theme and counts its
// calls, and the window's look decides whether that reader is used. A test that edits the theme
// must then call ToolkitThemeChanged, since the window keeps what it read last. Results are
// checked as single pixels in 0x00BBGGRR, as property values, or as a copy of the whole picture.
constexpr uint32_t DarkGrey = 0x353535, LightGrey = 0xE8E8E8, Selection = 0x9E5315, Muted = 0x7A7A7A;
constexpr uint32_t White = 0xFFFFFF, Blue = 0xFF0000, Green = 0x008000;

// All five colours differ, so a pixel or property tells which field it was taken from.
ToolkitLook DarkTheme() {
  ToolkitLook look;
  look.window = DarkGrey;
  look.text = LightGrey;
  look.selection = Selection;
  look.selectionText = White;
  look.disabledText = Muted;
  look.fontFace = "DejaVu Sans";
  return look;
}

class ToolkitLookTest : public WindowTest {
 protected:
  // The adapter's reader: counts its reads and gives `theme`.
  void ReadFromToolkit() {
    // The reader refers to the fixture's own members. TearDown destroys the window before those
    // members go.
    SetToolkitLookReader(*window, [this] {
      ++reads;
      return theme;
    });
  }
  std::vector<uint8_t> Picture() const {
    cairo_surface_t* image = Control().picCalendar().Surface().Image();
    // Cairo requires a flush before the pixel memory is read directly, or pending drawing could be
    // missing.
    cairo_surface_flush(image);
    const uint8_t* data = cairo_image_surface_get_data(image);
    // Copied out, so a later repaint cannot change a picture kept for comparison. Stride times
    // height takes in any padding at the row ends.
    return std::vector<uint8_t>(data,
                                data + cairo_image_surface_get_stride(image) * cairo_image_surface_get_height(image));
  }
  uint32_t HeaderPixel() const {
    const platform::ScreenMetrics& screen = platform::GetScreen();
    // State measures are in twips, hence the division to get pixels.
    return Control().picCalendar().Surface().PixelAt(10, static_cast<int32_t>(Control().State().HeaderHeight / 3 /
                                                                              screen.TwipsPerPixelY()));
  }

  ToolkitLook theme = DarkTheme();
  int reads = 0;
};

TEST_F(ToolkitLookTest, DaysHeaderSelectionAndFontTakeTheToolkitsLook) {
  ReadFromToolkit();
  EXPECT_EQ(reads, 0) << "a window in its own look reads no theme";
  window->SetLook(Look::Toolkit);
  EXPECT_EQ(window->Look(), Look::Toolkit);
  EXPECT_EQ(CellPixel(CellOf(14)), DarkGrey);
  EXPECT_EQ(CellPixel(CellOf(15)), Selection);
  // 1 March 2001 is a Thursday and the week starts on Sunday, so the cell before it shows 28
  // February.
  EXPECT_EQ(CellPixel(CellOf(1) - 1), DarkGrey) << "the last month's days lie on the window's colour too";
  const uint32_t header = HeaderPixel();
  EXPECT_NE(header, DarkGrey) << "the header band stands out";
  EXPECT_LT(header & 0xFF, 0x80) << "and stays dark";
  EXPECT_EQ(calendar->SelectedForeColor(), Color::FromValue(White));
  EXPECT_EQ(calendar->SelectedBackColor(), Color::FromValue(Selection));
  EXPECT_EQ(calendar->Font().name, "DejaVu Sans");
  EXPECT_EQ(Control().State().Look, CalendarLookOf(theme));
}

TEST_F(ToolkitLookTest, OwnLookComesBackPixelForPixel) {
  const std::vector<uint8_t> own = Picture();
  ReadFromToolkit();
  window->SetLook(Look::Toolkit);
  // Without a visible change here, the equality below would prove nothing.
  ASSERT_NE(Picture(), own);
  window->SetLook(Look::Own);
  EXPECT_EQ(Picture(), own);
  EXPECT_EQ(calendar->SelectedBackColor(), Color::FromValue(Blue));
  EXPECT_EQ(calendar->Font().name, "MS Sans Serif");
}

TEST_F(ToolkitLookTest, WhatTheProgramChoseWins) {
  calendar->SetSelectedBackColor(Color::FromValue(Green));
  ReadFromToolkit();
  window->SetLook(Look::Toolkit);
  // The colour was chosen before the switch and the font after it. Both must outlast the theme
  // change and the return to the own look.
  calendar->SetFont(qm::Font{"DejaVu Serif"});
  theme.window = 0x202020;
  ToolkitThemeChanged(*window);
  EXPECT_EQ(CellPixel(CellOf(15)), Green);
  EXPECT_EQ(CellPixel(CellOf(14)), 0x202020u);
  EXPECT_EQ(calendar->Font().name, "DejaVu Serif");
  EXPECT_EQ(calendar->SelectedForeColor(), Color::FromValue(White)) << "the colour it did not choose follows";
  window->SetLook(Look::Own);
  EXPECT_EQ(calendar->SelectedBackColor(), Color::FromValue(Green));
  EXPECT_EQ(calendar->Font().name, "DejaVu Serif");
}

TEST_F(ToolkitLookTest, ThemeChangesAreFollowedOnlyInTheToolkitsLook) {
  ReadFromToolkit();
  ToolkitThemeChanged(*window);
  EXPECT_EQ(reads, 0);
  window->SetLook(Look::Toolkit);
  theme.window = White;
  theme.text = 0x000000;
  ToolkitThemeChanged(*window);
  EXPECT_EQ(CellPixel(CellOf(14)), White);
  // One read for SetLook and one for the second change. The change announced under the own look
  // added none.
  EXPECT_EQ(reads, 2);
}

TEST_F(ToolkitLookTest, WithoutAToolkitAndAfterItsWidgetWentTheCalendarKeepsItsOwnLook) {
  const std::vector<uint8_t> own = Picture();
  window->SetLook(Look::Toolkit);
  EXPECT_EQ(Picture(), own) << "no adapter reads a theme";
  // The look is already Toolkit, so installing the reader is enough to redraw.
  ReadFromToolkit();
  ASSERT_NE(Picture(), own);
  SetToolkitLookReader(*window, nullptr);
  EXPECT_EQ(Picture(), own);
  EXPECT_EQ(window->Look(), Look::Toolkit) << "the choice stays for the next widget";
}

TEST_F(ToolkitLookTest, ACalendarAddedLaterTakesTheLook) {
  ReadFromToolkit();
  window->SetLook(Look::Toolkit);
  Calendar& second = window->AddCalendar(0, 3700);
  EXPECT_EQ(second.SelectedBackColor(), Color::FromValue(Selection));
  EXPECT_EQ(second.Font().name, "DejaVu Sans");
}

TEST_F(ToolkitLookTest, NoOtherLookIsTaken) {
  // The value is neither Own nor Toolkit, and the refusal must leave the current look standing.
  EXPECT_THROW(window->SetLook(static_cast<Look>(2)), std::invalid_argument);
  EXPECT_EQ(window->Look(), Look::Own);
}

}  // namespace
}  // namespace qm::window::test
