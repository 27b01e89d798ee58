// The form file: a JSON document of the form and each control's class, name, place, size and stored properties.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/container/ControlSite.h"

namespace qm::platform {

struct StoredControl {
  std::string className;
  std::string name;
  float left = 0, top = 0, width = 0, height = 0;  // twips
  std::u16string toolTip;                          // the extender's tooltip
  StoredProperties properties;
};

struct StoredForm {
  std::vector<StoredControl> controls;
};

// Files larger than this, or with lists and objects nested more than FormFileMaxDepth levels deep (the
// document itself is the first level), are refused while parsing.
constexpr size_t FormFileMaxBytes = 4u << 20;
constexpr int FormFileMaxDepth = 8;

// Parses a form file's text; a malformed or mistyped document throws qm::Error (321, "Bad file format")
// whose text names the file and, where known, the control and the key.
StoredForm ParseFormFile(const std::string& text, const std::string& path);
// The document for a form: keys in a fixed order, two-space indentation, a final newline.
std::string FormatFormFile(const StoredForm& form);

// Reads a whole file of at most maxBytes; throws qm::Error naming the file.
std::string ReadTextFile(const std::string& path, size_t maxBytes);
// Writes a new file beside the old one, flushes it to disk and renames it over the old one.
void WriteFileAtomically(const std::string& path, const std::string& text);

}  // namespace qm::platform
