// The command language of `qmcal host`: one command a line, read into commands before anything runs.
#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/automation/Variant.h"
#include "platform/core/Input.h"

namespace qm::qmcal {

// A line that is not a command; the host prints "error: line N: " and the message, and ends with status 2.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct HostVerbRow;

struct HostCommand {
  const HostVerbRow* verb = nullptr;  // the row of HostVerbs() that read the line
  // set, get, call: the member; font: the face; on: the event; save, load, snapshot: the file.
  std::string name;
  std::string argument;                   // on: the event argument's name (empty with clear)
  std::vector<platform::Variant> values;  // set: the value; call: the arguments; on: the value to assign
  // new, resize: height then width (twips); press, release, click, dblclick: x, y (twips); move: dx, dy
  // (pixels); keydown: code then shift; keypress: code; tick: milliseconds. Only what the line gave.
  std::vector<double> numbers;
  platform::MouseButton button = platform::MouseButton::Left;
  bool screen = false;  // snapshot --screen
  bool bold = false, italic = false, underline = false;
  bool clear = false;  // on EVENT clear
};

// The words of a line: blanks separate them, "=" stands alone, and double quotes hold text with \" and \\.
// Throws ScriptError for an unterminated quote.
struct Token {
  std::string text;
  bool quoted = false;
};
std::vector<Token> Tokenize(const std::string& line);

// A blank line or one whose first character that is not a blank is '#'.
bool IsSkippedLine(const std::string& line);

// One command from its tokens, read by its verb's row; throws ScriptError naming what is wrong.
HostCommand ParseHostCommand(const std::vector<Token>& tokens);

// A number argument of a command: decimal, with a point, or 0x hex. Throws ScriptError naming `what`.
double ScriptNumber(const Token& token, const std::string& what);

// A value as a script writes it: decimal or 0x hex numbers (32-bit; decimals with a point are doubles),
// true or false, or "text". Throws ScriptError for anything else.
platform::Variant ParseScriptValue(const Token& token);

// A value as the host prints it: numbers in decimal, Booleans True or False, text in double quotes, a font
// as its face in quotes, its size in points and its attributes.
std::string FormatScriptValue(const platform::Variant& value);

// The events the host's handlers know, with their arguments in order.
struct HostEvent {
  const char* name;
  int32_t id;
  std::vector<const char*> arguments;
};
const std::vector<HostEvent>& HostEvents();
const HostEvent* FindHostEvent(int32_t id);

}  // namespace qm::qmcal
