// Reading host commands: words, values and numbers, and the verb that reads the rest of a line.
#include "apps/qmcal/HostScript.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <sstream>

#include "apps/qmcal/HostVerbs.h"
#include "apps/qmcal/Values.h"
#include "platform/draw/TextRenderer.h"

namespace qm::qmcal {

using platform::Variant;
using platform::VarType;

namespace {

// Accepts an optional leading minus, then digits, with at most one point when allowPoint is set.
// At least one digit is required, so "-" and "." fail while ".5" and "5." pass. A plus sign or an
// exponent is refused, so std::stod and std::stoll later consume the whole text.
bool IsDecimal(const std::string& t, bool allowPoint) {
  size_t i = (!t.empty() && t[0] == '-') ? 1 : 0;
  bool digits = false, point = false;
  for (; i < t.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(t[i]))) digits = true;
    else if (t[i] == '.' && allowPoint && !point) point = true;
    else return false;
  }
  return digits;
}

// Puts a backslash before a quote or a backslash, the two characters Tokenize would not take as
// plain text inside quotes: a"b is printed as "a\"b".
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

// A carriage return counts as a blank, so an empty line of a CRLF script is skipped too. The npos
// test must come first, since it guards the index into the line.
bool IsSkippedLine(const std::string& line) {
  size_t first = line.find_first_not_of(" \t\r");
  return first == std::string::npos || line[first] == '#';
}

// "=" and an opening quote end a word even without a blank before them: on KeyPress KeyAscii=0
// gives the five tokens on, KeyPress, KeyAscii, = and 0. A quoted "=" keeps its quoted flag, which
// lets the parsers tell text from the sign.
std::vector<Token> Tokenize(const std::string& line) {
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '=') {
      tokens.push_back({"=", false});
      ++i;
    } else if (c == '"') {
      Token t{"", true};
      const size_t open = i;
      for (++i; i < line.size() && line[i] != '"'; ++i) {
        // The character after a backslash is taken as it is, whichever it is, so an escaped quote
        // does not end the loop.
        if (line[i] == '\\' && i + 1 < line.size()) ++i;
        t.text += line[i];
      }
      if (i >= line.size()) throw ScriptError("the text " + line.substr(open) + " has no closing quote");
      ++i;
      tokens.push_back(std::move(t));
    } else {
      Token t;
      // strchr finds a NUL byte too (the set's terminator): it is part of the word, or the line never ends.
      while (i < line.size() && (line[i] == '\0' || !std::strchr(" \t\r=\"", line[i]))) t.text += line[i++];
      tokens.push_back(std::move(t));
    }
  }
  return tokens;
}

// The length limits keep the conversions from overflowing: a decimal has at most 19 characters and
// a hex number at most 8 digits, so 0xFF gives 255. Quoted text is refused even when it holds
// digits.
double ScriptNumber(const Token& token, const std::string& what) {
  if (!token.quoted) {
    const std::string& t = token.text;
    if (IsDecimal(t, true) && t.size() < 20) return std::stod(t);
    if (t.size() > 2 && t.size() <= 10 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X') &&
        std::all_of(t.begin() + 2, t.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
      return static_cast<double>(std::stoull(t.substr(2), nullptr, 16));
  }
  throw ScriptError(what + " must be a number, not " + (token.quoted ? "\"" + token.text + "\"" : token.text));
}

// Only reads; nothing is run here. The verb's parser gets all the tokens with the verb itself at
// index 0, so its arguments start at index 1.
HostCommand ParseHostCommand(const std::vector<Token>& tokens) {
  if (tokens.empty()) throw ScriptError("no command");
  const HostVerbRow* verb = tokens[0].quoted ? nullptr : FindHostVerb(AsciiLower(tokens[0].text));
  if (!verb) throw ScriptError("unknown command " + tokens[0].text);
  HostCommand command;
  command.verb = verb;
  verb->parse(tokens, command, HostVerbUsage(*verb));
  return command;
}

// The order of the attempts decides the type: quotes first, so "true" in quotes stays text, then
// Booleans, hex, whole numbers and last numbers with a point.
Variant ParseScriptValue(const Token& token) {
  const std::string& t = token.text;
  if (token.quoted) return Variant(platform::ToUtf16(t));
  std::string lower = AsciiLower(t);
  if (lower == "true" || lower == "false") return Variant::Boolean(lower == "true");
  if (lower.size() > 2 && lower.size() <= 10 && lower.compare(0, 2, "0x") == 0 &&
      std::all_of(lower.begin() + 2, lower.end(),
                  [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
    // 0xFF0000 becomes the signed value 16711680, while 0x80000000 stays unsigned instead of
    // turning negative.
    uint32_t bits = static_cast<uint32_t>(std::stoull(lower.substr(2), nullptr, 16));
    return bits > 0x7FFFFFFFu ? Variant(bits) : Variant(static_cast<int32_t>(bits));
  }
  if (IsDecimal(t, false)) {
    // -2147483648 has 11 characters, so nothing longer is tried; what is left fits the 64 bits of
    // std::stoll, and the exact range is checked after it.
    if (t.size() > 11) throw ScriptError(t + " is out of the 32-bit range");
    int64_t v = std::stoll(t);
    if (v < INT32_MIN || v > INT32_MAX) throw ScriptError(t + " is out of the 32-bit range");
    return Variant(static_cast<int32_t>(v));
  }
  if (IsDecimal(t, true) && t.size() < 40) return Variant(std::stod(t));
  throw ScriptError("not a value: " + t + " (a number, true, false or \"text\")");
}

std::string FormatScriptValue(const Variant& value) {
  switch (value.Type()) {
    case VarType::Empty: return "Empty";
    case VarType::Null: return "Null";
    case VarType::Bool: return value.ToBool() ? "True" : "False";
    case VarType::BStr: return Quoted(platform::ToUtf8(value.ToString()));
    case VarType::Font: {
      platform::FontPtr f = value.ToFont();
      if (!f) return "Nothing";
      std::ostringstream out;
      out << Quoted(f->Name()) << " " << f->Size();
      if (f->Bold()) out << " bold";
      if (f->Italic()) out << " italic";
      if (f->Underline()) out << " underline";
      return out.str();
    }
    case VarType::Dispatch: return "Object";
    default: return platform::ToUtf8(value.ToString());
  }
}

// Built on first use and kept until the program ends, so the pointers and references handed out by
// the lookups stay valid. The order of the argument names matters: OnEvent matches them to the
// event's values by position.
const std::vector<HostEvent>& HostEvents() {
  static const std::vector<HostEvent> events = {
      {"DateSelected", 1, {"SelectedDay", "SelectedMonth", "SelectedYear"}},
      {"DateChanged", 2, {"SelectedDay", "SelectedMonth", "SelectedYear"}},
      {"KeyPress", 3, {"KeyAscii"}},
  };
  return events;
}

const HostEvent* FindHostEvent(int32_t id) {
  for (const HostEvent& e : HostEvents())
    if (e.id == id) return &e;
  return nullptr;
}

}  // namespace qm::qmcal
