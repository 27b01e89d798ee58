// The manual page qmcal(1), written in roff from the same descriptions as --help.
#include <ostream>
#include <string>
#include <string_view>

#include "apps/qmcal/Usage.h"

namespace qm::qmcal {

namespace {

// Text for roff: backslashes and minus signs escaped, a line starting with a control character guarded, and
// each "\n" a line of the source (a space in filled text), two of them a new paragraph.
std::string Roff(std::string_view text) {
  std::string out;
  bool lineStart = true;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A line of roff that opens with a period or an apostrophe is read as a request and would
    // vanish from the page. The zero-width \& in front keeps it text: ".5" becomes "\&.5".
    if (lineStart && (c == '.' || c == '\'')) out += "\\&";
    lineStart = false;
    if (c == '\\') out += "\\e";
    else if (c == '-') out += "\\-";
    else if (c == '\n' && i + 1 < text.size() && text[i + 1] == '\n') {
      // The second newline is consumed here, so a pair gives one paragraph break. The request ends
      // its own line, which puts the next character at a line start, where it needs the guard
      // again.
      out += "\n.PP\n";
      ++i;
      lineStart = true;
    } else {
      out += c;
      lineStart = c == '\n';
    }
  }
  return out;
}

// Roff guards a leading period even when the bold text lands in mid-line; the guard has no width,
// so nothing shows.
std::string Bold(std::string_view text) { return "\\fB" + Roff(text) + "\\fR"; }
std::string Italic(std::string_view text) { return "\\fI" + Roff(text) + "\\fR"; }

// One spelling of an option: bold name, italic value.
std::string OptionSpelling(const char* name, const char* value) {
  // Counted on the name before its dashes are added: a one-letter name is followed by a space and
  // its value, a longer one by "=".
  const bool single = std::string_view(name).size() == 1;
  std::string s = Bold(DashedName(name));
  if (value) {
    s += single ? " " : "=";
    s += Italic(value);
  }
  return s;
}

void WriteOption(std::ostream& out, const OptionUsage& o) {
  // .TP takes the one source line after it as the tag, so the name and its alias must share a
  // line; the text after the newline becomes the indented body.
  out << ".TP\n" << OptionSpelling(o.name, o.value);
  if (o.alias) out << ", " << OptionSpelling(o.alias, o.value);
  out << "\n" << Roff(o.text) << "\n";
}

void WriteTerms(std::ostream& out, std::span<const TermUsage> terms) {
  for (const TermUsage& t : terms) out << ".TP\n" << Bold(t.term) << "\n" << Roff(t.text) << "\n";
}

void WriteCommand(std::ostream& out, const std::string& program, const CommandUsage& c) {
  // The synopsis may be empty, which leaves out the space, but not null, as its first character is
  // read. The quotes make the whole heading one argument of .SS.
  out << ".SS \"" << Roff(program + " " + c.name + (*c.synopsis ? " " : "") + c.synopsis) << "\"\n"
      << Roff(c.description) << "\n";
  for (const OptionUsage& o : AllOptions(c)) WriteOption(out, o);
  if (!c.terms.empty()) {
    out << ".PP\n" << Bold(std::string(c.termsTitle) + ":") << "\n";
    WriteTerms(out, c.terms);
  }
  if (c.notes) out << ".PP\n" << Roff(c.notes) << "\n";
}

void WriteHeading(std::ostream& out, const ProgramUsage& p) {
  // Only a to z are raised, so the title does not depend on the locale.
  std::string upper(p.name);
  for (char& ch : upper) ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
  // The first line is a roff comment. .TH has to come before any section, and .nh with .ad l stops
  // hyphenation and stretched spaces, which would garble option names.
  out << ".\\\" " << p.name << "(1), written by `" << p.name << " --man` from the program's own table of commands.\n"
      << ".TH " << upper << " 1 \"\" \"qmcontrols " << p.version << "\" \"User Commands\"\n"
      << ".nh\n.ad l\n"
      << ".SH NAME\n"
      << Roff(p.name) << " \\- " << Roff(p.summary) << "\n"
      << ".SH SYNOPSIS\n"
      << Bold(p.name) << " " << Italic("COMMAND") << " [" << Italic("OPTIONS") << "]\n.br\n"
      << Bold(p.name) << " [";
  // A null value leaves just the names, parted by " | " from the second on.
  for (size_t i = 0; i < p.options.size(); ++i) out << (i ? " | " : "") << OptionSpelling(p.options[i].name, nullptr);
  out << "]\n.SH DESCRIPTION\n" << Roff(p.description) << "\n";
}

}  // namespace

void WriteManPage(const ProgramUsage& p, std::ostream& out) {
  WriteHeading(out, p);
  out << ".SH OPTIONS\n";
  for (const OptionUsage& o : p.options) WriteOption(out, o);
  out << ".SH COMMANDS\n";
  for (const CommandUsage* c : p.commands) WriteCommand(out, p.name, *c);
  out << ".SH \"EXIT STATUS\"\n";
  WriteTerms(out, p.exitStatuses);
  out << ".SH ENVIRONMENT\n";
  WriteTerms(out, p.environment);
}

}  // namespace qm::qmcal
