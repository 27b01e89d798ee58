// What assistive technologies learn of a window: its role, name, states and actions, its parts without windows
// of their own (a calendar's cells), and the notices the window layer gives while an accessibility bridge runs.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/RuntimeExport.h"
#include "platform/core/Types.h"

namespace qm::platform {

enum class AccessRole : uint8_t {
  Panel,
  Frame,
  Dialog,
  PushButton,
  CheckBox,
  Label,
  ComboBox,
  List,
  ListItem,
  PageTabList,
  PageTab,
  SpinButton,
  Table,
  TableCell,
  Calendar,
  ColorChooser,
  Filler,
  ColumnHeader,
  StatusBar
};

// States a window or part adds to those the window layer knows (enabled, visible, showing, focused window).
enum AccessState : uint32_t {
  AccessFocusable = 1u << 0,
  AccessFocused = 1u << 1,  // for parts: the part that has the keyboard (or pointer) while its window has it
  AccessChecked = 1u << 2,
  AccessSelectable = 1u << 3,
  AccessSelected = 1u << 4,
  AccessExpandable = 1u << 5,
  AccessExpanded = 1u << 6,
  AccessDefault = 1u << 7,  // the button Return presses
  AccessModal = 1u << 8,
  AccessHidden = 1u << 9,  // a part that is not shown
};

struct AccessibleNode {
  AccessRole role = AccessRole::Panel;
  std::string name;  // UTF-8
  std::string description;
  uint32_t states = 0;               // AccessState flags
  std::vector<std::string> actions;  // "press", "toggle", "click"; index = action number
  int32_t parent = -1;               // parts only: the part that holds this one, -1 = the window itself
};

// A number a window holds within a range (a spin button's value).
struct AccessibleValue {
  double current = 0, minimum = 0, maximum = 0, step = 1;
};

// A table of parts: rows x columns cells, each a part, with the selected one.
struct AccessibleTable {
  int32_t part = -1;  // the part that is the table
  int32_t rows = 0, columns = 0;
  int32_t firstCell = 0;  // the part of cell (0, 0); cells follow row by row
  std::vector<std::string> columnNames;
  int32_t firstColumnHeader = -1;  // the part that heads column 0, the others following; -1 = no header parts
};

// Describes a window to assistive technologies. Controls give one for their window; a window without one is a
// plain panel named by its text. Calls come from the bridge between messages, never during painting or input.
class AccessibleProvider {
 public:
  virtual ~AccessibleProvider() = default;
  virtual AccessibleNode Describe() const = 0;
  // Parts inside the window, 0..PartCount()-1, in reading order.
  virtual int32_t PartCount() const { return 0; }
  virtual AccessibleNode DescribePart(int32_t part) const {
    (void)part;
    return {};
  }
  virtual RECT PartRect(int32_t part) const {
    (void)part;
    return {};
  }  // client pixels
  virtual std::optional<AccessibleTable> Table() const { return std::nullopt; }
  // Runs action `action` of the window (part -1) or of a part; false when there is no such action.
  virtual bool DoAction(int32_t part, int32_t action) {
    (void)part;
    (void)action;
    return false;
  }
  // Whether the window's child windows are left out (they are drawn parts of this one, already described).
  virtual bool HidesChildWindows() const { return false; }
  // The window's number within its range, and setting it as the user would (false when it cannot be set).
  virtual std::optional<AccessibleValue> CurrentValue() const { return std::nullopt; }
  virtual bool SetCurrentValue(double value) {
    (void)value;
    return false;
  }
};

// The provider of a window (nullptr: none); it must outlive the window or be removed first. Gone with the window.
void SetAccessibleProvider(HWND hwnd, AccessibleProvider* provider);
QM_RUNTIME AccessibleProvider* GetAccessibleProvider(HWND hwnd);

// The window that names another (a caption beside a field, a frame around a list), 0 for none: readers name the
// labelled window by the label's text and keep its own name as its description. Both must be windows; a window
// labels at most one other, and the link goes with either window.
void SetAccessibleLabel(HWND hwnd, HWND label);
QM_RUNTIME HWND GetAccessibleLabel(HWND hwnd);
// The window `label` names, or 0.
QM_RUNTIME HWND GetLabelledWindow(HWND label);

// What a bridge hears from the window layer and the controls.
class AccessibilityObserver {
 public:
  virtual ~AccessibilityObserver() = default;
  virtual void WindowCreated(HWND hwnd) = 0;
  // Called before the window's destroy messages: the window can still be looked at, its object may be half gone.
  virtual void WindowDestroyed(HWND hwnd) = 0;
  // Name, states or parts of a window may have changed (the focus moving, a box ticked, a new selection).
  virtual void WindowChanged(HWND hwnd) = 0;
  // A key before any window sees it: true when a listener consumed it. `native` may be null.
  virtual bool KeyConsumed(bool pressed, int16_t keyCode, int16_t shift, const NativeKey* native) {
    (void)pressed;
    (void)keyCode;
    (void)shift;
    (void)native;
    return false;
  }
};

// The observer of this thread's window layer; nullptr while no bridge runs, and then every notice costs one test.
QM_RUNTIME void SetAccessibilityObserver(AccessibilityObserver* observer);
QM_RUNTIME AccessibilityObserver* GetAccessibilityObserver();
// A control's notice that what it describes changed.
void NotifyAccessibleChange(HWND hwnd);

}  // namespace qm::platform
