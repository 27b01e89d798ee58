// Control classes by name, so that a form file can create the controls it names.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/container/UserControl.h"

namespace qm::platform {

using ControlFactory = std::function<std::shared_ptr<UserControl>()>;

// Registers a class name (case-sensitive); a later registration of the same name replaces the earlier one.
void RegisterControlClass(const std::string& className, ControlFactory factory);
// A new control of the class, or nullptr for an unknown name.
std::shared_ptr<UserControl> CreateControl(const std::string& className);

}  // namespace qm::platform
