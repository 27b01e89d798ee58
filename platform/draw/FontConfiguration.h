// Which fonts the text stack finds: the process's fontconfig configuration, made once before the first text.
//
// Threads: both functions may be called on any thread; the configuration is the process's, made once.
#pragma once
#include <string>
#include <vector>

namespace qm::platform {

// Makes the desktop's configuration current unless one is already: the file fontconfig itself would read
// (FONTCONFIG_FILE, else its fonts.conf, with every file that includes and the user's own), and the fonts of its
// folders from their caches. It leaves out only what the library's own start also parses, the descriptions of
// every rule file installed whether in use or not; where the configuration names no font folder or no cache,
// the library's own start is used instead. The text stack calls it before its first text.
void EnsureFontConfiguration();

// The fonts a program that knows its faces draws with: the folders that hold them (read from the system's font
// caches), the families it asks for, and every text it will draw.
struct PinnedFonts {
  std::vector<std::string> folders;
  std::vector<std::string> families;
  std::u16string texts;
};

// Makes a configuration of the fonts of those folders alone current, with the desktop's usual rendering (grey
// antialiasing, slight hinting, bold and slanted styles made from regular faces where a face lacks them), so that
// a start reads no configuration file and no other folder. True when that configuration is current. Nothing
// changes, and false, when a configuration is current already, a folder holds no font, a family is in none of
// them, or a character of the texts is in none of their faces: then nothing drawn could look other than the
// desktop's configuration would draw it.
bool PinFonts(const PinnedFonts& fonts);

}  // namespace qm::platform
