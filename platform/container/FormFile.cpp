// Reading and writing form files: JSON with depth and size limits, values as variants, atomic replacement.
#include "platform/container/FormFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Error.h"
#include "platform/draw/TextRenderer.h"

namespace qm::platform {

using nlohmann::ordered_json;

namespace {

// Turns form file text into a StoredForm and back, and reads and replaces files on disk.
// ParseFormFile checks the size, ParseLimited parses with bounded nesting, and ParseDocument
// checks the header and hands each entry to ParseControl. The path and place passed down through
// the parsing helpers serve only the message that Refuse throws. In the other direction
// FormatFormFile builds the text and WriteFileAtomically puts it in place through a temporary
// file.
[[noreturn]] void Refuse(const std::string& path, const std::string& where, const std::string& why) {
  throw Error(ErrorNumber::BadFileFormat, path + ": " + (where.empty() ? "" : where + ": ") + why);
}

// JsonToFont accepts exactly these keys, so a new one has to be added there too. Weight stands
// last because the fields are applied in file order, and setting bold can overwrite a weight such
// as semibold.
ordered_json FontToJson(const Font& f) {
  return ordered_json{{"font", f.Name()}, {"size", f.Size()}, {"bold", f.Bold()}, {"italic", f.Italic()},
                      {"underline", f.Underline()}, {"strikethrough", f.Strikethrough()}, {"weight", f.Weight()}};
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

// Fields may come in any order, and those left out keep the values of a new font. Each branch
// tests key, type and range together, so a known key with a bad value falls through to the refusal
// at the end.
FontPtr JsonToFont(const ordered_json& j, const std::string& path, const std::string& where) {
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
  // JsonToVariant takes every object for a font, so this also refuses an empty object.
  if (!j.contains("font")) Refuse(path, where, "a font needs a \"font\" name");
  return f;
}

Variant JsonToVariant(const ordered_json& j, const std::string& path, const std::string& where) {
  if (j.is_null()) return Variant::Null();
  if (j.is_boolean()) return Variant::Boolean(j.get<bool>());
  // Has to come before the test for integers, which the library also answers with true for
  // unsigned numbers. 5 becomes a signed 32-bit value, 3000000000 an unsigned one, and 5000000000
  // a double.
  if (j.is_number_unsigned()) {
    // Read as unsigned: a number above the signed 64-bit range must not wrap to a negative one.
    uint64_t n = j.get<uint64_t>();
    if (n <= INT32_MAX) return Variant(static_cast<int32_t>(n));
    if (n <= UINT32_MAX) return Variant(static_cast<uint32_t>(n));
    return Variant(static_cast<double>(n));
  }
  if (j.is_number_integer()) {
    int64_t n = j.get<int64_t>();
    // The parser stores only negative numbers as signed, so those arrive here: -5 stays an
    // integer, -3000000000 becomes a double.
    if (n >= INT32_MIN && n <= INT32_MAX) return Variant(static_cast<int32_t>(n));
    return Variant(static_cast<double>(n));
  }
  if (j.is_number()) return Variant(j.get<double>());
  if (j.is_string()) return Variant(ToUtf16(j.get<std::string>()));
  if (j.is_object()) return Variant(JsonToFont(j, path, where));
  // Only lists are left at this point. Refuse does not return, so no value is needed after it.
  Refuse(path, where, "a list is no property value");
}

float Number(const ordered_json& c, const char* key, const std::string& path, const std::string& where) {
  if (!c.contains(key)) return 0;
  const ordered_json& v = c.at(key);
  // Written as a negated range test so that a value for which both comparisons fail, such as NaN,
  // is refused as well.
  if (!v.is_number() || !(v.get<double>() >= -1.0e7 && v.get<double>() <= 1.0e7))
    Refuse(path, where + ": key \"" + key + "\"", "expected a number of twips");
  return static_cast<float>(v.get<double>());
}

StoredControl ParseControl(const ordered_json& c, size_t index, const std::string& path) {
  // Until the name is known, messages give the control's position counted from 1.
  std::string where = "control " + std::to_string(index + 1);
  if (!c.is_object()) Refuse(path, where, "expected an object");
  StoredControl sc;
  // The contains test must come first: on a const object the library's operator[] has no defined
  // result for a missing key.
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
  // A misspelt key such as "widht" is reported here; otherwise the width would silently be read as
  // 0.
  for (const auto& [key, value] : c.items()) {
    (void)value;
    if (key != "class" && key != "name" && key != "left" && key != "top" && key != "width" && key != "height" &&
        key != "tooltip" && key != "properties")
      Refuse(path, where, "unknown key \"" + key + "\"");
  }
  return sc;
}

// Parses the text with the nesting refused while parsing: a list or object that would be the
// (FormFileMaxDepth + 1)th level stops the parser before it is built.
ordered_json ParseLimited(const std::string& text, const std::string& path) {
  using Event = ordered_json::parse_event_t;
  try {
    return ordered_json::parse(text, [](int depth, Event event, ordered_json&) {
      bool opens = event == Event::object_start || event == Event::array_start;
      // The parser reports the document's own opening with depth 0, so an opening at depth 7 is
      // the eighth level and passes, and one at depth 8 is refused.
      if (opens && depth >= FormFileMaxDepth)
        throw Error(ErrorNumber::BadFileFormat, "nested deeper than " + std::to_string(FormFileMaxDepth) + " levels");
      return true;
    });
  } catch (const Error& e) {
    // Adds the path to the depth message. An exception thrown inside a handler is not caught by
    // the handler below, so the text is not wrapped twice.
    Refuse(path, "", e.what());
  } catch (const std::exception& e) {
    Refuse(path, "", std::string("not a form file: ") + e.what());
  }
}

StoredForm ParseDocument(ordered_json& doc, const std::string& path) {
  // Each test guards the next: the key is looked up only in an object that has it, and read as
  // text only when it is text.
  if (!doc.is_object() || !doc.contains("format") || !doc["format"].is_string() ||
      doc["format"].get<std::string>() != "qmcontrols-form")
    Refuse(path, "", "not a qmcontrols form file");
  // Compared as a JSON value, so the number 1 passes and the string "1" does not.
  if (!doc.contains("version") || doc["version"] != 1) Refuse(path, "", "unsupported form file version");
  StoredForm form;
  // A document without this key is a valid, empty form.
  if (doc.contains("controls")) {
    if (!doc["controls"].is_array()) Refuse(path, "key \"controls\"", "expected a list");
    for (size_t i = 0; i < doc["controls"].size(); ++i) form.controls.push_back(ParseControl(doc["controls"][i], i, path));
  }
  return form;
}

}  // namespace

StoredForm ParseFormFile(const std::string& text, const std::string& path) {
  // Checked before parsing, so the parser's work is bounded; a text of exactly 4194304 bytes still
  // passes.
  if (text.size() > FormFileMaxBytes) Refuse(path, "", "the file is larger than " + std::to_string(FormFileMaxBytes) + " bytes");
  ordered_json doc = ParseLimited(text, path);
  try {
    return ParseDocument(doc, path);
  } catch (const nlohmann::json::exception& e) {
    // A value of a type the checks above did not expect: still a refusal of the file, never another error.
    Refuse(path, "", std::string("not a form file: ") + e.what());
  }
}

std::string FormatFormFile(const StoredForm& form) {
  ordered_json doc;
  doc["format"] = "qmcontrols-form";
  doc["version"] = 1;
  // Set even for a form without controls: a default JSON value is null, which ParseDocument would
  // refuse as no list. The same holds for each control's properties below.
  doc["controls"] = ordered_json::array();
  for (const StoredControl& c : form.controls) {
    ordered_json j;
    j["class"] = c.className;
    j["name"] = c.name;
    j["left"] = c.left;
    j["top"] = c.top;
    j["width"] = c.width;
    j["height"] = c.height;
    // Left out when empty; ParseControl then leaves the tooltip empty.
    if (!c.toolTip.empty()) j["tooltip"] = ToUtf8(c.toolTip);
    j["properties"] = ordered_json::object();
    for (const auto& [key, value] : c.properties.entries) j["properties"][key] = VariantToJson(value);
    doc["controls"].push_back(std::move(j));
  }
  return doc.dump(2) + "\n";
}

std::string ReadTextFile(const std::string& path, size_t maxBytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Error(ErrorNumber::FileNotFound, path + ": cannot open: " + std::strerror(errno));
  std::string text;
  char buffer[65536];
  // The last read usually comes up short and fails, yet its bytes count. A file of 70000 bytes
  // gives 65536, then 4464 from a failed read, then 0, which ends the loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<size_t>(in.gcount()));
    // Tested after every block, so a huge file is given up at most one block past the limit.
    if (text.size() > maxBytes)
      throw Error(ErrorNumber::BadFileFormat, path + ": the file is larger than " + std::to_string(maxBytes) + " bytes");
  }
  return text;
}

void WriteFileAtomically(const std::string& path, const std::string& text) {
  // In the same directory, so that the rename stays within one file system; the process id keeps
  // two processes from sharing the name.
  std::string temp = path + ".tmp-" + std::to_string(::getpid());
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw Error(ErrorNumber::DeviceIoError, path + ": cannot write: " + std::strerror(errno));
  size_t done = 0;
  while (done < text.size()) {
    // A write may take only part of the data, so the loop goes on from what was done, and repeats
    // a call that a signal interrupted.
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Saved at once, because close and unlink may overwrite errno before the message is built.
      int err = errno;
      ::close(fd);
      ::unlink(temp.c_str());
      throw Error(ErrorNumber::DeviceIoError, path + ": cannot write: " + std::strerror(err));
    }
    done += static_cast<size_t>(n);
  }
  // Flushed before the rename; otherwise a crash could leave the final name on a file whose data
  // never reached the disk.
  bool synced = ::fsync(fd) == 0;
  int err = errno;
  bool closed = ::close(fd) == 0;
  // The first failure is the one reported: the error from close counts only when fsync succeeded.
  if (!closed && synced) err = errno;
  if (!synced || !closed) {
    ::unlink(temp.c_str());
    throw Error(ErrorNumber::DeviceIoError, path + ": cannot write: " + std::strerror(err));
  }
  // The rename swaps the file in one step, so a reader finds either the old content or the new,
  // whole.
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    throw Error(ErrorNumber::DeviceIoError, path + ": cannot replace: " + std::strerror(err));
  }
}

}  // namespace qm::platform
