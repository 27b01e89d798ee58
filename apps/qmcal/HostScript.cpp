// Reading host commands: words, values and each verb's arguments, checked before the command runs.
#include "apps/qmcal/HostScript.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <sstream>

#include "platform/draw/TextRenderer.h"

namespace qm::qmcal {

using platform::Variant;
using platform::VarType;

namespace {

// Turns a script line into a HostCommand and values back into text. Tokenize splits the line,
// ParseHostCommand finds the first word in the Verbs table, and that verb's parser checks the
// arguments and fills the fields it needs, with ParseScriptValue giving values their types.
// Nothing is carried out here: a malformed line throws ScriptError before there is a command to
// run. Tokens remember whether they were quoted, which keeps text apart from keywords and numbers
// that look the same.
std::string Lower(std::string text) {
  // The cast to unsigned char is needed: tolower is undefined for negative values, which bytes
  // above 127 are where char is signed.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Wants at least one digit after an optional minus: "-", "." and the empty text fail, while "5."
// and "-.5" pass when a point is allowed. A plus sign or an exponent is refused.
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

// A number argument of a command (decimal, with a point, or 0x hex).
double Number(const Token& token, const std::string& what) {
  if (!token.quoted) {
    const std::string& t = token.text;
    // With no exponent and fewer than 20 characters the value stays far inside a double's range,
    // so stod cannot throw out_of_range.
    if (IsDecimal(t, true) && t.size() < 20) return std::stod(t);
    // Ten characters are 0x and eight digits, so the value fits 32 bits. It is read as unsigned:
    // 0xFFFFFFFF gives 4294967295, not -1.
    if (t.size() > 2 && t.size() <= 10 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X') &&
        std::all_of(t.begin() + 2, t.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
      return static_cast<double>(std::stoull(t.substr(2), nullptr, 16));
  }
  throw ScriptError(what + " must be a number, not " + (token.quoted ? "\"" + token.text + "\"" : token.text));
}

// Judges the value, not the spelling: 3.0 passes as 3, 2.5 does not. Both bounds are included.
double WholeNumber(const Token& token, const std::string& what, double min, double max) {
  double v = Number(token, what);
  if (v != std::floor(v) || v < min || v > max)
    throw ScriptError(what + " must be a whole number from " + std::to_string(static_cast<int64_t>(min)) + " to " +
                      std::to_string(static_cast<int64_t>(max)) + ", not " + token.text);
  return v;
}

void CheckCount(const std::vector<Token>& t, size_t least, size_t most, const std::string& usage) {
  // t[0] is the verb, so the arguments number one less than the tokens. An empty t would wrap the
  // subtraction; ParseHostCommand refuses it beforehand.
  if (t.size() - 1 < least || t.size() - 1 > most) throw ScriptError("usage: " + usage);
}

platform::MouseButton Button(const Token& token) {
  std::string b = Lower(token.text);
  if (b == "left" || b == "1") return platform::MouseButton::Left;
  if (b == "right" || b == "2") return platform::MouseButton::Right;
  if (b == "middle" || b == "4") return platform::MouseButton::Middle;
  throw ScriptError("a button is left, right or middle (or 1, 2, 4), not " + token.text);
}

// The optional X Y of the pointer commands, in twips on the drawing surface.
void Point(const std::vector<Token>& t, size_t from, HostCommand& c, const std::string& usage) {
  // numbers stays empty when no place is given, which is how the command says "at the pointer". A
  // lone X is refused by the next check.
  if (t.size() == from) return;
  if (t.size() != from + 2) throw ScriptError("usage: " + usage);
  c.numbers = {Number(t[from], "X"), Number(t[from + 1], "Y")};
}

// The reference points into the static table of HostEvents and so stays valid after the call.
const HostEvent& Event(const Token& token) {
  for (const HostEvent& e : HostEvents())
    if (Lower(e.name) == Lower(token.text)) return e;
  throw ScriptError("unknown event " + token.text + " (DateSelected, DateChanged or KeyPress)");
}

void ParseOn(const std::vector<Token>& t, HostCommand& c) {
  const std::string usage = "on EVENT ARG = VALUE, or on EVENT clear";
  if (t.size() < 3) throw ScriptError("usage: " + usage);
  const HostEvent& event = Event(t[1]);
  // Stores the table's spelling, not the script's: "keypress" becomes KeyPress, so later
  // comparisons can be exact.
  c.name = event.name;
  if (t.size() == 3 && Lower(t[2].text) == "clear" && !t[2].quoted) {
    c.clear = true;
    return;
  }
  // Tokenize makes = a token of its own, so "on KeyPress KeyAscii=65" has five tokens with or
  // without spaces around the sign.
  if (t.size() != 5 || t[3].text != "=" || t[3].quoted) throw ScriptError("usage: " + usage);
  auto arg = std::find_if(event.arguments.begin(), event.arguments.end(),
                          [&](const char* a) { return Lower(a) == Lower(t[2].text); });
  if (arg == event.arguments.end()) throw ScriptError(std::string(event.name) + " has no argument " + t[2].text);
  c.argument = *arg;
  c.values = {ParseScriptValue(t[4])};
}

void ParseFont(const std::vector<Token>& t, HostCommand& c) {
  if (t.size() < 2) throw ScriptError("usage: font FACE [bold] [italic] [underline]");
  // A face with a space in its name must be quoted: in font Courier New, the word New would be
  // refused as an attribute.
  c.name = t[1].text;
  for (size_t i = 2; i < t.size(); ++i) {
    std::string a = Lower(t[i].text);
    if (a == "bold") c.bold = true;
    else if (a == "italic") c.italic = true;
    else if (a == "underline") c.underline = true;
    else throw ScriptError("a font attribute is bold, italic or underline, not " + t[i].text);
  }
}

using Parser = void (*)(const std::vector<Token>&, HostCommand&);

// Keys must be lower case, because the lookup lowers the script's word first. The lambdas capture
// nothing, which lets them convert to the plain Parser pointer.
const std::map<std::string, std::pair<HostVerb, Parser>>& Verbs() {
  static const std::map<std::string, std::pair<HostVerb, Parser>> verbs = {
      {"new", {HostVerb::New, [](auto& t, auto& c) {
         CheckCount(t, 0, 2, "new [HEIGHT [WIDTH]]");
         // Height comes first: numbers[0] is the height and numbers[1] the width. A size left out
         // has no entry, rather than a zero.
         for (size_t i = 1; i < t.size(); ++i) c.numbers.push_back(Number(t[i], i == 1 ? "HEIGHT" : "WIDTH"));
       }}},
      {"resize", {HostVerb::Resize, [](auto& t, auto& c) {
         CheckCount(t, 1, 2, "resize HEIGHT [WIDTH]");
         for (size_t i = 1; i < t.size(); ++i) c.numbers.push_back(Number(t[i], i == 1 ? "HEIGHT" : "WIDTH"));
       }}},
      {"set", {HostVerb::Set, [](auto& t, auto& c) {
         CheckCount(t, 2, 2, "set NAME VALUE");
         c.name = t[1].text;
         c.values = {ParseScriptValue(t[2])};
       }}},
      {"get", {HostVerb::Get, [](auto& t, auto& c) {
         CheckCount(t, 1, 1, "get NAME");
         c.name = t[1].text;
       }}},
      {"font", {HostVerb::Font, &ParseFont}},
      {"call", {HostVerb::Call, [](auto& t, auto& c) {
         // The limit counts the method's name too, so at most 63 arguments follow it.
         CheckCount(t, 1, 64, "call NAME [ARG ...]");
         c.name = t[1].text;
         for (size_t i = 2; i < t.size(); ++i) c.values.push_back(ParseScriptValue(t[i]));
       }}},
      {"press", {HostVerb::Press, [](auto& t, auto& c) {
         // Two arguments pass this check, but Point then refuses them: "press left 100" has three
         // tokens, where it accepts two or four.
         CheckCount(t, 1, 3, "press BUTTON [X Y]");
         c.button = Button(t[1]);
         Point(t, 2, c, "press BUTTON [X Y]");
       }}},
      {"release", {HostVerb::Release, [](auto& t, auto& c) {
         CheckCount(t, 1, 3, "release BUTTON [X Y]");
         c.button = Button(t[1]);
         Point(t, 2, c, "release BUTTON [X Y]");
       }}},
      {"click", {HostVerb::Click, [](auto& t, auto& c) { Point(t, 1, c, "click [X Y]"); }}},
      {"dblclick", {HostVerb::DblClick, [](auto& t, auto& c) { Point(t, 1, c, "dblclick [X Y]"); }}},
      {"move", {HostVerb::Move, [](auto& t, auto& c) {
         CheckCount(t, 2, 2, "move DX DY");
         c.numbers = {WholeNumber(t[1], "DX", -1e6, 1e6), WholeNumber(t[2], "DY", -1e6, 1e6)};
       }}},
      {"keydown", {HostVerb::KeyDown, [](auto& t, auto& c) {
         CheckCount(t, 1, 2, "keydown CODE [SHIFT]");
         // SHIFT is a sum of 1, 2 and 4, so shift with alt is 5 and 7 is the most. When left out
         // it is stored as 0, so numbers has two entries either way.
         c.numbers = {WholeNumber(t[1], "CODE", 0, 32767), t.size() > 2 ? WholeNumber(t[2], "SHIFT", 0, 7) : 0};
       }}},
      {"keypress", {HostVerb::KeyPress, [](auto& t, auto& c) {
         CheckCount(t, 1, 1, "keypress CODE");
         c.numbers = {WholeNumber(t[1], "CODE", 0, 65535)};
       }}},
      {"tick", {HostVerb::Tick, [](auto& t, auto& c) {
         CheckCount(t, 1, 1, "tick MS");
         // The upper bound is one day: 24 * 60 * 60 * 1000 milliseconds.
         c.numbers = {WholeNumber(t[1], "MS", 0, 86400000)};
       }}},
      {"on", {HostVerb::On, &ParseOn}},
      {"save", {HostVerb::Save, [](auto& t, auto& c) {
         CheckCount(t, 1, 1, "save FILE");
         c.name = t[1].text;
       }}},
      {"load", {HostVerb::Load, [](auto& t, auto& c) {
         CheckCount(t, 1, 1, "load FILE");
         c.name = t[1].text;
       }}},
      {"snapshot", {HostVerb::Snapshot, [](auto& t, auto& c) {
         CheckCount(t, 1, 2, "snapshot [--screen] FILE");
         // Only the count decides: a single argument is the file name whatever it says, and with
         // two the first must be the bare word --screen.
         c.screen = t.size() == 3;
         if (c.screen && (t[1].text != "--screen" || t[1].quoted)) throw ScriptError("usage: snapshot [--screen] FILE");
         c.name = t.back().text;
       }}},
      {"repaints", {HostVerb::Repaints, [](auto& t, auto&) { CheckCount(t, 0, 0, "repaints"); }}},
  };
  return verbs;
}

// Escapes just what Tokenize unescapes, so printed text can be pasted back into a script: a"b
// becomes "a\"b".
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

// A # starts a comment only as the first visible character; later in a line it belongs to a word.
// Counting \r as blank lets empty lines with CRLF endings be skipped.
bool IsSkippedLine(const std::string& line) {
  size_t first = line.find_first_not_of(" \t\r");
  return first == std::string::npos || line[first] == '#';
}

std::vector<Token> Tokenize(const std::string& line) {
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '=') {
      // An = outside quotes ends the word before it, so a file name that contains one has to be
      // quoted.
      tokens.push_back({"=", false});
      ++i;
    } else if (c == '"') {
      Token t{"", true};
      const size_t open = i;
      for (++i; i < line.size() && line[i] != '"'; ++i) {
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

HostCommand ParseHostCommand(const std::vector<Token>& tokens) {
  if (tokens.empty()) throw ScriptError("no command");
  // A quoted first word is looked up as an empty name, which is no key, so "get" in quotes is an
  // unknown command.
  auto verb = Verbs().find(tokens[0].quoted ? std::string() : Lower(tokens[0].text));
  if (verb == Verbs().end()) throw ScriptError("unknown command " + tokens[0].text);
  HostCommand command;
  command.verb = verb->second.first;
  verb->second.second(tokens, command);
  return command;
}

// The order of the tests decides the type. Quoted text comes first, so "true" in quotes stays
// text, and whole numbers come before decimals, so 12 is a 32-bit integer and 12.0 a double.
Variant ParseScriptValue(const Token& token) {
  const std::string& t = token.text;
  if (token.quoted) return Variant(platform::ToUtf16(t));
  std::string lower = Lower(t);
  if (lower == "true" || lower == "false") return Variant::Boolean(lower == "true");
  if (lower.size() > 2 && lower.size() <= 10 && lower.compare(0, 2, "0x") == 0 &&
      std::all_of(lower.begin() + 2, lower.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
    uint32_t bits = static_cast<uint32_t>(std::stoull(lower.substr(2), nullptr, 16));
    // 0xFF0000 becomes the signed 16711680; from 0x80000000 up the value does not fit int32_t and
    // stays unsigned rather than turning negative.
    return bits > 0x7FFFFFFFu ? Variant(bits) : Variant(static_cast<int32_t>(bits));
  }
  if (IsDecimal(t, false)) {
    // 11 characters is the length of -2147483648. Refusing longer ones first keeps stoll from
    // overflowing, and also refuses numbers padded with many zeros.
    if (t.size() > 11) throw ScriptError(t + " is out of the 32-bit range");
    int64_t v = std::stoll(t);
    // Eleven characters can still be too much: 99999999999 passes the length check and is refused
    // here.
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
      // A font value may hold a null pointer, which must be caught before its members are read.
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

// One table serves both directions: the on command finds an event by name, FindHostEvent by id.
// Being static, it keeps the pointers and references handed out valid.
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
  // An id outside the table gives nullptr, so callers have to check before using the result.
  return nullptr;
}

}  // namespace qm::qmcal
