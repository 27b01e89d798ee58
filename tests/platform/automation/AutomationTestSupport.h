// Helpers for the automation tests: the error an action throws and a readable form of a variant.
#pragma once
#include <cstdint>
#include <string>

#include "platform/automation/Variant.h"
#include "platform/core/Error.h"
#include "platform/draw/TextRenderer.h"

namespace qm::platform::test {

// The qm::Error number the action throws, 0 when it throws none.
template <typename Action>
int32_t ErrorOf(Action&& action) {
  try {
    action();
  } catch (const Error& e) {
    return e.Number();
  }
  return 0;
}

// "type:text" for failure messages; the text is left out when the value has none.
inline std::string Describe(const Variant& v) {
  std::string out = std::to_string(static_cast<int>(v.Type()));
  try {
    std::string text = ToUtf8(v.ToString());
    out.append(":").append(text);
  } catch (const Error&) {
  }
  return out;
}

}  // namespace qm::platform::test
