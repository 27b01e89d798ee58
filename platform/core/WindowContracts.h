// The names that one layer writes on a window and another reads: window properties and window class names.
#pragma once

namespace qm::platform {

// A top-level window with this property sees each key for one of its descendants first (WM_KEYDOWN, WM_CHAR)
// and hands back the code to deliver (0 swallows it). Forms set it: their Tab, Return and Escape work from
// any control of theirs.
inline constexpr const char* KeyPreviewProperty = "qm.KeyPreview";
// The run-time control object behind a window made by one of our controls.
inline constexpr const char* ControlProperty = "qm.Control";
// Non-zero while a form is shown modally.
inline constexpr const char* ModalProperty = "qm.Modal";

// The window class of forms: the top-level windows that are frames of their own, not pop-ups.
inline constexpr const char* FormClassName = "Form";
// The window class of push buttons: the default and cancel buttons a form presses for Return and Escape.
inline constexpr const char* PushButtonClassName = "CommandButton";

}  // namespace qm::platform
