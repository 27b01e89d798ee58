// Text conversion edges: bytes that are no UTF-8 never turn into other characters.
#include <gtest/gtest.h>

#include <string>

#include "platform/draw/TextRenderer.h"

namespace qm::platform {
namespace {

TEST(Utf16Edges, BytesThatAreNoUtf8BecomeReplacementCharacters) {
  struct Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
  };
  // Each byte that cannot belong to a valid sequence becomes its own U+FFFD, so F4 90 80 80 gives
  // four and the cut-off E2 82 gives two, while the "a" before it is kept.
  const Case cases[] = {
      {"largest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"overlong NUL", "\xC0\x80", u"\uFFFD\uFFFD"},
      {"overlong three bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
      {"cut short", "a\xE2\x82", u"a\uFFFD\uFFFD"},
      {"plain", "d\xC3\xA9j\xC3\xA0", u"d\u00E9j\u00E0"},
  };
  for (const Case& c : cases) EXPECT_EQ(ToUtf16(c.utf8), c.utf16) << c.name;
}

TEST(Utf16Edges, ValidTextRoundTrips) {
  // U+1F600 lies above U+FFFF, so it goes through a surrogate pair in UTF-16 and four bytes in
  // UTF-8.
  const std::u16string text = u"\u00C5r \u00F8 \U0001F600 \u65E5";
  EXPECT_EQ(ToUtf16(ToUtf8(text)), text);
}

}  // namespace
}  // namespace qm::platform
