// The accessible objects of the window layer, walked the one way every bridge shows them: windows and their parts,
// what names them, which of them a reader reaches, and the states and places the window layer adds.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Accessible.h"
#include "platform/core/RuntimeExport.h"
#include "platform/core/Types.h"

namespace qm::platform {

// A window (part -1) or one of its parts; hwnd 0 is the application that holds the top-level windows.
struct AccessibleRef {
  HWND hwnd = 0;
  int32_t part = -1;
  bool IsRoot() const { return hwnd == 0; }
  bool operator==(const AccessibleRef&) const = default;
  bool operator<(const AccessibleRef& o) const { return hwnd != o.hwnd ? hwnd < o.hwnd : part < o.part; }
};

// What the window layer adds to a node's own states.
enum AccessLiveState : uint32_t {
  AccessLiveEnabled = 1u << 0,
  AccessLiveShowing = 1u << 1,  // shown, and its window too
  AccessLiveFocused = 1u << 2,  // the object that has the keyboard
  AccessLiveActive = 1u << 3,   // a top-level window that holds the keyboard's window
};

// Whether the window (and the part) still exists; the application always does.
QM_RUNTIME bool IsAccessibleAlive(const AccessibleRef& ref);
// A window's or part's own description; a window without a provider is a panel (a frame at the top) named by
// its text. A labelled window is named by its label, and what it would call itself describes it.
QM_RUNTIME AccessibleNode DescribeAccessible(const AccessibleRef& ref);
// The part or window that holds a window's part or a child window; a top-level window's is the application.
QM_RUNTIME AccessibleRef AccessibleParent(const AccessibleRef& ref);
// What a reader reaches inside a window or part, in reading order: shown child windows (unless the window
// draws them as its own parts), then the parts it holds. The application holds its shown top-level windows.
QM_RUNTIME std::vector<AccessibleRef> AccessibleChildren(const AccessibleRef& ref);
// The place among its parent's children, -1 for the application or one no longer there.
QM_RUNTIME int32_t AccessibleIndexInParent(const AccessibleRef& ref);
// AccessLiveState flags of an object described by `node`.
QM_RUNTIME uint32_t AccessibleLiveStates(const AccessibleRef& ref, const AccessibleNode& node);
// The object's place on the screen in pixels; empty for the application or one that went.
QM_RUNTIME RECT AccessibleScreenRect(const AccessibleRef& ref);

}  // namespace qm::platform
