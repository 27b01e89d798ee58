// The accessible objects of the run time: the application, its windows and their parts, named by bus paths.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Accessible.h"
#include "platform/core/AccessibleTree.h"
#include "platform/core/Types.h"

namespace qm::platform::detail {

// The application (hwnd 0), a window (part -1) or a part of a window.
using Ref = AccessibleRef;

constexpr const char* RootPath = "/org/a11y/atspi/accessible/root";
constexpr const char* PathPrefix = "/org/a11y/atspi/accessible/";
constexpr const char* NullPath = "/org/a11y/atspi/null";

std::string PathOf(const Ref& ref);
// The object a path names, if it is one of ours (alive or not).
std::optional<Ref> RefOfPath(const std::string& path);
// Whether the object still exists.
bool IsAlive(const Ref& ref);

AccessibleNode Describe(const Ref& ref, const std::string& appName);
std::optional<Ref> ParentOf(const Ref& ref);
std::vector<Ref> ChildrenOf(const Ref& ref);
int32_t IndexInParent(const Ref& ref);

// The object's AT-SPI role number and the two 32-bit words of its state set.
uint32_t RoleNumber(AccessRole role);
std::string RoleName(AccessRole role);
uint64_t StateBits(const Ref& ref, const AccessibleNode& node);
// Screen pixels; an empty rectangle for the application.
RECT ScreenRect(const Ref& ref);
// The table a part belongs to as its cell, or that it is.
std::optional<AccessibleTable> TableOf(const Ref& ref);
// A window's number in its range (parts have none).
std::optional<AccessibleValue> ValueOf(const Ref& ref);

// AT-SPI state numbers the bridge reports.
enum AtspiState : uint32_t {
  StActive = 1,
  StChecked = 4,
  StDefunct = 6,
  StEnabled = 8,
  StExpandable = 9,
  StExpanded = 10,
  StFocusable = 11,
  StFocused = 12,
  StModal = 16,
  StSelectable = 22,
  StSelected = 23,
  StSensitive = 24,
  StShowing = 25,
  StVisible = 30,
  StManagesDescendants = 31,
  StIsDefault = 39
};
constexpr uint64_t Bit(AtspiState s) { return uint64_t{1} << s; }

}  // namespace qm::platform::detail
