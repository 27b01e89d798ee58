// Pages by name, and the calendar's pages in a frame: General then the font page, loaded, applied with OK, pictured.
#include <cairo.h>

#include <string>

#include "platform/container/FontPage.h"
#include "platform/controls/Form.h"
#include "platform/draw/CairoPtr.h"
#include "platform/draw/Compositor.h"
#include "propertypage/CalendarPages.h"
#include "tests/propertypage/GeneralFixture.h"

namespace qm::propertypage::test {
namespace {

TEST(CalendarPages, PagesAreMadeByTheirNames) {
  platform::HeadlessBackend backend;
  auto general = CreatePropertyPage("General");
  ASSERT_TRUE(general);
  EXPECT_NE(dynamic_cast<General*>(general.get()), nullptr);
  auto font = CreatePropertyPage("StandardFont");
  ASSERT_TRUE(font);
  EXPECT_NE(dynamic_cast<platform::FontPage*>(font.get()), nullptr);
  // Names match by exact case, and a name that matches no page gives null, not an exception.
  EXPECT_EQ(CreatePropertyPage("general"), nullptr);
  EXPECT_EQ(CreatePropertyPage(""), nullptr);
  // A frame is stricter than the page factory: one unknown name throws, even after a valid one.
  try {
    MakePageFrame({"General", "Colours"}, {});
    FAIL() << "a frame was made with an unknown page";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), ErrorNumber::InvalidPropertyValue);
  }
}

// A stand-in calendar that also has a Font, for the font page.
std::shared_ptr<FakeCalendar> CalendarWithFont() {
  auto calendar = std::make_shared<FakeCalendar>();
  const platform::DISPID id = 100;
  // Both accessors below capture this one shared Variant, so a font put through one is what the
  // other returns, and it outlives this function.
  auto font = std::make_shared<Variant>(Variant(platform::Font::Create("DejaVu Sans", 10)));
  calendar->Add({"Font", id, InvokeKind::PropertyGet, 0, [font](std::vector<Variant>&) { return *font; }});
  calendar->Add({"Font", id, InvokeKind::PropertyPutRef, 0, [font](std::vector<Variant>& args) {
                   *font = args.back().Value();
                   return Variant();
                 }});
  return calendar;
}

TEST(CalendarPages, TheFrameShowsGeneralThenTheFontPageAndOkAppliesToTheFirstControl) {
  platform::HeadlessBackend backend;
  auto first = CalendarWithFont(), second = CalendarWithFont();
  first->Set("FirstDayOfWeek", Variant(int32_t{2}));
  // The driver's checks count only if it runs to its end. A failed ASSERT leaves just the lambda,
  // so this flag stays false and the test still fails after the call.
  bool shown = false;
  backend.SetModalDriver([&](HWND form) {
    auto* frame = dynamic_cast<platform::PageFrame*>(platform::ControlFromWindow(form));
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->PageCount(), 2);
    EXPECT_EQ(frame->Tabs().TabCaption(0), u"General");
    EXPECT_EQ(frame->Tabs().TabCaption(1), u"Font");
    EXPECT_EQ(frame->ActivePage(), 0);
    auto& general = static_cast<General&>(frame->Page(0));
    EXPECT_TRUE(general.Visible());
    EXPECT_EQ(general.FirstDayOfWeekCombo.Text(), u"Monday");
    // Loading the values must not count as an edit; only the click below enables Apply.
    EXPECT_FALSE(frame->ApplyButton().Enabled());
    backend.Click(Centre(ScreenRect(general.chkSnglClckEvent.hWnd())));
    EXPECT_TRUE(frame->ApplyButton().Enabled());
    backend.Click(Centre(ScreenRect(frame->OkButton().hWnd())));
    shown = true;
  });
  ShowCalendarPages({first, second});
  EXPECT_TRUE(shown);
  EXPECT_TRUE(first->Value("SnglClckEvent").ToBool());
  // The value set before the frame opened survives OK, though only the check box was changed.
  EXPECT_EQ(first->Value("FirstDayOfWeek").ToInt32(), 2);
  EXPECT_TRUE(second->calls.empty());
}

TEST(CalendarPages, RendersTheGeneralPageInItsFrame) {
  platform::HeadlessBackend backend;
  auto calendar = CalendarWithFont();
  calendar->Set("DblClckEvent", Variant::Boolean(true));
  calendar->Set("ReturnkeyEvent", Variant::Boolean(true));
  // Colours here hold red in the lowest byte: 0x000000C0 is red C0, which the picture's pixel
  // shows as 0xC00000.
  calendar->Set("SelectedBackColor", Variant(int32_t{0x000000C0}));
  calendar->Set("SelectedForeColor", Variant(int32_t{0x0000C000}));
  calendar->Set("Language", Variant(int32_t{4}));
  calendar->Set("FirstDayOfWeek", Variant(int32_t{2}));
  std::unique_ptr<platform::PageFrame> frame = MakeCalendarPageFrame({calendar});
  auto& general = static_cast<General&>(frame->Page(0));
  // The picture is taken inside the driver, while ShowModal has the frame on show, so the driver
  // must be set first.
  backend.SetModalDriver([&](HWND) {
    const qm::platform::CairoSurfacePtr shot(platform::SnapshotWindow(frame->hWnd()));
    const RECT frameRect = ScreenRect(frame->hWnd());
    // The colour buttons' swatches show the loaded colours (the face's left part, inside its edge).
    auto pixelAt = [&](HWND hwnd, int32_t dx) {
      const RECT r = ScreenRect(hwnd);
      // Screen positions become picture positions by taking off the frame's corner: a button from
      // 100 to 120 in a frame whose top is 40 is read at row 70, its middle.
      const int32_t x = r.left - frameRect.left + dx, y = (r.top + r.bottom) / 2 - frameRect.top;
      cairo_surface_flush(shot.get());
      const unsigned char* data = cairo_image_surface_get_data(shot.get());
      const int stride = cairo_image_surface_get_stride(shot.get());
      // A pixel is four bytes wide, rows are a stride apart, and the mask drops the top byte,
      // which carries no colour.
      return *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4) & 0x00FFFFFFu;
    };
    EXPECT_EQ(pixelAt(general.ctlSelBackgroundColourSite().hWnd(), 10), 0xC00000u);  // cairo's 0xRRGGBB
    EXPECT_EQ(pixelAt(general.ctlSelForegroundColourSite().hWnd(), 10), 0x00C000u);
    platform::WritePng(shot.get(), std::string(QM_BINARY_DIR) + "/general-page.png");
  });
  frame->ShowModal();
}

}  // namespace
}  // namespace qm::propertypage::test
