// Text through the text stack: shaping and bidi as Pango draws them, fallback faces, metric-compatible faces,
// wrapping and markup.
#include <gtest/gtest.h>

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/controls/Form.h"
#include "platform/controls/Label.h"
#include "platform/core/Window.h"
#include "platform/draw/Compositor.h"
#include "platform/draw/FaceNames.h"
#include "platform/draw/TextRenderer.h"
#include "platform/draw/detail/TextLayoutCache.h"

namespace qm::platform {
namespace {

constexpr int Width = 240;
constexpr int Height = 40;

cairo_surface_t* WhiteImage() {
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Width, Height);
  cairo_t* cr = cairo_create(image);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_destroy(cr);
  return image;
}

// The largest difference of any channel of any pixel between two images of the same size.
int LargestDifference(cairo_surface_t* a, cairo_surface_t* b) {
  cairo_surface_flush(a);
  cairo_surface_flush(b);
  int largest = 0;
  for (int y = 0; y < cairo_image_surface_get_height(a); ++y)
    for (int x = 0; x < cairo_image_surface_get_width(a); ++x) {
      const uint32_t pa = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(a) +
                                                            y * cairo_image_surface_get_stride(a))[x];
      const uint32_t pb = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(b) +
                                                            y * cairo_image_surface_get_stride(b))[x];
      for (int shift : {0, 8, 16})
        largest = std::max(largest,
                           std::abs(static_cast<int>((pa >> shift) & 0xFF) - static_cast<int>((pb >> shift) & 0xFF)));
    }
  return largest;
}

void Draw(cairo_surface_t* image, const Font& font, const std::string& text, int x, int y) {
  cairo_t* cr = cairo_create(image);
  DrawText(cr, font, 96, text, x, y, 0x000000);
  cairo_destroy(cr);
}

// The text as Pango itself draws it with its own layout on the image: the face the font resolves to, the same
// pixel size and rendering options.
void DrawWithPango(cairo_surface_t* image, const Font& font, const std::string& text, int x, int y) {
  cairo_t* cr = cairo_create(image);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
  pango_layout_context_changed(layout);
  cairo_font_options_destroy(options);
  PangoFontDescription* description = pango_font_description_from_string(FamilyListFor(font.Name()).c_str());
  pango_font_description_set_absolute_size(description, FontPixelSize(font.Size(), 96) * PANGO_SCALE);
  pango_layout_set_font_description(layout, description);
  pango_font_description_free(description);
  pango_layout_set_text(layout, text.c_str(), -1);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
  cairo_destroy(cr);
}

// The families of the faces Pango chose for the runs of a text, in visual order, and whether any glyph was missing.
struct Runs {
  std::vector<std::string> families;
  bool missingGlyph = false;
};

Runs RunsOf(const Font& font, const std::string& text) {
  detail::TextCache& cache = detail::TextCache::Current();
  const detail::TextEntry& entry = cache.Lookup(cache.FaceFor(font, 96), std::string_view(text), TextStyle{});
  PangoLayout* layout = cache.NewLayout(entry);
  Runs runs;
  for (GSList* run = pango_layout_get_line_readonly(layout, 0)->runs; run; run = run->next) {
    auto* item = static_cast<PangoGlyphItem*>(run->data);
    PangoFontDescription* described = pango_font_describe(item->item->analysis.font);
    runs.families.emplace_back(pango_font_description_get_family(described));
    pango_font_description_free(described);
    for (int i = 0; i < item->glyphs->num_glyphs; ++i)
      runs.missingGlyph = runs.missingGlyph || (item->glyphs->glyphs[i].glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0;
  }
  g_object_unref(layout);
  return runs;
}

// Arabic joined, Hebrew right to left, mixed text in its bidi order: what Pango's own layout draws, to within
// rounding of the compositing.
TEST(TextStack, ShapesAndOrdersAsPangoDraws) {
  FontPtr font = Font::Create("DejaVu Sans", 14);
  for (const std::string text : {"مرحبا بالعالم", "שלום עולם", "Tag 15 שלום 2001", "סוף: مرحبا!"}) {
    cairo_surface_t* ours = WhiteImage();
    cairo_surface_t* pango = WhiteImage();
    Draw(ours, *font, text, 4, 4);
    DrawWithPango(pango, *font, text, 4, 4);
    EXPECT_LE(LargestDifference(ours, pango), 2) << text;
    cairo_surface_destroy(ours);
    cairo_surface_destroy(pango);
  }
}

// A label on a form draws its Arabic and Hebrew caption as Pango's own layout draws the same string at the
// label's place: joined, in right-to-left order, in the label's face.
TEST(TextStack, ALabelDrawsRightToLeftTextAsPangoDoes) {
  HeadlessBackend backend;
  Form form;
  form.Move(0, 0, 4500, 1500);
  Label label(form.hWnd());
  label.Move(150, 150, 4000, 450);
  label.SetVisible(true);
  form.Show();
  RECT formRect, labelRect;
  GetWindowRect(form.hWnd(), &formRect);
  GetWindowRect(label.hWnd(), &labelRect);
  const int x = labelRect.left - formRect.left, y = labelRect.top - formRect.top;
  for (const std::string text : {"مرحبا بالعالم", "שלום עולם, 2001", "Mai שלום مرحبا"}) {
    label.SetCaption(ToUtf16(text));
    cairo_surface_t* shot = SnapshotWindow(form.hWnd());
    // The same picture with Pango's drawing of the text over the label's background in its place.
    cairo_surface_t* pango = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cairo_image_surface_get_width(shot),
                                                        cairo_image_surface_get_height(shot));
    cairo_t* cr = cairo_create(pango);
    cairo_set_source_surface(cr, shot, 0, 0);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0xC0 / 255.0, 0xC0 / 255.0, 0xC0 / 255.0);  // the label's button face
    cairo_rectangle(cr, x, y, labelRect.right - labelRect.left, labelRect.bottom - labelRect.top);
    cairo_fill(cr);
    cairo_destroy(cr);
    DrawWithPango(pango, *label.GetFont(), text, x, y);
    EXPECT_LE(LargestDifference(shot, pango), 2) << text;
    if (text.rfind("Mai", 0) == 0) WritePng(shot, std::string(QM_BINARY_DIR) + "/label-right-to-left.png");
    cairo_surface_destroy(shot);
    cairo_surface_destroy(pango);
  }
}

// A Hebrew word's first letter is its rightmost: "אב" is drawn as "ב" with "א" to its right. And Arabic letters
// join: the word is not its letters drawn one after the other.
TEST(TextStack, HebrewRunsRightToLeftAndArabicJoins) {
  FontPtr font = Font::Create("DejaVu Sans", 14);
  cairo_surface_t* word = WhiteImage();
  cairo_surface_t* letters = WhiteImage();
  Draw(word, *font, "אב", 4, 4);
  Draw(letters, *font, "ב", 4, 4);
  Draw(letters, *font, "א", 4 + MeasureText(*font, 96, "ב").width, 4);
  EXPECT_LE(LargestDifference(word, letters), 2);
  cairo_surface_destroy(word);
  cairo_surface_destroy(letters);

  const std::string arabic = "سلم";  // seen, lam, meem: each joins the next
  cairo_surface_t* joined = WhiteImage();
  cairo_surface_t* apart = WhiteImage();
  Draw(joined, *font, arabic, 4, 4);
  int x = 4 + MeasureText(*font, 96, arabic).width;
  for (const std::string letter : {"س", "ل", "م"}) {  // right to left, each in its isolated form
    x -= MeasureText(*font, 96, letter).width;
    Draw(apart, *font, letter, x, 4);
  }
  EXPECT_GT(LargestDifference(joined, apart), 100) << "the letters were drawn unjoined";
  cairo_surface_destroy(joined);
  cairo_surface_destroy(apart);
}

// Characters the chosen face lacks come from an installed face that has them, never as boxes.
TEST(TextStack, CharactersTheFaceLacksComeFromAFallbackFace) {
  FontPtr font = Font::Create("MS Sans Serif", 12);
  const Runs runs = RunsOf(*font, "Mai 日本語");
  ASSERT_EQ(runs.families.size(), 2u);
  EXPECT_EQ(runs.families[0], "Liberation Sans");
  EXPECT_EQ(runs.families[1], "WenQuanYi Micro Hei");
  EXPECT_FALSE(runs.missingGlyph);
  cairo_surface_t* image = WhiteImage();
  Draw(image, *font, "日本語", 4, 4);
  cairo_surface_t* blank = WhiteImage();
  EXPECT_GT(LargestDifference(image, blank), 200) << "nothing drawn";
  cairo_surface_destroy(image);
  cairo_surface_destroy(blank);
}

// The classic faces resolve to the Liberation face of the same widths; any other face that is not installed to
// DejaVu; installed faces to themselves.
TEST(TextStack, ClassicFacesResolveToMetricCompatibleFaces) {
  const struct {
    const char* face;
    const char* resolved;
  } cases[] = {
      {"MS Sans Serif", "Liberation Sans"}, {"ms sans serif", "Liberation Sans"},
      {"Arial", "Liberation Sans"},         {"Times New Roman", "Liberation Serif"},
      {"Courier New", "Liberation Mono"},   {"Comic Sans MS", "DejaVu Sans"},
      {"No Such Face", "DejaVu Sans"},      {"Old Style Serif", "DejaVu Serif"},
      {"DejaVu Serif", "DejaVu Serif"},     {"", "DejaVu Sans"},
      {"Arial,Times", "DejaVu Sans"},
  };
  for (const auto& c : cases) {
    FontPtr font = Font::Create(c.face, 10);
    EXPECT_EQ(RunsOf(*font, "Wednesday").families, std::vector<std::string>{c.resolved}) << c.face;
  }
  // Same widths: what is laid out for one of the names fits in the others.
  FontPtr sans = Font::Create("MS Sans Serif", 8.25), arial = Font::Create("Arial", 8.25);
  EXPECT_EQ(MeasureText(*sans, 96, "Properties...").width, MeasureText(*arial, 96, "Properties...").width);
}

// Wrapped text breaks between words, within a word only where the word alone is wider, and a height limit ends
// the last line that fits in an ellipsis.
TEST(TextStack, WrapsBetweenWordsAndSaysWhereTextIsLeftOut) {
  FontPtr font = Font::Create("MS Sans Serif", 8.25);
  const std::string text = "A month calendar with ten languages and marked dates";
  const TextMetrics line = MeasureText(*font, 96, text);
  TextStyle wrapped;
  wrapped.wrapWidth = line.width / 2;
  const TextMetrics two = MeasureText(*font, 96, text, wrapped);
  EXPECT_GE(two.lines, 2);
  EXPECT_LE(two.width, wrapped.wrapWidth);
  EXPECT_EQ(two.height, two.lines * line.height);
  EXPECT_FALSE(two.cut);

  TextStyle narrow;
  narrow.wrapWidth = MeasureText(*font, 96, "Wedn").width;
  const TextMetrics broken = MeasureText(*font, 96, "Wednesday", narrow);
  EXPECT_GE(broken.lines, 2);
  EXPECT_LE(broken.width, narrow.wrapWidth);

  TextStyle oneLine = wrapped;
  oneLine.maxHeight = line.height;
  const TextMetrics cut = MeasureText(*font, 96, text, oneLine);
  EXPECT_EQ(cut.lines, 1);
  EXPECT_TRUE(cut.cut);
  EXPECT_EQ(cut.height, line.height);
}

// Markup formats text; markup that does not parse shows as the plain text it is, tags included.
TEST(TextStack, MarkupFormatsAndBadMarkupShowsPlainly) {
  FontPtr plain = Font::Create("MS Sans Serif", 12);
  FontPtr bold = plain->Clone();
  bold->SetBold(true);
  TextStyle markup;
  markup.markup = true;
  EXPECT_EQ(MeasureText(*plain, 96, "<b>Wednesday</b>", markup).width, MeasureText(*bold, 96, "Wednesday").width);
  EXPECT_EQ(MeasureText(*plain, 96, "a &amp; b", markup).width, MeasureText(*plain, 96, "a & b").width);
  for (const std::string bad : {"<b>Wednesday", "a & b", "<blink>x</blink>", "<span foo='1'>x</span>", "\xFF<b>"}) {
    EXPECT_FALSE(IsValidMarkup(bad)) << bad;
    EXPECT_EQ(MeasureText(*plain, 96, bad, markup).width, MeasureText(*plain, 96, bad).width) << bad;
    cairo_surface_t* image = WhiteImage();
    cairo_t* cr = cairo_create(image);
    DrawText(cr, *plain, 96, bad, 2, 2, 0x000000, markup);
    EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS);
    cairo_destroy(cr);
    cairo_surface_destroy(image);
  }
  for (const std::string text : {"<b>x</b> & 'y' \"z\"", "plain", ""}) {
    EXPECT_TRUE(IsValidMarkup(EscapeMarkup(text))) << text;
    EXPECT_EQ(MeasureText(*plain, 96, EscapeMarkup(text), markup).width, MeasureText(*plain, 96, text).width) << text;
  }
}

}  // namespace
}  // namespace qm::platform
