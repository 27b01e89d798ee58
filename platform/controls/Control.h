// The base of the run-time controls: a child window placed in its parent's coordinate mode.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Accessible.h"
#include "platform/core/Liveness.h"
#include "platform/core/Types.h"
#include "platform/draw/DrawingSurface.h"

namespace qm::platform {

// The coordinate mode in which a window's children are placed (twips unless set).
ScaleMode GetWindowScaleMode(HWND hwnd);
void SetWindowScaleMode(HWND hwnd, ScaleMode mode);

// Each control describes its window to assistive technologies (AccessibleProvider); the base is a panel named
// by the window's text.
class Control : public AccessibleProvider {
 public:
  ~Control() override;  // destroys the window
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  HWND hWnd() const { return hwnd_; }
  HWND Parent() const { return parent_; }
  const std::string& Name() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }

  // Position and size in the parent's coordinate mode: twips as set, pixels as twips / twips per pixel in
  // single precision (fractional where the twips lie between pixels).
  float Left() const;
  float Top() const;
  float Width() const;
  float Height() const;
  void SetLeft(float v);
  void SetTop(float v);
  void SetWidth(float v);
  void SetHeight(float v);
  void Move(float left, float top, float width, float height);
  // Width and height in twips, whatever the parent's coordinate mode.
  float WidthTwips() const { return width_; }
  float HeightTwips() const { return height_; }

  bool Visible() const;
  void SetVisible(bool visible);
  bool Enabled() const;
  void SetEnabled(bool enabled);
  void SetFocus();
  bool HasFocus() const;
  // Order in which Tab visits the controls of a parent (lower first); -1 = not a tab stop.
  int32_t TabIndex() const { return tabIndex_; }
  void SetTabIndex(int32_t index) { tabIndex_ = index; }

  AccessibleNode Describe() const override;

  // Asked after a call that may have destroyed the control or its window: false once either is gone.
  Liveness::Witness Watch() const { return life_.Watch(); }

 protected:
  // Creates the window of a registered class as a child of `parent`, hidden until made visible. Throws qm::Error
  // (InvalidProcedureCall) when no window can be made: the parent is no window or is being destroyed.
  Control(HWND parent, const std::string& className, int32_t borderPixels);
  // The class procedure hands every message of the window to its object here.
  virtual LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam);
  static LRESULT ClassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  // Hands a WM_MOUSEMOVE on to `handler` as a window in twips reports it: button 1 while the left one is held, the
  // modifiers of the message, the point in twips.
  static void RaiseMouseMoveInTwips(const std::function<void(int16_t button, int16_t shift, float x, float y)>& handler,
                                    WPARAM wParam, LPARAM lParam);
  // Registers a class whose procedure is ClassProc, once per thread.
  static void EnsureClass(const std::string& className, uint32_t classStyle = 0);

 private:
  void ApplyGeometry();
  float ToParent(float twips, bool vertical) const;
  float FromParent(float v, bool vertical) const;

  HWND hwnd_ = 0;
  HWND parent_ = 0;
  std::string name_;
  float left_ = 0, top_ = 0, width_ = 0, height_ = 0;  // twips
  int32_t tabIndex_ = -1;
  Liveness life_;  // ends with the window's last message or with the object
};

}  // namespace qm::platform
