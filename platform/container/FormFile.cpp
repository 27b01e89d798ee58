// Reading and writing form files: JSON with depth and size limits, values as variants, atomic replacement.
#include "platform/container/FormFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/container/JsonDocument.h"
#include "platform/core/Error.h"
#include "platform/core/FileDescriptor.h"
#include "platform/core/MessageText.h"
#include "platform/core/SafeReplace.h"
#include "platform/draw/TextRenderer.h"

namespace qm::platform {

using nlohmann::ordered_json;
// Files are read into a document whose objects are sorted maps: finding or adding a key takes logarithmic time,
// where the insertion-ordered document searches its keys one by one (a control of 200 000 stored keys took
// minutes). Only writing needs the order, and the order of a file's keys means nothing to a load.
using ReadJson = nlohmann::json;

namespace {

constexpr const char* ToolTipTextKey = "ToolTipText";

[[noreturn]] void Refuse(const std::string& path, const std::string& where, const std::string& why) {
  // The control names and keys come from the file: shown escaped, and cut where a line would grow past reading.
  throw Error(ErrorNumber::BadFileFormat,
              PrintableText(path) + ": " +
                  PrintableText((where.empty() ? "" : where + ": ") + why, MessageLineMaxBytes));
}

ordered_json FontToJson(const Font& f) {
  return ordered_json{{"font", f.Name()},     {"size", f.Size()},           {"bold", f.Bold()},
                      {"italic", f.Italic()}, {"underline", f.Underline()}, {"strikethrough", f.Strikethrough()},
                      {"weight", f.Weight()}};
}

// Some types merge on the way out: Empty and Null both become null and come back as Null, and an
// I2 comes back as a 32-bit integer. A type without a case throws, which fails the whole save.
ordered_json VariantToJson(const Variant& v) {
  switch (v.Type()) {
    case VarType::Empty:
    case VarType::Null: return nullptr;
    case VarType::I2:
    case VarType::I4: return v.ToInt32();
    case VarType::R4:
    case VarType::R8: return v.ToDouble();
    case VarType::Bool: return v.ToBool();
    case VarType::BStr: return ToUtf8(v.ToString());
    case VarType::Font: return FontToJson(*v.ToFont());
    default: throw Error(ErrorNumber::TypeMismatch, "a value of this type cannot be stored");
  }
}

FontPtr JsonToFont(const ReadJson& j, const std::string& path, const std::string& where) {
  FontPtr f = Font::Create();
  for (const auto& [key, value] : j.items()) {
    if (key == "font" && value.is_string()) f->SetName(value.get<std::string>());
    else if (key == "size" && value.is_number() && value.get<double>() > 0 && value.get<double>() <= 2048)
      f->SetSize(value.get<double>());
    else if (key == "bold" && value.is_boolean()) f->SetBold(value.get<bool>());
    else if (key == "italic" && value.is_boolean()) f->SetItalic(value.get<bool>());
    else if (key == "underline" && value.is_boolean()) f->SetUnderline(value.get<bool>());
    else if (key == "strikethrough" && value.is_boolean()) f->SetStrikethrough(value.get<bool>());
    else if (key == "weight" && value.is_number_integer() && value.get<int64_t>() >= 0 && value.get<int64_t>() <= 1000)
      f->SetWeight(static_cast<int16_t>(value.get<int64_t>()));
    else Refuse(path, where, "font field \"" + key + "\" is unknown or has the wrong type");
  }
  if (!j.contains("font")) Refuse(path, where, "a font needs a \"font\" name");
  return f;
}

Variant JsonToVariant(const ReadJson& j, const std::string& path, const std::string& where) {
  if (j.is_null()) return Variant::Null();
  if (j.is_boolean()) return Variant::Boolean(j.get<bool>());
  if (j.is_number_unsigned()) {
    // Read as unsigned: a number above the signed 64-bit range must not wrap to a negative one.
    uint64_t n = j.get<uint64_t>();
    if (n <= INT32_MAX) return Variant(static_cast<int32_t>(n));
    if (n <= UINT32_MAX) return Variant(static_cast<uint32_t>(n));
    return Variant(static_cast<double>(n));
  }
  if (j.is_number_integer()) {
    int64_t n = j.get<int64_t>();
    if (n >= INT32_MIN && n <= INT32_MAX) return Variant(static_cast<int32_t>(n));
    return Variant(static_cast<double>(n));
  }
  if (j.is_number()) return Variant(j.get<double>());
  if (j.is_string()) return Variant(ToUtf16(j.get<std::string>()));
  if (j.is_object()) return Variant(JsonToFont(j, path, where));
  Refuse(path, where, "a list is no property value");
}

float Number(const ReadJson& c, const char* key, const std::string& path, const std::string& where) {
  if (!c.contains(key)) return 0;
  const ReadJson& v = c.at(key);
  if (!v.is_number() || !(v.get<double>() >= -1.0e7 && v.get<double>() <= 1.0e7))
    Refuse(path, where + ": key \"" + key + "\"", "expected a number of twips");
  return static_cast<float>(v.get<double>());
}

StoredControl ParseControl(const ReadJson& c, size_t index, const std::string& path) {
  std::string where = "control " + std::to_string(index + 1);
  if (!c.is_object()) Refuse(path, where, "expected an object");
  StoredControl sc;
  if (!c.contains("class") || !c["class"].is_string()) Refuse(path, where, "key \"class\": expected a class name");
  if (!c.contains("name") || !c["name"].is_string()) Refuse(path, where, "key \"name\": expected a name");
  sc.className = c["class"].get<std::string>();
  sc.name = c["name"].get<std::string>();
  where = "control \"" + sc.name + "\"";
  sc.left = Number(c, "left", path, where);
  sc.top = Number(c, "top", path, where);
  sc.width = Number(c, "width", path, where);
  sc.height = Number(c, "height", path, where);
  if (c.contains("tooltip")) {
    if (!c["tooltip"].is_string()) Refuse(path, where + ": key \"tooltip\"", "expected text");
    sc.toolTip = ToUtf16(c["tooltip"].get<std::string>());
  }
  if (c.contains("properties")) {
    if (!c["properties"].is_object()) Refuse(path, where + ": key \"properties\"", "expected an object");
    for (const auto& [key, value] : c["properties"].items())
      sc.properties.Set(key, JsonToVariant(value, path, where + ": key \"" + key + "\""));
  }
  // The tooltip a control stores among its own properties stands for the one the form left out.
  if (!c.contains("tooltip"))
    if (const Variant* stored = sc.properties.Find(ToolTipTextKey); stored && stored->Type() == VarType::BStr)
      sc.toolTip = stored->ToString();
  for (const auto& [key, value] : c.items()) {
    (void)value;
    if (key != "class" && key != "name" && key != "left" && key != "top" && key != "width" && key != "height" &&
        key != "tooltip" && key != "properties")
      Refuse(path, where, "unknown key \"" + key + "\"");
  }
  return sc;
}

// Whether a control stores the container's tooltip among its own properties: the form then leaves out its own
// "tooltip", so that the text is written once and a large tooltip cannot take a form past the size it may be read
// back at, while readers of the control's properties find every key it stored.
bool StoresToolTip(const StoredControl& c) {
  const Variant* stored = c.properties.Find(ToolTipTextKey);
  return stored && stored->Type() == VarType::BStr && stored->ToString() == c.toolTip;
}

// Parses the text with the nesting refused while parsing: a list or object that would be the
// (FormFileMaxDepth + 1)th level stops the parser before it is built.
void ParseLimited(const std::string& text, const std::string& path, ReadJson& doc) {
  try {
    ParseJsonLimited(
        text, FormFileMaxDepth,
        [&path] { Refuse(path, "", "nested deeper than " + std::to_string(FormFileMaxDepth) + " levels"); }, doc);
  } catch (const nlohmann::json::parse_error& e) {
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) Refuse(path, "", "not a form file: the file is empty");
    Refuse(path, "", "not a form file: malformed JSON at byte " + std::to_string(e.byte));
  } catch (const nlohmann::json::out_of_range&) {
    Refuse(path, "", "not a form file: a number is out of range");
  } catch (const nlohmann::json::exception&) {
    Refuse(path, "", "not a form file: malformed JSON");
  }
}

StoredForm ParseDocument(ReadJson& doc, const std::string& path) {
  if (!doc.is_object() || !doc.contains("format") || !doc["format"].is_string() ||
      doc["format"].get<std::string>() != "qmcontrols-form")
    Refuse(path, "", "not a qmcontrols form file");
  if (!doc.contains("version") || doc["version"] != 1) Refuse(path, "", "unsupported form file version");
  StoredForm form;
  if (doc.contains("controls")) {
    if (!doc["controls"].is_array()) Refuse(path, "key \"controls\"", "expected a list");
    for (size_t i = 0; i < doc["controls"].size(); ++i)
      form.controls.push_back(ParseControl(doc["controls"][i], i, path));
  }
  return form;
}

}  // namespace

StoredForm ParseFormFile(const std::string& text, const std::string& path) {
  if (text.size() > FormFileMaxBytes)
    Refuse(path, "", "the file is larger than " + std::to_string(FormFileMaxBytes) + " bytes");
  ReadJson doc;
  // Freed leaf first also when memory runs out while the form is taken from it.
  DismantledOnExit<ReadJson> dismantled(doc);
  ParseLimited(text, path, doc);
  try {
    return ParseDocument(doc, path);
  } catch (const nlohmann::json::exception&) {
    // A value of a type the checks above did not expect: still a refusal of the file, never another error.
    Refuse(path, "", "not a form file: a value has the wrong type");
  }
}

std::string FormatFormFile(const StoredForm& form) {
  ordered_json doc;
  DismantledOnExit<ordered_json> dismantled(doc);
  doc["format"] = "qmcontrols-form";
  doc["version"] = 1;
  doc["controls"] = ordered_json::array();
  for (const StoredControl& c : form.controls) {
    ordered_json j;
    DismantledOnExit<ordered_json> dismantledControl(j);
    j["class"] = c.className;
    j["name"] = c.name;
    j["left"] = c.left;
    j["top"] = c.top;
    j["width"] = c.width;
    j["height"] = c.height;
    if (!c.toolTip.empty() && !StoresToolTip(c)) j["tooltip"] = ToUtf8(c.toolTip);
    // The stored keys are unique already: appended as they are, without the ordered object's search for each.
    ordered_json properties = ordered_json::object();
    DismantledOnExit<ordered_json> dismantledProperties(properties);
    auto& members = properties.get_ref<ordered_json::object_t&>();
    members.reserve(c.properties.Entries().size());
    for (const auto& [key, value] : c.properties.Entries()) members.emplace_back(key, VariantToJson(value));
    j["properties"] = std::move(properties);
    doc["controls"].push_back(std::move(j));
  }
  // A text that reached a property without passing a repair (a host's own string) is written with U+FFFD for
  // its invalid bytes: the file stays valid UTF-8 and the save succeeds instead of failing inside the writer.
  return doc.dump(2, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}

std::string ReadTextFile(const std::string& path, size_t maxBytes) {
  const std::string shown = PrintableText(path);
  if (path.find('\0') != std::string::npos)
    throw Error(ErrorNumber::DeviceIoError, shown + ": cannot read: the name holds a NUL character");
  // Not blocking on a pipe without a writer: what is no regular file is refused before any read.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  const int fd = file.Get();
  if (fd < 0 && errno == ENOENT) throw Error(ErrorNumber::FileNotFound, shown + ": no such file");
  if (fd < 0) throw Error(ErrorNumber::DeviceIoError, shown + ": cannot read: " + SystemErrorText(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0)
    throw Error(ErrorNumber::DeviceIoError, shown + ": cannot read: " + SystemErrorText(errno));
  if (S_ISDIR(st.st_mode)) throw Error(ErrorNumber::DeviceIoError, shown + ": cannot read: it is a folder");
  if (!S_ISREG(st.st_mode))
    throw Error(ErrorNumber::DeviceIoError,
                shown + ": cannot read: it is not a regular file (a device, pipe or socket)");
  const std::string tooLarge = shown + ": the file is larger than " + std::to_string(maxBytes) + " bytes";
  if (static_cast<uint64_t>(st.st_size) > maxBytes) throw Error(ErrorNumber::BadFileFormat, tooLarge);
  std::string text;
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw Error(ErrorNumber::DeviceIoError, shown + ": cannot read: " + SystemErrorText(errno));
    if (n == 0) return text;
    text.append(buffer, static_cast<size_t>(n));
    if (text.size() > maxBytes) throw Error(ErrorNumber::BadFileFormat, tooLarge);
  }
}

void WriteFormFile(const std::string& path, const StoredForm& form) {
  const std::string text = FormatFormFile(form);
  // What is saved must load again: a form past the reading limit is refused before the old file is touched.
  if (text.size() > FormFileMaxBytes)
    throw Error(ErrorNumber::DeviceIoError, PrintableText(path) + ": cannot save: the form would take " +
                                                std::to_string(text.size()) + " bytes, more than the " +
                                                std::to_string(FormFileMaxBytes) + " bytes a form file may have");
  SafeReplaceFile(path, text);
}

}  // namespace qm::platform
