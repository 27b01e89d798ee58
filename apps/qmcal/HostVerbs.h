// The verbs of `qmcal host`, one row each: its name, its usage, its help, how its line is read and what it does.
// The parser, the session and the help text all take a verb from this table and from nowhere else.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "apps/qmcal/HostScript.h"
#include "apps/qmcal/Usage.h"

namespace qm::qmcal {

class HostSession;

struct HostVerbRow {
  const char* name;   // "press", as a line starts (any case)
  const char* usage;  // "press BUTTON [X Y]": what "usage:" shows and the help's term
  // The help's text. nullptr: the row shares the help entry above it, whose term lists both usages
  // ("click [X Y], dblclick [X Y]").
  const char* help;
  // Reads the words after the verb into the command; `usage` is the verb's usage with all its forms. Throws
  // ScriptError. nullptr: the row is another form of the verb above it (its usage and help only).
  void (*parse)(const std::vector<Token>& tokens, HostCommand& command, const std::string& usage);
  void (HostSession::*run)(const HostCommand& command);
  // A file command: when it fails, the script's exit status is 3.
  bool writesOrReadsFiles = false;
};

// Every row, in the order the help lists them.
std::span<const HostVerbRow> HostVerbs();
// The row that reads lines starting with `name` (lower case); nullptr for none.
const HostVerbRow* FindHostVerb(std::string_view name);
// The verb's usage with all its forms: "on EVENT ARG = VALUE, or on EVENT clear".
std::string HostVerbUsage(const HostVerbRow& verb);
// The help's entries of the script commands, made from the rows.
std::span<const TermUsage> HostVerbHelp();

}  // namespace qm::qmcal
