// qmcal's help text and option lists, made from the commands' descriptions.
#include "apps/qmcal/Usage.h"

#include <sstream>
#include <string_view>

namespace qm::qmcal {

namespace {

// Where option texts start in help; a longer term is followed by two spaces instead.
constexpr size_t TextColumn = 28;

// The separator depends on the length of the name: a single letter takes a space before its value,
// a longer name an equals sign. A null value marks a flag and adds nothing.
std::string Spelled(const char* name, const char* value) {
  std::string s = DashedName(name);
  if (value) {
    s += std::string_view(name).size() == 1 ? " " : "=";
    s += value;
  }
  return s;
}

// Writes a term and its text, continuation lines of the text indented under its first.
void WriteEntry(std::ostream& out, const std::string& term, std::string_view text) {
  // Keeps at least two spaces between term and text. A term of 24 characters makes a lead of 26
  // and is padded to 28; one of 25 would leave a single space, so it gets two of its own and its
  // text starts at column 29.
  std::string lead = "  " + term;
  if (lead.size() + 2 > TextColumn) lead += "  ";
  else lead.resize(TextColumn, ' ');
  out << lead;
  for (size_t start = 0;;) {
    size_t end = text.find('\n', start);
    // On the last piece end is npos, and substr cuts the oversized length to what is left. The
    // line is therefore written before the loop ends, and an empty text still finishes its term's
    // line.
    out << text.substr(start, end - start) << "\n";
    if (end == std::string_view::npos) break;
    out << std::string(TextColumn, ' ');
    start = end + 1;
  }
}

}  // namespace

std::string DashedName(const char* name) {
  std::string dashed(std::string_view(name).size() == 1 ? "-" : "--");
  return dashed += name;
}

// A const at namespace scope is normally private to its file; the extern declaration in the header
// is what makes this one visible to others.
const OptionUsage HelpOption = {"help", nullptr, "prints this help"};

std::vector<OptionUsage> AllOptions(const CommandUsage& command) {
  std::vector<OptionUsage> all(command.options.begin(), command.options.end());
  all.push_back(HelpOption);
  return all;
}

// An alias gets an entry of its own with the same need for a value. Nothing here links the two
// names, so the code reading the options has to know both.
std::vector<OptionSpec> OptionSpecs(const CommandUsage& command) {
  std::vector<OptionSpec> specs;
  for (const OptionUsage& o : AllOptions(command)) {
    specs.push_back(OptionSpec{o.name, o.value != nullptr});
    if (o.alias) specs.push_back(OptionSpec{o.alias, o.value != nullptr});
  }
  return specs;
}

std::vector<std::string> OptionSpellings(const CommandUsage& command) {
  std::vector<std::string> spellings;
  for (const OptionUsage& o : AllOptions(command)) {
    spellings.push_back(DashedName(o.name));
    if (o.alias) spellings.push_back(DashedName(o.alias));
  }
  return spellings;
}

std::string OptionTerm(const OptionUsage& option) {
  std::string term = Spelled(option.name, option.value);
  if (option.alias) term += ", " + Spelled(option.alias, option.value);
  return term;
}

// A flag is ruled out first, since a string_view can't be made from a null pointer. The prefix
// test covers both FILE and FILE.png.
bool TakesPath(const OptionUsage& option) {
  if (!option.value) return false;
  std::string_view value(option.value);
  return value.starts_with("FILE") || value == "LIBRARY";
}

// The synopsis may be empty but not null, as its first character is read to decide on the space.
// Terms and notes are left out when a command has none.
std::string FormatHelp(const CommandUsage& command) {
  std::ostringstream out;
  out << "usage: qmcal " << command.name << (*command.synopsis ? " " : "") << command.synopsis << "\n"
      << command.description << "\n\n";
  for (const OptionUsage& o : AllOptions(command)) WriteEntry(out, OptionTerm(o), o.text);
  if (!command.terms.empty()) {
    out << "\n" << command.termsTitle << ":\n";
    for (const TermUsage& t : command.terms) WriteEntry(out, t.term, t.text);
  }
  if (command.notes) out << "\n" << command.notes << "\n";
  return out.str();
}

// The program's options are printed as listed, without AllOptions, so its own --help shows up only
// if the list contains it.
std::string FormatProgramHelp(const ProgramUsage& program) {
  std::ostringstream out;
  out << "usage: " << program.name << " COMMAND [OPTIONS]\n       " << program.name << " [";
  for (size_t i = 0; i < program.options.size(); ++i) out << (i ? " | " : "") << DashedName(program.options[i].name);
  out << "]\n\ncommands:\n";
  for (const CommandUsage* c : program.commands) {
    out << "  " << c->name << (*c->synopsis ? " " : "") << c->synopsis << "\n      " << c->summary << "\n";
  }
  out << "\noptions:\n";
  for (const OptionUsage& o : program.options) WriteEntry(out, OptionTerm(o), o.text);
  out << "\n'" << program.name << " COMMAND --help' describes a command's options.\n";
  return out.str();
}

}  // namespace qm::qmcal
