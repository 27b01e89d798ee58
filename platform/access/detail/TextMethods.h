// The Text interface of an object whose text is its shown words (a label, a status line): offsets in characters,
// no caret and no selection, one run of default attributes.
#pragma once
#include <dbus/dbus.h>

#include <cstdint>
#include <string>

#include "platform/core/Accessible.h"
#include "platform/core/Types.h"

namespace qm::platform::detail {

constexpr const char* TextIface = "org.a11y.atspi.Text";

// Whether an object has the Text interface: a label or a status line, whose name is the text it shows.
inline bool HasText(const AccessibleNode& node) {
  return node.role == AccessRole::Label || node.role == AccessRole::StatusBar;
}

// The number of characters (code points) of UTF-8 text.
int32_t CharacterCount(const std::string& utf8);

// The reply to a Text method on `text` shown in `extents` (screen pixels); nullptr for a method it does not have.
DBusMessage* AnswerText(DBusMessage* call, const std::string& text, const RECT& extents);

}  // namespace qm::platform::detail
