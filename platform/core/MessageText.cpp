// Outside text made fit for a one-line message.
#include "platform/core/MessageText.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace qm::platform {

namespace {

// How one byte shows: itself, or an escape for a control character.
std::string Shown(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x20 && byte != 0x7F) return std::string(1, c);
  if (c == '\n') return "\\n";
  if (c == '\r') return "\\r";
  if (c == '\t') return "\\t";
  char hex[8];
  std::snprintf(hex, sizeof hex, "\\x%02X", byte);
  return hex;
}

bool ContinuesSequence(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The shown form of the start of `text` that fits in `budget` bytes; `used` is how many bytes of text it shows.
std::string Head(std::string_view text, size_t budget, size_t& used) {
  std::string out;
  used = 0;
  while (used < text.size()) {
    size_t end = used + 1;
    while (end < text.size() && ContinuesSequence(text[end])) ++end;
    std::string piece;
    for (size_t i = used; i < end; ++i) piece += Shown(text[i]);
    if (out.size() + piece.size() > budget) break;
    out += piece;
    used = end;
  }
  return out;
}

// The same from the back, never reaching before `limit`.
std::string Tail(std::string_view text, size_t budget, size_t limit) {
  std::string out;
  size_t start = text.size();
  while (start > limit) {
    size_t begin = start - 1;
    while (begin > limit && ContinuesSequence(text[begin])) --begin;
    std::string piece;
    for (size_t i = begin; i < start; ++i) piece += Shown(text[i]);
    if (out.size() + piece.size() > budget) break;
    out.insert(0, piece);
    start = begin;
  }
  return out;
}

}  // namespace

std::string PrintableText(std::string_view text, size_t maxBytes) {
  size_t used = 0;
  std::string whole = Head(text, maxBytes, used);
  if (used == text.size()) return whole;
  // Too long: the start and the end, each cut between characters and escapes, never inside one.
  const size_t half = maxBytes > 3 ? (maxBytes - 3) / 2 : 0;
  std::string head = Head(text, half, used);
  return head + "..." + Tail(text, half, used);
}

std::string SystemErrorText(int error) {
  switch (error) {
    case EFBIG: return "the file-size limit was reached";
    case ENOSPC: return "the disk is full";
    case EDQUOT: return "the disk quota is used up";
    case ELOOP: return "too many symbolic links";
    case ENAMETOOLONG: return "the name is too long";
    case EROFS: return "the file system is read-only";
    default: return std::strerror(error);
  }
}

}  // namespace qm::platform
