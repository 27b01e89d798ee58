// A form shown in a toolkit's widget: it follows the widget on the screen, takes the widget's size through its
// controls' own resizing rules, and shares the toolkit's keyboard focus chain. Every toolkit adapter uses it.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/backend/desktop/WindowRules.h"
#include "platform/core/RuntimeExport.h"
#include "platform/core/Types.h"

namespace qm::platform {

class FormHost;

struct PixelSize {
  int32_t width = 0, height = 0;
  bool operator==(const PixelSize&) const = default;
};

class EmbeddedForm {
 public:
  // Takes the controls' places and sizes as they are now as the form's natural layout: controls are placed
  // before the form is embedded. The host outlives this.
  QM_RUNTIME explicit EmbeddedForm(FormHost& host);

  // The form's window; the host is touched only while it lives (IsWindow), so the form may go first.
  HWND Hwnd() const { return hwnd_; }
  // The natural layout's size, and the size its controls keep when given less room, in pixels.
  PixelSize NaturalSize() const { return natural_; }
  PixelSize MinimumSize() const { return minimum_; }

  // The form takes the widget's size in pixels: every control scaled by the one factor that fits the natural
  // layout into it, each control's own rules then shaping it (the calendar keeps its proportions and its least
  // height), and the whole centred in what the controls leave.
  QM_RUNTIME void Fit(PixelSize size);
  // Where the controls lie in the form, in its pixels: what the widget paints from the form's picture, the
  // toolkit's own background showing around them.
  QM_RUNTIME std::vector<RECT> ControlPlaces() const;

  // Tab or Shift+Tab with the focus in the form: true when the form moves the focus on to another of its own tab
  // stops, or a pop-up of ours has the focus (the adapter then hands it the key); false when the focus is at the last
  // stop (the first for Shift+Tab), where the toolkit's focus chain takes it on to the widget after (or before) this one.
  QM_RUNTIME bool TabStaysInside(bool backwards) const;
  // The toolkit's focus entered the widget: by Tab the first tab stop takes it, by Shift+Tab the last; any
  // other way (a click, the program) keeps the control that had it last.
  enum class Entry { Forward, Backward, Other };
  QM_RUNTIME void FocusEntered(Entry entry);
  // Return or Escape: true when the control with the focus uses the key, or a pop-up of ours has the focus;
  // false lets the toolkit's default or cancel button have it.
  QM_RUNTIME bool WantsKey(int16_t keyCode) const;

 private:
  struct Place {
    float left, top, width, height;  // twips
  };
  // A shown pop-up of ours (the month list opened by F4, the palette) has the run time's focus: every key is its.
  bool PopupHasFocus() const;
  PixelSize BoundsInPixels() const;
  void Scale(double factor, double width, double height);

  FormHost& host_;
  HWND hwnd_;
  std::vector<Place> places_;                    // the natural layout, one per control in the host's order
  double naturalWidth_ = 0, naturalHeight_ = 0;  // twips
  PixelSize natural_, minimum_;
};

// The toolkit's window that shows a top-level window of ours lies with its top-left at `origin` on the screen,
// as the toolkit tells at the time of an event: the window moves there, so that screen points the input
// carries and pop-ups placed from it land right after any move of any window around it.
QM_RUNTIME void FollowToolkitWindow(HWND topLevel, POINT origin);

}  // namespace qm::platform
