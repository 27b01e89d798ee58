// Registration of the library in the registry file: its two public classes, its type library and interfaces.
#pragma once
#include <cstddef>
#include <string>

#include "nlohmann/json_fwd.hpp"

namespace qm::control {

// Where the registry file is: $QM_REGISTRY_FILE, else $XDG_DATA_HOME/qmcontrols/registry.json, else
// $HOME/.local/share/qmcontrols/registry.json. File not found (53) when none of them is set.
std::string RegistryPath();

// The path of the file this code was loaded from (the shared library, or the program it is linked into).
std::string LoadedFromPath();

// The shared library's file names (the one for linking, the one its run-time package holds), and where a program
// with the library linked in finds it: beside the program, in `installedFolder` (relative to the program's folder,
// as installed; "" for none), in ../lib, or two folders up as the build lays it out; the real path of the first
// found under either name, "" when it is in none of them.
constexpr const char* ServerLibraryName = "libqmcalendar.so";
constexpr const char* ServerLibrarySoname = "libqmcalendar.so.1";
std::string FindServerLibrary(const std::string& programPath, const std::string& installedFolder = "");

// What registration enters beyond the type library (the calendar's pages, miscellaneous status and toolbox
// picture), as comment lines to print after the library's text.
std::string FormatRegistrationNotes();

// The registry file is a JSON object with four sections, each an object keyed by GUID or name:
//   "classes"        {clsid: {name, progId, server, typeLibrary, version, ...}}; qmCalendar also carries
//                    control, miscStatus, defaultInterface, defaultSource, propertyPages and toolboxBitmap
//                    (resource, width, height, bitsPerPixel, format "bmp", data in base64)
//   "typeLibraries"  {libid: {name, version, lcid, flags, helpString, server}}
//   "interfaces"     {iid: {name, typeLibrary}}
//   "progIds"        {progId: clsid}
// Entries of other libraries are kept as they are.

// Files larger than this, or nested deeper than RegistryMaxDepth levels (the document is the first), are refused
// on reading (bad file format, 321); a registry that would be larger is not written (device I/O error, 57).
constexpr size_t RegistryMaxBytes = 16u << 20;
constexpr int RegistryMaxDepth = 64;

// Whether Register makes the missing folders above the registry file (for the default place) or fails.
enum class MissingFolders { Create, Refuse };

// The entries Register makes for a library at `serverPath`, as one document.
nlohmann::json RegistrationEntries(const std::string& serverPath);
// Adds (or replaces) the library's entries. The file is replaced whole through SafeReplaceFile, written compactly;
// a file that is no registry (bad file format, 321) or cannot be read or written (an error naming it) is left
// as it was.
void Register(const std::string& registryPath, const std::string& serverPath,
              MissingFolders folders = MissingFolders::Create);
// Removes exactly the entries Register makes (a program id only while it still names our class); false, and
// nothing done, when the file does not exist. Failures as for Register.
bool Unregister(const std::string& registryPath);

}  // namespace qm::control
