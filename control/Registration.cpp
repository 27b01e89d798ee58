// The registry file: where it is, the library's entries in it, and adding and removing exactly those.
#include "control/Registration.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <vector>
#include <nlohmann/json.hpp>

#include "control/CalendarTypeLibrary.h"
#include "control/ToolboxBitmap.h"
#include "platform/container/FormFile.h"
#include "platform/container/JsonDocument.h"
#include "platform/core/Error.h"
#include "platform/core/MessageText.h"
#include "platform/core/SafeReplace.h"
#include "platform/draw/TextRenderer.h"

namespace qm::control {

using nlohmann::json;

namespace {

// Merges the library's entries into a JSON registry file shared with other libraries, or takes
// them out again. Register and Unregister both read and check the whole file, change the document
// in memory and write it back whole. Both take their keys from RegistrationEntries, which draws
// names and most GUIDs from the type library, so removal finds what registration entered. This
// list drives the shape check, the merge and the removal alike, so a section added to
// RegistrationEntries must be named here too or it is neither checked, written nor removed.
constexpr const char* Sections[] = {"classes", "typeLibraries", "interfaces", "progIds"};

// An unset variable and one set to nothing both give "", so callers need only test for empty.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string Version(uint16_t major, uint16_t minor) { return std::to_string(major) + "." + std::to_string(minor); }

// Find's result is dereferenced at once, so the name must be a type the library describes.
std::string GuidOfType(const char* name) { return CalendarTypeLibrary().Find(name)->guid; }

// Serves both the class entry's progId and the key in the progIds section, which keeps the two in
// step.
std::string ProgId(const char* className) { return CalendarTypeLibrary().name + "." + className; }

// The picture is 54 header bytes plus 15 rows of 48, 774 in all; that divides by 3, so the data is
// 1032 base64 characters without padding.
json ToolboxEntry() {
  return json{{"resource", ToolboxBitmapId},
              {"width", ToolboxBitmapWidth},
              {"height", ToolboxBitmapHeight},
              {"bitsPerPixel", 24},
              {"format", "bmp"},
              {"data", Base64(ToolboxBitmapBmp())}};
}

json CalendarClassEntry(const std::string& server) {
  const platform::TypeLibrary& lib = CalendarTypeLibrary();
  // An explicit array, so that an empty page list would still be written as [] and not as null.
  json pages = json::array();
  for (const char* page : PropertyPages) {
    // The outer braces hold one name and value pair, which the JSON library turns into an object.
    json entry{{"name", page}};
    // A page the type library does not describe is entered by name alone, without a classId.
    if (const platform::TypeInfo* t = lib.Find(page)) entry["classId"] = t->guid;
    pages.push_back(entry);
  }
  return json{{"name", "qmCalendar"},
              {"progId", ProgId("qmCalendar")},
              {"server", server},
              {"typeLibrary", lib.guid},
              {"version", Version(lib.majorVersion, lib.minorVersion)},
              {"control", true},
              {"miscStatus", CalendarMiscStatus},
              {"defaultInterface", GuidOfType("_qmCalendar")},
              {"defaultSource", GuidOfType("__qmCalendar")},
              {"propertyPages", pages},
              {"toolboxBitmap", ToolboxEntry()}};
}

json PageClassEntry(const std::string& server) {
  const platform::TypeLibrary& lib = CalendarTypeLibrary();
  return json{{"name", "General"},
              {"progId", ProgId("General")},
              {"server", server},
              {"typeLibrary", lib.guid},
              {"version", Version(lib.majorVersion, lib.minorVersion)},
              {"propertyPage", true},
              {"defaultInterface", GuidOfType("_General")}};
}

json LibraryEntry(const std::string& server) {
  const platform::TypeLibrary& lib = CalendarTypeLibrary();
  return json{{"name", lib.name},   {"version", Version(lib.majorVersion, lib.minorVersion)}, {"lcid", lib.lcid},
              {"flags", lib.flags}, {"helpString", platform::ToUtf8(lib.helpString)},         {"server", server}};
}

// Common exit for a file whose content is refused; the path goes through PrintableText before it
// enters the message.
[[noreturn]] void RefuseRegistry(const std::string& path, const std::string& why) {
  throw Error(ErrorNumber::BadFileFormat, platform::PrintableText(path) + ": " + why);
}

// Parses the registry with its nesting refused while parsing, before any recursion over the document.
void ParseRegistry(const std::string& text, const std::string& path, json& doc) {
  // The handlers run from special to general: parse_error and out_of_range both derive from
  // json::exception, so that one must stay last or it would swallow their more exact messages. The
  // document is filled through a reference, which leaves the caller holding whatever was built
  // when parsing fails.
  try {
    platform::ParseJsonLimited(
        text, RegistryMaxDepth,
        [&path] {
          RefuseRegistry(path,
                         "not a registry file: nested deeper than " + std::to_string(RegistryMaxDepth) + " levels");
        },
        doc);
  } catch (const json::parse_error& e) {
    RefuseRegistry(path, "not a registry file: malformed JSON at byte " + std::to_string(e.byte));
  } catch (const json::out_of_range&) {
    RefuseRegistry(path, "not a registry file: a number is out of range");
  } catch (const json::exception&) {
    RefuseRegistry(path, "not a registry file: malformed JSON");
  }
}

// The registry as it is: none when there is no file yet.
std::optional<json> ReadRegistry(const std::string& path) {
  std::string text;
  try {
    text = platform::ReadTextFile(path, RegistryMaxBytes);
  } catch (const Error& e) {
    // Only a missing file counts as no registry. Any other read error goes on to the caller, since
    // treating it as empty would let Register replace a file it could not read.
    if (e.Number() == ErrorNumber::FileNotFound) return std::nullopt;
    throw;
  }
  json doc;
  try {
    ParseRegistry(text, path, doc);
    // The root and those known sections that are present must be objects; a missing section is
    // fine. Testing sound and contains first keeps operator[] from throwing on a root that is no
    // object and from inserting a null for an absent key.
    bool sound = doc.is_object();
    for (const char* section : Sections)
      if (sound && doc.contains(section) && !doc[section].is_object()) sound = false;
    // Thrown inside the try, so the handler below dismantles the refused document as well.
    if (!sound) RefuseRegistry(path, "not a registry file");
  } catch (...) {
    platform::Dismantle(doc);
    throw;
  }
  return doc;
}

// Folders come first, then the size check, then the replacement, so a registry that is too large
// never reaches the file.
void WriteRegistry(const std::string& path, const json& doc, MissingFolders folders) {
  if (folders == MissingFolders::Create) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code error;
    // A bare file name has no parent and needs no folder. Folders that exist already are no error
    // to create_directories.
    if (!parent.empty()) std::filesystem::create_directories(parent, error);
    if (error)
      throw Error(ErrorNumber::DeviceIoError,
                  platform::PrintableText(parent.string()) + ": cannot make the folder: " + error.message());
  }
  // Compact, as it is read: the file grows only by what is entered, never by indentation of deep entries.
  std::string text = doc.dump() + "\n";
  // The same limit ReadRegistry passes when reading, here counted with the closing newline.
  if (text.size() > RegistryMaxBytes)
    throw Error(ErrorNumber::DeviceIoError, platform::PrintableText(path) + ": cannot save: the registry would take " +
                                                std::to_string(text.size()) + " bytes, more than the " +
                                                std::to_string(RegistryMaxBytes) + " bytes a registry file may have");
  platform::SafeReplaceFile(path, text);
}

}  // namespace

std::string RegistryPath() {
  // Taken as it stands, relative or not, unlike XDG_DATA_HOME, which falls through to HOME when it
  // is relative.
  std::string file = Env("QM_REGISTRY_FILE");
  if (!file.empty()) return file;
  std::string data = Env("XDG_DATA_HOME");
  // Relative places are not taken, as for every user data folder.
  if (!data.empty() && data.front() == '/') return data + "/qmcontrols/registry.json";
  std::string home = Env("HOME");
  if (!home.empty()) return home + "/.local/share/qmcontrols/registry.json";
  throw Error(ErrorNumber::FileNotFound, "no place for the registry file: set QM_REGISTRY_FILE or HOME");
}

std::string LoadedFromPath() {
  Dl_info info{};
  // Looks up the loaded file that contains this very function, so the answer follows the code
  // wherever it is linked.
  if (!::dladdr(reinterpret_cast<void*>(&LoadedFromPath), &info) || !info.dli_fname) return "";
  std::error_code error;
  std::filesystem::path path = std::filesystem::canonical(info.dli_fname, error);
  // When links cannot be resolved, the name the loader knows is returned instead.
  return error ? std::string(info.dli_fname) : path.string();
}

std::string FindServerLibrary(const std::string& programPath, const std::string& installedFolder) {
  const std::filesystem::path folder = std::filesystem::path(programPath).parent_path();
  std::vector<std::filesystem::path> places{folder};
  if (!installedFolder.empty()) places.push_back(folder / installedFolder);
  places.insert(places.end(), {folder / ".." / "lib", folder / ".." / ".."});
  // Place goes before name: the run-time name beside the program wins over the linking name in
  // ../lib. The canonical call doubles as the existence test, because it reports an error for a
  // path that is not there.
  for (const std::filesystem::path& place : places) {
    for (const char* name : {ServerLibraryName, ServerLibrarySoname}) {
      std::error_code error;
      std::filesystem::path found = std::filesystem::canonical(place / name, error);
      if (!error) return found.string();
    }
  }
  return "";
}

std::string FormatRegistrationNotes() {
  char status[16];
  // The text is at most 10 characters and a terminator, which fits the 16 bytes.
  std::snprintf(status, sizeof status, "0x%08X", static_cast<unsigned>(CalendarMiscStatus));
  std::string pages;
  for (const char* page : PropertyPages) pages += std::string(pages.empty() ? "" : ", ") + page;
  return std::string("// Registered with qmCalendar: property pages ") + pages + "; miscellaneous status " + status +
         "; toolbox bitmap " + std::to_string(ToolboxBitmapId) + ", " + std::to_string(ToolboxBitmapWidth) + " x " +
         std::to_string(ToolboxBitmapHeight) + " pixels at 24 bits.\n";
}

json RegistrationEntries(const std::string& serverPath) {
  const platform::TypeLibrary& lib = CalendarTypeLibrary();
  json interfaces = json::object();
  for (const char* name : {"_qmCalendar", "_General", "__qmCalendar"})
    interfaces[GuidOfType(name)] = json{{"name", name}, {"typeLibrary", lib.guid}};
  // Lists of pairs become JSON objects. The typeLibraries pair needs its extra braces, since a
  // lone pair would become a two-element array.
  return json{{"classes",
               {{CalendarClassGuid, CalendarClassEntry(serverPath)}, {PageClassGuid, PageClassEntry(serverPath)}}},
              {"typeLibraries", {{lib.guid, LibraryEntry(serverPath)}}},
              {"interfaces", interfaces},
              {"progIds", {{ProgId("qmCalendar"), CalendarClassGuid}, {ProgId("General"), PageClassGuid}}}};
}

void Register(const std::string& registryPath, const std::string& serverPath, MissingFolders folders) {
  json doc = ReadRegistry(registryPath).value_or(json::object());
  // Documents freed leaf first, also when memory runs out on the way (see platform::Dismantle).
  platform::DismantledOnExit<json> dismantled(doc);
  json entries = RegistrationEntries(serverPath);
  platform::DismantledOnExit<json> dismantledEntries(entries);
  for (const char* section : Sections) {
    if (!doc.contains(section)) doc[section] = json::object();
    // An entry with the same key is replaced whole, not merged, so registering again leaves no
    // stale fields; other keys are not touched.
    for (auto& [key, value] : entries[section].items()) doc[section][key] = value;
  }
  WriteRegistry(registryPath, doc, folders);
}

bool Unregister(const std::string& registryPath) {
  std::optional<json> read = ReadRegistry(registryPath);
  if (!read) return false;
  json& doc = *read;
  platform::DismantledOnExit<json> dismantled(doc);
  // The path given here has no effect: it goes only into classes and typeLibraries values, and
  // only progIds values are compared below.
  json entries = RegistrationEntries("");
  platform::DismantledOnExit<json> dismantledEntries(entries);
  for (const char* section : Sections) {
    if (!doc.contains(section)) continue;
    json& kept = doc[section];
    for (auto& [key, value] : entries[section].items()) {
      // A program id that another class took over since is not ours to remove.
      bool ours = std::string(section) != "progIds" || (kept.contains(key) && kept[key] == value);
      // Outside progIds the key alone decides. Erasing a key that is not there does nothing, so a
      // partly registered library can be removed too.
      if (ours) kept.erase(key);
    }
    // Drops a section left empty; the reference kept must not be used after this.
    if (kept.empty()) doc.erase(section);
  }
  // The file was just read, so its folder should exist and none is made. The file itself stays,
  // even when no section is left in it.
  WriteRegistry(registryPath, doc, MissingFolders::Refuse);
  return true;
}

}  // namespace qm::control
