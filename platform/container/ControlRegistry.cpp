// The table of control classes that form files may name.
#include "platform/container/ControlRegistry.h"

#include <map>

namespace qm::platform {

namespace {
// Maps class names to factories in one table, built on first use so that registration works even
// during static initialization; creating a control looks up its name and runs the factory.
std::map<std::string, ControlFactory>& Registry() {
  static std::map<std::string, ControlFactory> registry;
  return registry;
}
}  // namespace

void RegisterControlClass(const std::string& className, ControlFactory factory) {
  Registry()[className] = std::move(factory);
}

std::shared_ptr<UserControl> CreateControl(const std::string& className) {
  auto it = Registry().find(className);
  return it == Registry().end() ? nullptr : it->second();
}

}  // namespace qm::platform
