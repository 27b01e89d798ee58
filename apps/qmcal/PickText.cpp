// Reading the picker's text markup and wrapping its paragraphs by measured width.
#include "apps/qmcal/PickText.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/draw/TextRenderer.h"

namespace qm::qmcal {

namespace {

void AppendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Reads the entity at text[i] ('&'); false when it is not one markup knows.
bool ReadEntity(const std::string& text, size_t& i, std::string& out) {
  const size_t end = text.find(';', i);
  if (end == std::string::npos || end - i > 10) return false;
  const std::string name = text.substr(i + 1, end - i - 1);
  static constexpr std::pair<const char*, char> Named[] = {
      {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
  for (const auto& [entity, c] : Named)
    if (name == entity) {
      out += c;
      i = end + 1;
      return true;
    }
  if (name.size() < 2 || name[0] != '#') return false;
  const bool hex = name[1] == 'x';
  const std::string digits = name.substr(hex ? 2 : 1);
  if (digits.empty() || digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") != std::string::npos)
    return false;
  const unsigned long code = std::stoul(digits, nullptr, hex ? 16 : 10);
  if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
  AppendUtf8(out, static_cast<uint32_t>(code));
  i = end + 1;
  return true;
}

// Reads the tag at text[i] ('<'), keeping the open elements; false when it is not well formed.
bool ReadTag(const std::string& text, size_t& i, std::vector<std::string>& open) {
  const size_t end = text.find('>', i);
  if (end == std::string::npos) return false;
  std::string body = text.substr(i + 1, end - i - 1);
  i = end + 1;
  const bool closing = !body.empty() && body[0] == '/';
  const bool empty = !closing && !body.empty() && body.back() == '/';
  if (closing) body.erase(0, 1);
  if (empty) body.pop_back();
  const size_t nameEnd = std::min(body.find_first_of(" \t\n"), body.size());
  const std::string name = body.substr(0, nameEnd);
  if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
    return false;
  // Attribute values are quoted: an odd number of quotes is no tag.
  if (std::count(body.begin(), body.end(), '"') % 2 != 0 || std::count(body.begin(), body.end(), '\'') % 2 != 0)
    return false;
  if (closing) {
    if (open.empty() || open.back() != name || nameEnd != body.size()) return false;
    open.pop_back();
  } else if (!empty) {
    open.push_back(name);
  }
  return true;
}

size_t Utf8Length(const std::string& text, size_t i) {
  const auto c = static_cast<unsigned char>(text[i]);
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  return std::min(n, text.size() - i);
}

std::vector<std::string> Paragraphs(const std::string& text) {
  std::vector<std::string> paragraphs(1);
  for (char c : text) {
    if (c == '\n') paragraphs.emplace_back();
    else if (c == '\r') continue;
    else paragraphs.back() += c == '\t' ? ' ' : c;
  }
  return paragraphs;
}

// Breaks a word wider than the width between characters; the last piece stays open for the next words.
void BreakWord(const platform::Font& font, int32_t dpi, const std::string& word, int32_t width,
               std::vector<std::string>& lines, std::string& line) {
  for (size_t i = 0; i < word.size();) {
    const size_t n = Utf8Length(word, i);
    const std::string candidate = line + word.substr(i, n);
    if (!line.empty() && platform::MeasureText(font, dpi, candidate).width > width) {
      lines.push_back(line);
      line = word.substr(i, n);
    } else {
      line = candidate;
    }
    i += n;
  }
}

}  // namespace

std::optional<std::string> MarkupText(const std::string& markup) {
  std::string out;
  std::vector<std::string> open;
  for (size_t i = 0; i < markup.size();) {
    if (markup[i] == '<') {
      if (!ReadTag(markup, i, open)) return std::nullopt;
    } else if (markup[i] == '&') {
      if (!ReadEntity(markup, i, out)) return std::nullopt;
    } else if (markup[i] == '>') {
      return std::nullopt;
    } else {
      out += markup[i++];
    }
  }
  if (!open.empty()) return std::nullopt;
  return out;
}

std::string ShownText(const std::string& text) { return MarkupText(text).value_or(text); }

std::vector<std::string> WrapText(const platform::Font& font, int32_t dpi, const std::string& text, int32_t width) {
  std::vector<std::string> lines;
  for (const std::string& paragraph : Paragraphs(text)) {
    std::string line;
    size_t pos = 0;
    while (true) {
      const size_t space = paragraph.find(' ', pos);
      const std::string word = paragraph.substr(pos, space == std::string::npos ? std::string::npos : space - pos);
      const std::string candidate = line.empty() ? word : line + " " + word;
      if (platform::MeasureText(font, dpi, candidate).width <= width) {
        line = candidate;
      } else {
        if (!line.empty()) lines.push_back(line);
        line.clear();
        if (platform::MeasureText(font, dpi, word).width <= width) line = word;
        else BreakWord(font, dpi, word, width, lines, line);
      }
      if (space == std::string::npos) break;
      pos = space + 1;
    }
    lines.push_back(line);
  }
  return lines;
}

int32_t WidestParagraph(const platform::Font& font, int32_t dpi, const std::string& text) {
  int32_t widest = 0;
  for (const std::string& paragraph : Paragraphs(text))
    widest = std::max(widest, platform::MeasureText(font, dpi, paragraph).width);
  return widest;
}

}  // namespace qm::qmcal
