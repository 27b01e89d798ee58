// This thread's fonts and laid-out texts: shaped by Pango once, measured and pictured from the cache after that.
#pragma once
#include <cairo.h>
#include <pango/pango.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "platform/draw/CairoPtr.h"
#include "platform/draw/Font.h"
#include "platform/draw/TextRenderer.h"
#include "platform/draw/detail/TextMask.h"

namespace qm::platform::detail {

// A font at a pixel size: what Pango is asked for, and the lines the font adds to every text.
struct Face {
  PangoFontDescription* description = nullptr;
  int32_t pixels = 0;
  bool underline = false;
  bool strikethrough = false;
};

// A text laid out in a face and style.
struct TextEntry {
  const Face* face = nullptr;
  TextStyle style;
  std::string text;
  TextMetrics metrics;
  // The picture, built on the first draw. Not usable for markup (which may colour its own spans) nor for a picture
  // larger than MaxMaskBytes: those are drawn by Pango each time, from `layout`.
  bool maskBuilt = false;
  bool maskUsable = false;
  TextMask mask;
  CairoSurfacePtr maskSurface;    // an A8 image over the mask's coverage, for drawing through cairo
  PangoLayout* layout = nullptr;  // kept only for texts drawn without a picture
};

// The largest picture kept for one text; a larger one is drawn by Pango each time.
inline constexpr size_t MaxMaskBytes = size_t{16} << 20;

class TextCache {
 public:
  // The calling thread's cache.
  static TextCache& Current();
  ~TextCache();

  const Face& FaceFor(const Font& font, int32_t dpi);
  // The text laid out, from the cache or shaped now. The reference stays valid until the next lookup or Clear.
  TextEntry& Lookup(const Face& face, std::string_view utf8, const TextStyle& style);
  // Lookup of UTF-16 text; the last text looked up this way in the same face and style costs no conversion.
  TextEntry& Lookup(const Face& face, std::u16string_view text, const TextStyle& style);
  // Builds the entry's picture when it has none yet; false when it is drawn without one.
  bool EnsureMask(TextEntry& entry);
  // A new layout of the entry's text, owned by the caller (g_object_unref).
  PangoLayout* NewLayout(const TextEntry& entry);

  // Forgets every text and face and the thread's font map.
  void Clear();
  size_t Count() const { return entries_.size(); }
  size_t Bytes() const { return bytes_; }
  // The bytes the entries may hold: a base plus an allowance for each pixel size in use, by its square (a
  // text's picture grows with the square of its size), so that every text a screen of controls shows at once
  // fits whatever their sizes; bounded by MaxBudget.
  size_t Budget() const;
  // Texts shaped since the thread started: a repaint whose texts are all cached shapes none.
  uint64_t Misses() const { return misses_; }

  static constexpr size_t BaseBudget = 256 * 1024;
  static constexpr size_t BytesPerSquarePixel = 160;
  static constexpr size_t MaxBudget = size_t{64} << 20;
  static constexpr size_t Capacity = 1024;  // entries
  static constexpr size_t MaxFaces = 64;

 private:
  struct Key {
    const Face* face;
    std::string_view text;  // views the entry's own string
    TextStyle style;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  using FaceKey = std::tuple<std::string, int32_t, int16_t, bool, bool, bool>;

  TextCache() = default;
  // The thread's context of the base direction asked for (right to left, or left to right).
  PangoContext* Context(bool rightToLeft);
  void Shape(TextEntry& entry);
  void Release(TextEntry& entry);
  void Forget(std::list<TextEntry>::iterator it);
  void KeepWithinBudget();
  static size_t BytesOf(const TextEntry& e);

  PangoFontMap* fontMap_ = nullptr;
  PangoContext* context_ = nullptr;
  PangoContext* rightToLeftContext_ = nullptr;  // made on the first right-to-left text
  std::map<FaceKey, std::unique_ptr<Face>> faces_;
  FaceKey lastFaceKey_;
  const Face* lastFace_ = nullptr;
  std::list<TextEntry> entries_;  // most recently used first
  std::unordered_map<Key, std::list<TextEntry>::iterator, KeyHash> index_;
  std::map<int32_t, size_t> sizesInUse_;  // pixel size -> entries of that size
  size_t bytes_ = 0;
  uint64_t misses_ = 0;
  // The last UTF-16 lookup: its text, face, style and entry (null once that entry is gone).
  std::u16string last16_;
  const Face* last16Face_ = nullptr;
  TextStyle last16Style_;
  TextEntry* last16Entry_ = nullptr;
  std::string scratch_;  // UTF-8 of a UTF-16 lookup, its memory reused
};

}  // namespace qm::platform::detail
