// The Text interface of static text: the words as characters, words and the whole as its one line and sentence.
#include "platform/access/detail/TextMethods.h"

#include <algorithm>
#include <vector>

#include "platform/access/detail/DbusLibrary.h"

namespace qm::platform::detail {

namespace {

// The byte offset of each character of UTF-8 text, and its end.
std::vector<size_t> CharacterStarts(const std::string& utf8) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < utf8.size(); ++i)
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) starts.push_back(i);
  starts.push_back(utf8.size());
  return starts;
}

struct Span {
  int32_t start = 0, end = 0;
};

// The boundary kinds of GetTextAtOffset (0 a character, 1 and 2 a word, 3 to 6 sentences and lines) and the
// granularities of GetStringAtOffset (0 a character, 1 a word, 2 and up sentence, line, paragraph) as spans;
// a word is a run of characters other than spaces with the spaces after it.
Span SpanAt(const std::string& text, int32_t offset, bool word, bool whole) {
  const int32_t count = CharacterCount(text);
  if (offset < 0 || offset > count) return {};
  if (whole) return {0, count};
  if (!word) return offset < count ? Span{offset, offset + 1} : Span{count, count};
  const std::vector<size_t> starts = CharacterStarts(text);
  auto isSpace = [&](int32_t i) { return text[starts[static_cast<size_t>(i)]] == ' '; };
  int32_t start = std::min(offset, count);
  while (start > 0 && !(isSpace(start - 1) && (start == count || !isSpace(start)))) --start;
  int32_t end = std::min(offset + 1, count);
  while (end < count && !isSpace(end)) ++end;
  while (end < count && isSpace(end)) ++end;
  return {start, end};
}

std::string Slice(const std::string& text, int32_t start, int32_t end) {
  const std::vector<size_t> starts = CharacterStarts(text);
  const auto last = static_cast<int32_t>(starts.size()) - 1;
  if (end < 0 || end > last) end = last;
  start = std::clamp(start, 0, end);
  return text.substr(starts[static_cast<size_t>(start)],
                     starts[static_cast<size_t>(end)] - starts[static_cast<size_t>(start)]);
}

int32_t Arg(DBusMessage* call, int index) {
  DBusMessageIter it;
  if (!Dbus().message_iter_init(call, &it)) return 0;
  for (int i = 0; i < index; ++i)
    if (!Dbus().message_iter_next(&it)) return 0;
  const int type = Dbus().message_iter_get_arg_type(&it);
  if (type != DBUS_TYPE_INT32 && type != DBUS_TYPE_UINT32) return 0;
  dbus_int32_t v = 0;
  Dbus().message_iter_get_basic(&it, &v);
  return v;
}

void Put(DBusMessageIter* it, int32_t v) { Dbus().message_iter_append_basic(it, DBUS_TYPE_INT32, &v); }
void Put(DBusMessageIter* it, const std::string& s) {
  const char* p = s.c_str();
  Dbus().message_iter_append_basic(it, DBUS_TYPE_STRING, &p);
}
void PutEmptyAttributes(DBusMessageIter* it) {
  DBusMessageIter dict;
  Dbus().message_iter_open_container(it, DBUS_TYPE_ARRAY, "{ss}", &dict);
  Dbus().message_iter_close_container(it, &dict);
}

// Text and its span, as GetTextAtOffset and GetStringAtOffset answer.
void PutSpan(DBusMessageIter* it, const std::string& text, Span span) {
  Put(it, Slice(text, span.start, span.end));
  Put(it, span.start);
  Put(it, span.end);
}

}  // namespace

int32_t CharacterCount(const std::string& utf8) { return static_cast<int32_t>(CharacterStarts(utf8).size()) - 1; }

DBusMessage* AnswerText(DBusMessage* call, const std::string& text, const RECT& extents) {
  const std::string member = Dbus().message_get_member(call);
  DBusMessage* reply = Dbus().message_new_method_return(call);
  DBusMessageIter it;
  Dbus().message_iter_init_append(reply, &it);
  const int32_t count = CharacterCount(text);
  if (member == "GetText") {
    Put(&it, Slice(text, Arg(call, 0), Arg(call, 1)));
  } else if (member == "GetCharacterAtOffset") {
    // The character's code point, decoded from its UTF-8 bytes.
    const std::string c = Slice(text, Arg(call, 0), Arg(call, 0) + 1);
    int32_t code = c.empty() ? 0 : static_cast<unsigned char>(c[0]) & (c.size() == 1 ? 0x7F : 0x7F >> c.size());
    for (size_t i = 1; i < c.size(); ++i) code = (code << 6) | (static_cast<unsigned char>(c[i]) & 0x3F);
    Put(&it, Arg(call, 0) >= 0 && Arg(call, 0) < count ? code : 0);
  } else if (member == "GetTextAtOffset") {
    const int32_t kind = Arg(call, 1);
    PutSpan(&it, text, SpanAt(text, Arg(call, 0), kind == 1 || kind == 2, kind >= 3));
  } else if (member == "GetStringAtOffset") {
    const int32_t granularity = Arg(call, 1);
    PutSpan(&it, text, SpanAt(text, Arg(call, 0), granularity == 1, granularity >= 2));
  } else if (member == "GetNSelections") {
    Put(&it, 0);
  } else if (member == "GetSelection") {
    Put(&it, 0);
    Put(&it, 0);
  } else if (member == "GetDefaultAttributes") {
    PutEmptyAttributes(&it);
  } else if (member == "GetAttributes" || member == "GetAttributeRun") {
    PutEmptyAttributes(&it);
    Put(&it, 0);
    Put(&it, count);
  } else if (member == "GetCharacterExtents" || member == "GetRangeExtents") {
    // The text's place is the object's: its characters are not laid out one by one for readers.
    for (int32_t v : {extents.left, extents.top, extents.right - extents.left, extents.bottom - extents.top})
      Put(&it, v);
  } else {
    Dbus().message_unref(reply);
    return nullptr;
  }
  return reply;
}

}  // namespace qm::platform::detail
