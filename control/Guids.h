// GUIDs between their text form {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX} and the published structure.
#pragma once
#include <optional>
#include <string>

#include "include/qm/Unknown.h"

namespace qm::control {

// The GUID of a text in braces with upper- or lower-case digits; nothing for any other text.
std::optional<api::Guid> ParseGuid(const std::string& text);
// Upper-case digits in braces.
std::string FormatGuid(const api::Guid& guid);

}  // namespace qm::control
