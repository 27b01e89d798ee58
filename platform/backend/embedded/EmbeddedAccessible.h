// What the toolkit adapters' accessible objects read and hear: a form's objects in the toolkit's coordinates,
// their tables and actions, and the changes the toolkit's accessibility is told of. Every adapter uses it.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Accessible.h"
#include "platform/core/AccessibleTree.h"
#include "platform/core/RuntimeExport.h"
#include "platform/core/Types.h"

namespace qm::platform {

// A change of an object the adapter tells its toolkit.
enum class AccessChange : uint8_t {
  Focus,      // the object took the keyboard (after its Focused state turned on)
  State,      // the state `state` turned `on`: an AccessState flag, or an AccessLiveState one when `live`
  Name,       // the object's name is another
  Selection,  // the selection within `ref` (a table, or a list's window) moved to `other`
  Gone,       // the window `ref` and its parts are gone
};

struct AccessEvent {
  AccessChange change = AccessChange::State;
  AccessibleRef ref;
  AccessibleRef other;
  uint32_t state = 0;
  bool live = false;
  bool on = false;
};

// The changes of the objects in this thread's window layer. While it lives it is the thread's accessibility
// observer; it tells only of objects it was asked to Watch (those a toolkit made objects for) and of windows
// that went.
class EmbeddedAccessible final : public AccessibilityObserver {
 public:
  using Listener = std::function<void(const AccessEvent&)>;
  // `wake` asks the toolkit's loop for a turn that ends in Flush (a change made outside one, by the program).
  QM_RUNTIME EmbeddedAccessible(Listener listener, std::function<void()> wake);
  QM_RUNTIME ~EmbeddedAccessible() override;
  EmbeddedAccessible(const EmbeddedAccessible&) = delete;
  EmbeddedAccessible& operator=(const EmbeddedAccessible&) = delete;

  // From now on the changes of the object (and of its window's other objects) are told.
  QM_RUNTIME void Watch(const AccessibleRef& ref);
  // Tells the listener what changed since the last call: states, names, the focus and the selection.
  QM_RUNTIME void Flush();
  // Whether the toolkit's keyboard focus is in the widget that shows the top-level window `form`: until the
  // adapter says so, no object of a form it shows has the focus, whatever the run time's own focus.
  QM_RUNTIME void SetToolkitFocus(HWND form, bool focused);

  // AccessibilityObserver.
  void WindowCreated(HWND hwnd) override;
  void WindowDestroyed(HWND hwnd) override;
  void WindowChanged(HWND hwnd) override;

 private:
  struct Told {
    std::string name;
    uint32_t states = 0, live = 0;
  };
  Told Now(const AccessibleRef& ref) const;
  void Compare(HWND hwnd);

  Listener listener_;
  std::function<void()> wake_;
  std::map<AccessibleRef, Told> told_;
  std::set<HWND> dirty_;
  std::map<HWND, bool> toolkitFocus_;  // the forms a toolkit widget shows, and whether that widget has the focus
};

// The tree as the toolkits show it: a window that is only a control's site (an unnamed panel without parts of
// its own, such as the window around the calendar's surface) is left out, its children standing in its place.
QM_RUNTIME std::vector<AccessibleRef> ShownChildren(const AccessibleRef& ref);
QM_RUNTIME AccessibleRef ShownParent(const AccessibleRef& ref);
QM_RUNTIME int32_t ShownIndexInParent(const AccessibleRef& ref);

// An object's place in the pixels of its top-level window (the toolkit widget's own coordinates for a form it
// shows), empty for one that went.
QM_RUNTIME RECT AccessiblePlace(const AccessibleRef& ref);

// The table an object is (its window's table part), if it is one.
QM_RUNTIME std::optional<AccessibleTable> AccessibleTableOf(const AccessibleRef& table);
// The cell of a table at a row and column (0-based), if there is one.
QM_RUNTIME std::optional<AccessibleRef> AccessibleCellAt(const AccessibleRef& table, int32_t row, int32_t column);
// A table cell's row and column, if the object is one.
struct AccessibleCellPlace {
  AccessibleRef table;
  int32_t row = 0, column = 0;
};
QM_RUNTIME std::optional<AccessibleCellPlace> AccessibleCellPlaceOf(const AccessibleRef& cell);
// The object that heads a table's column, if the table has header objects.
QM_RUNTIME std::optional<AccessibleRef> AccessibleColumnHeader(const AccessibleRef& table, int32_t column);
// The table's selected cells in reading order.
QM_RUNTIME std::vector<AccessibleRef> AccessibleSelectedCells(const AccessibleRef& table);
// Runs an object's action as the user's press would; false when it has no such action or went. The caller
// gives the run time its turn afterwards.
QM_RUNTIME bool DoAccessibleAction(const AccessibleRef& ref, int32_t action);

}  // namespace qm::platform
