// The per-thread text cache: Pango layouts measured once, pictured once as coverage, kept within a budget.
#include "platform/draw/detail/TextLayoutCache.h"

#include <pango/pangocairo.h>

#include <functional>

#include "platform/draw/FaceNames.h"
#include "platform/draw/FontConfiguration.h"

namespace qm::platform::detail {
namespace {

// An entry's own memory besides its string and picture: its record in the list and the index.
constexpr size_t RecordBytes = sizeof(TextEntry) + 2 * sizeof(void*) + 64;
// What a layout kept for drawing without a picture holds, roughly: Pango's runs, glyphs and attributes.
constexpr size_t KeptLayoutBytes = 4096;

// Inserted before attributes that start at the same place, so that an underline or strikethrough
// set by the markup itself comes later and wins. The list takes over the new attributes, which
// cover the whole text.
void AddFontLines(PangoAttrList* attributes, const Face& face) {
  if (face.underline) pango_attr_list_insert_before(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  if (face.strikethrough) pango_attr_list_insert_before(attributes, pango_attr_strikethrough_new(TRUE));
}

// Text as Pango takes it: valid UTF-8, each byte that is no part of UTF-8 as U+FFFD.
std::string_view ValidText(std::string_view text, std::string& fixed) {
  // The result refers either to the caller's text or to `fixed`, so both must outlive it.
  if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return text;
  fixed = ToUtf8(ToUtf16(std::string(text)));
  return fixed;
}

}  // namespace

size_t TextCache::KeyHash::operator()(const Key& k) const {
  // The limits pass through uint32_t so that -1 is widened to the same large value without sign
  // extension. A field added to TextStyle need not be hashed here, but equal keys must keep giving
  // equal hashes.
  const size_t style = static_cast<size_t>(static_cast<uint32_t>(k.style.wrapWidth)) * 31 +
                       static_cast<size_t>(static_cast<uint32_t>(k.style.maxHeight)) * 131 +
                       static_cast<size_t>(k.style.align) * 7 + (k.style.markup ? 1 : 0) +
                       (k.style.rightToLeft ? 2 : 0);
  return std::hash<std::string_view>{}(k.text) ^ (std::hash<const void*>{}(k.face) * 0x9E3779B97F4A7C15ull) ^
         (style * 0xC2B2AE3D27D4EB4Full);
}

TextCache& TextCache::Current() {
  // One cache for each thread, made on first use, so nothing in it needs a lock; its destructor
  // releases everything when the thread ends.
  thread_local TextCache cache;
  return cache;
}

TextCache::~TextCache() { Clear(); }

PangoContext* TextCache::Context(bool rightToLeft) {
  // A reference to the member, so that the context created below is stored for the next call. The
  // base direction belongs to the context, hence one context for each direction on a shared font
  // map.
  PangoContext*& context = rightToLeft ? rightToLeftContext_ : context_;
  if (context) return context;
  if (!fontMap_) {
    // The fonts come from the process's configuration, made before Pango would have the library load its own.
    EnsureFontConfiguration();
    fontMap_ = pango_cairo_font_map_new();
  }
  context = pango_font_map_create_context(fontMap_);
  pango_context_set_base_dir(context, rightToLeft ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_LTR);
  // Grey antialiasing and slight hinting with whole-pixel advances: the same pixels on every screen and in every
  // picture, and widths that add up to what is drawn.
  const CairoFontOptionsPtr options(cairo_font_options_create());
  cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_SLIGHT);
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_ON);
  pango_cairo_context_set_font_options(context, options.get());
  pango_context_set_round_glyph_positions(context, TRUE);
  return context;
}

// The returned face is valid until the next Clear, which this function itself may call when a new
// face is needed.
const Face& TextCache::FaceFor(const Font& font, int32_t dpi) {
  // Faces are keyed by their final pixel size: 12 points at 96 dpi and 9 points at 128 dpi are
  // both 16 pixels and share one face.
  const int32_t pixels = FontPixelSize(font.Size(), dpi);
  const int16_t weight = font.Bold() ? int16_t{700} : int16_t{400};
  // Repeated calls with one font end here without building a key, which would copy the name. The
  // name is compared last, being the costliest part.
  if (lastFace_ && std::get<1>(lastFaceKey_) == pixels && std::get<2>(lastFaceKey_) == weight &&
      std::get<3>(lastFaceKey_) == font.Italic() && std::get<4>(lastFaceKey_) == font.Underline() &&
      std::get<5>(lastFaceKey_) == font.Strikethrough() && std::get<0>(lastFaceKey_) == font.Name()) {
    return *lastFace_;
  }
  FaceKey key{font.Name(), pixels, weight, font.Italic(), font.Underline(), font.Strikethrough()};
  auto it = faces_.find(key);
  if (it == faces_.end()) {
    // Texts name their faces by address: many faces at once (names from a fuzzer, say) start the cache afresh.
    if (faces_.size() >= MaxFaces) Clear();
    auto face = std::make_unique<Face>();
    face->description = pango_font_description_new();
    pango_font_description_set_family(face->description, FamilyListFor(font.Name()).c_str());
    // An absolute size is not scaled by Pango's own resolution; the density was already applied in
    // FontPixelSize.
    pango_font_description_set_absolute_size(face->description, static_cast<double>(pixels) * PANGO_SCALE);
    pango_font_description_set_weight(face->description, static_cast<PangoWeight>(weight));
    pango_font_description_set_style(face->description, font.Italic() ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    face->pixels = pixels;
    face->underline = font.Underline();
    face->strikethrough = font.Strikethrough();
    // The face sits behind a pointer of its own, so its address, which entries and index keys
    // hold, does not depend on how the container stores it. This also renews the iterator after a
    // Clear.
    it = faces_.emplace(key, std::move(face)).first;
  }
  lastFaceKey_ = it->first;
  lastFace_ = it->second.get();
  return *lastFace_;
}

// The caller owns the returned reference. Measuring, picturing and direct drawing all build their
// layouts here, which keeps the measured size and the drawn pixels in step.
PangoLayout* TextCache::NewLayout(const TextEntry& entry) {
  PangoLayout* layout = pango_layout_new(Context(entry.style.rightToLeft));
  pango_layout_set_font_description(layout, entry.face->description);
  std::string fixed;
  const std::string_view text = ValidText(entry.text, fixed);
  // Stays false when the markup does not parse, and the tags are then laid out as plain text
  // below.
  bool marked = false;
  if (entry.style.markup) {
    PangoAttrList* attributes = nullptr;
    char* plain = nullptr;
    if (pango_parse_markup(text.data(), static_cast<int>(text.size()), 0, &attributes, &plain, nullptr, nullptr)) {
      pango_layout_set_text(layout, plain, -1);
      AddFontLines(attributes, *entry.face);
      pango_layout_set_attributes(layout, attributes);
      // The layout holds its own reference to the list, so ours can go.
      pango_attr_list_unref(attributes);
      g_free(plain);
      marked = true;
    }
  }
  if (!marked) {
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    if (entry.face->underline || entry.face->strikethrough) {
      PangoAttrList* attributes = pango_attr_list_new();
      AddFontLines(attributes, *entry.face);
      pango_layout_set_attributes(layout, attributes);
      pango_attr_list_unref(attributes);
    }
  }
  // The height limit counts only together with a wrap width. Pango measures both in its own units,
  // 1024 to the pixel: a width of 100 is passed as 102400.
  if (entry.style.wrapWidth >= 0) {
    pango_layout_set_width(layout, entry.style.wrapWidth * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    if (entry.style.maxHeight >= 0) {
      pango_layout_set_height(layout, entry.style.maxHeight * PANGO_SCALE);
      pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    }
  }
  pango_layout_set_alignment(layout, entry.style.align == TextAlign::Center  ? PANGO_ALIGN_CENTER
                                     : entry.style.align == TextAlign::Right ? PANGO_ALIGN_RIGHT
                                                                             : PANGO_ALIGN_LEFT);
  return layout;
}

// The layout is dropped after measuring, so a text that is never drawn costs only its string and
// metrics; EnsureMask builds the layout again for the first draw.
void TextCache::Shape(TextEntry& entry) {
  PangoLayout* layout = NewLayout(entry);
  PangoRectangle logical;
  // The logical extents, not the ink: they count spaces and give an empty text the height of a
  // line.
  pango_layout_get_pixel_extents(layout, nullptr, &logical);
  TextMetrics& m = entry.metrics;
  m.width = logical.width;
  m.height = logical.height;
  // Rounded to the nearest pixel: 12800 Pango units are 12.5 pixels and give 13.
  m.ascent = PANGO_PIXELS(pango_layout_get_baseline(layout));
  m.lines = pango_layout_get_line_count(layout);
  m.cut = pango_layout_is_ellipsized(layout);
  g_object_unref(layout);
}

size_t TextCache::BytesOf(const TextEntry& e) {
  // Capacities are counted because they are the memory really held. bytes_ is the sum of this over
  // the entries, so whoever changes an entry's text, mask or layout must correct bytes_ by the
  // difference.
  return RecordBytes + e.text.capacity() + e.mask.coverage.capacity() + (e.layout ? KeptLayoutBytes : 0);
}

size_t TextCache::Budget() const {
  size_t budget = BaseBudget;
  // Each pixel size in use adds its share once, however many entries have it: sizes 10 and 20
  // together add BytesPerSquarePixel times 500.
  for (const auto& [pixels, count] : sizesInUse_) {
    const size_t square = static_cast<size_t>(pixels) * static_cast<size_t>(pixels);
    budget += BytesPerSquarePixel * square;
    if (budget >= MaxBudget) return MaxBudget;
  }
  return budget;
}

void TextCache::Release(TextEntry& entry) {
  // Otherwise the UTF-16 shortcut could return a record that is gone or holds another text.
  if (&entry == last16Entry_) last16Entry_ = nullptr;
  // The surface draws on the mask's coverage bytes without owning them, so it must go before they
  // do.
  entry.maskSurface.reset();
  if (entry.layout) g_object_unref(entry.layout);
  entry.layout = nullptr;
  entry.maskBuilt = entry.maskUsable = false;
  entry.mask = TextMask{};
}

void TextCache::Forget(std::list<TextEntry>::iterator it) {
  // The size, the index key and the pixel count are all read from the entry, so they are settled
  // before Release empties it. The record itself stays in the list for the caller to remove or
  // refill.
  bytes_ -= BytesOf(*it);
  index_.erase(Key{it->face, it->text, it->style});
  if (auto size = sizesInUse_.find(it->face->pixels); size != sizesInUse_.end() && --size->second == 0)
    sizesInUse_.erase(size);
  Release(*it);
}

void TextCache::KeepWithinBudget() {
  // The front entry is spared even when it alone exceeds the budget, because callers still hold a
  // reference to it. The budget is worked out anew each time, since forgetting the last entry of a
  // size lowers it.
  while (entries_.size() > 1 && bytes_ > Budget()) {
    Forget(std::prev(entries_.end()));
    entries_.pop_back();
  }
}

TextEntry& TextCache::Lookup(const Face& face, std::string_view utf8, const TextStyle& style) {
  // The text ends at its first NUL, as C strings and the UTF-16 conversion (which makes NUL a U+FFFD) agree.
  if (const size_t nul = utf8.find('\0'); nul != std::string_view::npos) utf8 = utf8.substr(0, nul);
  if (auto found = index_.find(Key{&face, utf8, style}); found != index_.end()) {
    // Splicing moves the node without copying it, so references and the iterators in the index
    // stay valid. The list is thus ordered from most to least recently used.
    entries_.splice(entries_.begin(), entries_, found->second);
    return *found->second;
  }
  ++misses_;
  if (entries_.size() >= Capacity) {
    // The least recently used entry is reused for the new text.
    auto oldest = std::prev(entries_.end());
    Forget(oldest);
    entries_.splice(entries_.begin(), entries_, oldest);
  } else {
    entries_.emplace_front();
  }
  TextEntry& entry = entries_.front();
  entry.face = &face;
  entry.style = style;
  entry.text.assign(utf8);
  Shape(entry);
  // The key is made from the entry's own text, not from utf8, which belongs to the caller and may
  // be scratch_.
  index_.emplace(Key{&face, entry.text, style}, entries_.begin());
  // Counted before the trimming below, so that the budget already allows for this entry's size.
  ++sizesInUse_[face.pixels];
  bytes_ += BytesOf(entry);
  KeepWithinBudget();
  return entry;
}

TextEntry& TextCache::Lookup(const Face& face, std::u16string_view text, const TextStyle& style) {
  // The pointer is tested first: Release resets it with its entry, so the remembered face, style
  // and text are compared only while that entry is alive.
  if (last16Entry_ && last16Face_ == &face && last16Style_ == style && last16_ == text) {
    // Even the shortcut must bring the entry to the front, or a following EnsureMask could trim
    // the very entry it was given.
    if (&entries_.front() != last16Entry_) {
      for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (&*it == last16Entry_) {
          entries_.splice(entries_.begin(), entries_, it);
          break;
        }
    }
    return *last16Entry_;
  }
  ToUtf8(text, scratch_);
  TextEntry& entry = Lookup(face, std::string_view(scratch_), style);
  // Remembered only after the lookup, which may itself release the entry remembered before.
  last16_.assign(text);
  last16Face_ = &face;
  last16Style_ = style;
  last16Entry_ = &entry;
  return entry;
}

bool TextCache::EnsureMask(TextEntry& entry) {
  // Built but not usable is a lasting state: the entry then keeps a layout for Pango to draw
  // instead of a mask.
  if (entry.maskBuilt) return entry.maskUsable;
  const size_t before = BytesOf(entry);
  entry.maskBuilt = true;
  PangoLayout* layout = NewLayout(entry);
  PangoRectangle ink;
  pango_layout_get_pixel_extents(layout, &ink, nullptr);
  // One pixel more on every side for the antialiased edges of the ink.
  const int64_t width = int64_t{ink.width} + 2, height = int64_t{ink.height} + 2;
  const int stride = width <= INT32_MAX ? cairo_format_stride_for_width(CAIRO_FORMAT_A8, static_cast<int>(width)) : -1;
  // Judged by the ink without its margin, since the padded size is never zero for blank text. Such
  // text counts as usable with an empty mask.
  const bool empty = ink.width <= 0 || ink.height <= 0;
  if (entry.style.markup ||
      (!empty && (stride < 0 || static_cast<uint64_t>(stride) * static_cast<uint64_t>(height) > MaxMaskBytes))) {
    // Markup may colour its own spans, which one picture in one colour cannot hold.
    entry.layout = layout;
    // The entry takes over the layout's reference here and Release gives it up; only the other
    // branch drops it at once.
    entry.maskUsable = false;
  } else {
    entry.maskUsable = true;
    if (!empty) {
      TextMask& mask = entry.mask;
      // Ink of 11 x 12 pixels at x = 3 gives left 2, width 13 and height 14; the stride is rounded
      // up to 16, so the mask takes 224 bytes.
      mask.left = ink.x - 1;
      mask.top = ink.y - 1;
      mask.width = static_cast<int32_t>(width);
      mask.height = static_cast<int32_t>(height);
      mask.stride = stride;
      mask.coverage.assign(static_cast<size_t>(stride) * static_cast<size_t>(height), 0);
      // The surface uses the coverage bytes in place, so the vector must not be resized while the
      // surface exists.
      entry.maskSurface.reset(
          cairo_image_surface_create_for_data(mask.coverage.data(), CAIRO_FORMAT_A8, mask.width, mask.height, stride));
      {
        const CairoPtr cr(cairo_create(entry.maskSurface.get()));
        // Moves the ink's corner to pixel (1, 1) of the mask, inside the margin.
        cairo_translate(cr.get(), -mask.left, -mask.top);
        pango_cairo_show_layout(cr.get(), layout);
      }
      // CompositeMask reads the coverage directly, so cairo's drawing must have arrived there.
      cairo_surface_flush(entry.maskSurface.get());
    }
    g_object_unref(layout);
  }
  // The entry was already counted at its old size, so only the difference is added.
  bytes_ = bytes_ - before + BytesOf(entry);
  // The entry is the one just looked up, the most recent, which the budget keeps.
  KeepWithinBudget();
  return entry.maskUsable;
}

void TextCache::Clear() {
  // Release is enough here, without Forget, because the index, the size counts and the byte total
  // are emptied as a whole.
  for (TextEntry& entry : entries_) Release(entry);
  entries_.clear();
  index_.clear();
  sizesInUse_.clear();
  bytes_ = 0;
  last16Entry_ = nullptr;
  lastFace_ = nullptr;
  // A face does not free its Pango description itself. The entries that point to faces are already
  // gone by now.
  for (auto& [key, face] : faces_) pango_font_description_free(face->description);
  faces_.clear();
  if (context_) g_object_unref(context_);
  if (rightToLeftContext_) g_object_unref(rightToLeftContext_);
  if (fontMap_) g_object_unref(fontMap_);
  // With the pointers null, a later lookup builds the contexts and font map anew, and a second
  // Clear finds nothing to release.
  context_ = rightToLeftContext_ = nullptr;
  fontMap_ = nullptr;
}

}  // namespace qm::platform::detail
