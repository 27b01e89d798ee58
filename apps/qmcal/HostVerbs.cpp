// The table of host verbs and the readers of their arguments.
#include "apps/qmcal/HostVerbs.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

#include "apps/qmcal/HostSession.h"
#include "apps/qmcal/Values.h"

namespace qm::qmcal {

namespace {

// The range is checked here so that the integer casts in HostSession cannot overflow. The test is
// on the value, not the spelling: 2.0 and 0x10 pass, 2.5 does not.
double WholeNumber(const Token& token, const std::string& what, double min, double max) {
  double v = ScriptNumber(token, what);
  if (v != std::floor(v) || v < min || v > max)
    throw ScriptError(what + " must be a whole number from " + std::to_string(static_cast<int64_t>(min)) + " to " +
                      std::to_string(static_cast<int64_t>(max)) + ", not " + token.text);
  return v;
}

// How many words may follow the verb.
void CheckCount(const std::vector<Token>& t, size_t least, size_t most, const std::string& usage) {
  // The verb is token 0 and does not count. The subtraction cannot wrap, because ParseHostCommand
  // refuses an empty list before any parser runs.
  if (t.size() - 1 < least || t.size() - 1 > most) throw ScriptError("usage: " + usage);
}

platform::MouseButton Button(const Token& token) {
  std::string b = AsciiLower(token.text);
  if (b == "left" || b == "1") return platform::MouseButton::Left;
  if (b == "right" || b == "2") return platform::MouseButton::Right;
  if (b == "middle" || b == "4") return platform::MouseButton::Middle;
  throw ScriptError("a button is left, right or middle (or 1, 2, 4), not " + token.text);
}

// The optional X Y of the pointer commands, in twips on the drawing surface.
void Point(const std::vector<Token>& t, size_t from, HostCommand& c, const std::string& usage) {
  // from is the index where X would stand: 1 for click, 2 after a button. Leaving numbers empty is
  // what tells PointOf to use the pointer. The coordinates come both or not at all: press left 300
  // passes the word count and is refused here.
  if (t.size() == from) return;
  if (t.size() != from + 2) throw ScriptError("usage: " + usage);
  c.numbers = {ScriptNumber(t[from], "X"), ScriptNumber(t[from + 1], "Y")};
}

// Letter case is ignored, but the table's own entry is returned, so that callers go on with its
// spelling.
const HostEvent& Event(const Token& token) {
  for (const HostEvent& e : HostEvents())
    if (AsciiLower(e.name) == AsciiLower(token.text)) return e;
  throw ScriptError("unknown event " + token.text + " (DateSelected, DateChanged or KeyPress)");
}

// HEIGHT [WIDTH] of new and resize.
void ParseSize(const std::vector<Token>& t, HostCommand& c, size_t least, const std::string& usage) {
  // least is what sets the two verbs apart: new may stand alone, resize needs a height.
  // HostSession::Resize reads the first number without a check and relies on this.
  CheckCount(t, least, 2, usage);
  for (size_t i = 1; i < t.size(); ++i) c.numbers.push_back(ScriptNumber(t[i], i == 1 ? "HEIGHT" : "WIDTH"));
}

void ParseButtonAndPoint(const std::vector<Token>& t, HostCommand& c, const std::string& usage) {
  CheckCount(t, 1, 3, usage);
  c.button = Button(t[1]);
  Point(t, 2, c, usage);
}

// The file must be a single token, so a path with a blank or "=" in it has to be quoted.
void ParseFile(const std::vector<Token>& t, HostCommand& c, const std::string& usage) {
  CheckCount(t, 1, 1, usage);
  c.name = t[1].text;
}

// A face with blanks needs quotes: in font Times New Roman the face is Times, and New is refused
// as an attribute. Attributes may come in any order, and repeating one changes nothing.
void ParseFont(const std::vector<Token>& t, HostCommand& c, const std::string& usage) {
  if (t.size() < 2) throw ScriptError("usage: " + usage);
  c.name = t[1].text;
  for (size_t i = 2; i < t.size(); ++i) {
    std::string a = AsciiLower(t[i].text);
    if (a == "bold") c.bold = true;
    else if (a == "italic") c.italic = true;
    else if (a == "underline") c.underline = true;
    else throw ScriptError("a font attribute is bold, italic or underline, not " + t[i].text);
  }
}

void ParseOn(const std::vector<Token>& t, HostCommand& c, const std::string& usage) {
  if (t.size() < 3) throw ScriptError("usage: " + usage);
  const HostEvent& event = Event(t[1]);
  // The table's spelling is stored, not the script's, because OnEvent looks the assignments up by
  // that exact name; the argument below is treated alike.
  c.name = event.name;
  // Only three tokens ending in an unquoted clear take this path; an assignment has five.
  if (t.size() == 3 && AsciiLower(t[2].text) == "clear" && !t[2].quoted) {
    c.clear = true;
    return;
  }
  if (t.size() != 5 || t[3].text != "=" || t[3].quoted) throw ScriptError("usage: " + usage);
  auto arg = std::find_if(event.arguments.begin(), event.arguments.end(),
                          [&](const char* a) { return AsciiLower(a) == AsciiLower(t[2].text); });
  if (arg == event.arguments.end()) throw ScriptError(std::string(event.name) + " has no argument " + t[2].text);
  c.argument = *arg;
  c.values = {ParseScriptValue(t[4])};
}

// A second argument is allowed only along with --screen, which must come first and unquoted. The
// file is the last token in both forms.
void ParseSnapshot(const std::vector<Token>& t, HostCommand& c, const std::string& usage) {
  CheckCount(t, 1, 2, usage);
  c.screen = t.size() == 3;
  if (c.screen && (t[1].text != "--screen" || t[1].quoted)) throw ScriptError("usage: " + usage);
  c.name = t.back().text;
}

using S = HostSession;
using T = std::vector<Token>;

// One row drives everything about a verb: its parser, its method, its usage and its help. A row
// without a parser, such as the second on, is never run and only adds a usage. A row whose help is
// null shares the entry of the row above it, so the order of rows matters. The last field marks
// the file verbs, whose failure makes the exit status 3.
constexpr HostVerbRow Rows[] = {
    {"new", "new [HEIGHT [WIDTH]]", "a fresh form and calendar granted that size in twips",
     [](const T& t, HostCommand& c, const std::string& u) { ParseSize(t, c, 0, u); }, &S::New},
    {"resize", "resize HEIGHT [WIDTH]", "the container grants a new size (the width first, when given)",
     [](const T& t, HostCommand& c, const std::string& u) { ParseSize(t, c, 1, u); }, &S::Resize},
    {"set", "set NAME VALUE", "a property through dispatch: 12, 0xFF0000, true, false, \"text\"",
     [](const T& t, HostCommand& c, const std::string& u) {
       // Exactly a name and a value: set takes no "=", which would count as a third word.
       CheckCount(t, 2, 2, u);
       c.name = t[1].text;
       c.values = {ParseScriptValue(t[2])};
     },
     &S::Set},
    {"get", "get NAME", "prints NAME = VALUE",
     [](const T& t, HostCommand& c, const std::string& u) {
       CheckCount(t, 1, 1, u);
       c.name = t[1].text;
     },
     &S::Get},
    {"font", "font FACE [bold] [italic] [underline]", "sets Font by reference", &ParseFont, &S::SetFont},
    {"call", "call NAME [ARG ...]", "MarkDate, UnMarkDate, UnMarkAll",
     [](const T& t, HostCommand& c, const std::string& u) {
       // The member's name is one of the 64 words, which leaves room for 63 arguments.
       CheckCount(t, 1, 64, u);
       c.name = t[1].text;
       for (size_t i = 2; i < t.size(); ++i) c.values.push_back(ParseScriptValue(t[i]));
     },
     &S::Call},
    {"press", "press BUTTON [X Y]", "left, right or middle at X Y twips on the drawing surface, else at the pointer",
     &ParseButtonAndPoint, &S::Press},
    {"release", "release BUTTON [X Y]", "releases the button, as press places it", &ParseButtonAndPoint, &S::Release},
    {"click", "click [X Y]", "a left click, a left double click",
     [](const T& t, HostCommand& c, const std::string& u) { Point(t, 1, c, u); }, &S::Click},
    {"dblclick", "dblclick [X Y]", nullptr, [](const T& t, HostCommand& c, const std::string& u) { Point(t, 1, c, u); },
     &S::DoubleClick},
    {"move", "move DX DY", "the pointer moves by screen pixels; the buttons stay as they are",
     [](const T& t, HostCommand& c, const std::string& u) {
       CheckCount(t, 2, 2, u);
       // A million pixels either way keeps the casts to int32_t in HostSession::Move in range.
       c.numbers = {WholeNumber(t[1], "DX", -1e6, 1e6), WholeNumber(t[2], "DY", -1e6, 1e6)};
     },
     &S::Move},
    {"keydown", "keydown CODE [SHIFT]", "a key (37..40 arrows, 13 Return) with shift 1, ctrl 2, alt 4",
     [](const T& t, HostCommand& c, const std::string& u) {
       CheckCount(t, 1, 2, u);
       // 32767 is the largest int16_t, the type KeyDown casts to. SHIFT is a sum, so shift with
       // ctrl is 3. A missing SHIFT is stored as 0, so KeyDown can always read two numbers.
       c.numbers = {WholeNumber(t[1], "CODE", 0, 32767), t.size() > 2 ? WholeNumber(t[2], "SHIFT", 0, 7) : 0};
     },
     &S::KeyDown},
    {"keypress", "keypress CODE", "a character",
     [](const T& t, HostCommand& c, const std::string& u) {
       CheckCount(t, 1, 1, u);
       // The full range of 16 bits, wider than for keydown, since KeyPress casts through uint16_t.
       c.numbers = {WholeNumber(t[1], "CODE", 0, 65535)};
     },
     &S::KeyPress},
    {"tick", "tick MS", "the virtual clock moves on",
     [](const T& t, HostCommand& c, const std::string& u) {
       CheckCount(t, 1, 1, u);
       // At most 24 hours of milliseconds in one command; a longer wait takes several.
       c.numbers = {WholeNumber(t[1], "MS", 0, 86400000)};
     },
     &S::Tick},
    {"on", "on EVENT ARG = VALUE", "the handler of EVENT assigns VALUE to ARG from now on", &ParseOn, &S::On},
    {"on", "on EVENT clear", "the handler assigns nothing", nullptr, nullptr},
    {"save", "save FILE", "the form file", &ParseFile, &S::Save, true},
    {"load", "load FILE", nullptr, &ParseFile, &S::Load, true},
    {"snapshot", "snapshot [--screen] FILE", "a PNG of the calendar, or of the whole screen", &ParseSnapshot,
     &S::Snapshot, true},
    {"repaints", "repaints", "prints the number of full repaints so far",
     [](const T& t, HostCommand&, const std::string& u) { CheckCount(t, 0, 0, u); }, &S::Repaints},
};

}  // namespace

std::span<const HostVerbRow> HostVerbs() { return Rows; }

// Compares exactly, so the name must come in lower case, as ParseHostCommand passes it. Rows
// without a parser are passed over, so a command found here has both a parser and a method to run.
// The pointer is into the constant table and stays valid.
const HostVerbRow* FindHostVerb(std::string_view name) {
  for (const HostVerbRow& row : Rows)
    if (row.parse && name == row.name) return &row;
  return nullptr;
}

// Joins the usages of all rows with the verb's name, those without a parser too: for on it gives
// "on EVENT ARG = VALUE, or on EVENT clear".
std::string HostVerbUsage(const HostVerbRow& verb) {
  std::string usage;
  for (const HostVerbRow& row : Rows)
    if (std::string_view(row.name) == verb.name) usage += (usage.empty() ? "" : ", or ") + std::string(row.usage);
  return usage;
}

// Called while HostUsage is initialised, before main. That works because Rows is a compile-time
// constant and the result is a local static, built on the first call; the span returned points
// into it and stays valid.
std::span<const TermUsage> HostVerbHelp() {
  struct Help {
    std::vector<std::string> terms;  // what the entries' terms point at
    std::vector<TermUsage> entries;
  };
  static const Help help = [] {
    Help h;
    std::vector<const char*> texts;
    for (const HostVerbRow& row : Rows) {
      // Null help joins a usage to the term before it, giving "click [X Y], dblclick [X Y]" as one
      // entry. The very first row opens a term in any case, since back() needs one.
      if (row.help || h.terms.empty()) {
        h.terms.emplace_back(row.usage);
        texts.push_back(row.help);
      } else {
        h.terms.back() += std::string(", ") + row.usage;
      }
    }
    // The pointers are taken only once every term is finished: adding or lengthening a term could
    // move its characters. Returning h afterwards keeps them valid, as moving a vector leaves its
    // strings where they are.
    for (size_t i = 0; i < h.terms.size(); ++i) h.entries.push_back(TermUsage{h.terms[i].c_str(), texts[i]});
    return h;
  }();
  return help.entries;
}

}  // namespace qm::qmcal
