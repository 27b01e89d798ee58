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
// The document for a form: keys in a fixed order, two-space indentation, a final newline. A control that stores
// its tooltip as "ToolTipText" keeps it there and the form's "tooltip" is left out (the same value, written once);
// parsing takes such a control's tooltip from it, and files that hold both still load.
std::string FormatFormFile(const StoredForm& form);

// Reads a whole regular file of at most maxBytes; throws qm::Error naming the file: file not found (53) when
// there is none, bad file format (321) when it is larger, device I/O error (57) when it is a folder, a device
// or a pipe, or cannot be read.
std::string ReadTextFile(const std::string& path, size_t maxBytes);
// Saves a form through SafeReplaceFile; a form whose file would be larger than FormFileMaxBytes is refused
// (qm::Error 57 naming the file and the limit) and the old file kept.
void WriteFormFile(const std::string& path, const StoredForm& form);

}  // namespace qm::platform
