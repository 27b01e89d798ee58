// Reading a desktop's settings as its settings manager publishes them on the X server (the _XSETTINGS_SETTINGS
// property of the _XSETTINGS_S0 selection's owner): a byte-order mark, a serial, then typed named values.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace qm::platform {

// The string setting `name` ("Net/IconThemeName") of the property's bytes, or nothing when the data holds no
// such string setting or is cut short or malformed (read within its bounds, whatever it holds).
std::optional<std::string> XSettingsString(std::string_view data, std::string_view name);

}  // namespace qm::platform
