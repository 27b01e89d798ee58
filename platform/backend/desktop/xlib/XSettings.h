// Reading a desktop's settings as its settings manager publishes them on the X server (the _XSETTINGS_SETTINGS
// property of the _XSETTINGS_S0 selection's owner): a byte-order mark, a serial, then typed named values.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Xlib's connection, declared here so that users of the settings need not include Xlib (whose macros rename names).
struct _XDisplay;

namespace qm::platform {

// The string setting `name` ("Net/IconThemeName") of the property's bytes, or nothing when the data holds no
// such string setting or is cut short or malformed (read within its bounds, whatever it holds).
std::optional<std::string> XSettingsString(std::string_view data, std::string_view name);
// The integer setting `name` ("Gtk/AlternativeButtonOrder") of the property's bytes, or nothing as above.
std::optional<int32_t> XSettingsInteger(std::string_view data, std::string_view name);

// The bytes the settings manager of the display's default screen publishes; empty without a manager (or when it
// goes while they are read: an error then is trapped).
std::string PublishedXSettings(_XDisplay* display);

}  // namespace qm::platform
