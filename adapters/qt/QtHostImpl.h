// The inside of the Qt host (Qt 5 or Qt 6, whichever the adapter is built for), shared by the host and the widget
// that shows a form.
#pragma once
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <memory>

#include "adapters/common/ToolkitWindows.h"
#include "platform/backend/embedded/EmbeddedForm.h"

#if QT_VERSION_MAJOR >= 6
#include "include/qm/Qt6.h"
#define QM_QT_HOST Qt6Host
#else
#include "include/qm/Qt5.h"
#define QM_QT_HOST Qt5Host
#endif

namespace qm {

// The host class of this build: qm::Qt5Host or qm::Qt6Host.
using QtHost = QM_QT_HOST;

namespace qt {
class FormWidget;
}

struct QtHost::Impl : adapters::ShownWindows<qt::FormWidget> {
  QTimer wake;
  QTimer turn;
  // While a window of ours follows its Qt window to where Qt says it is, Qt is not asked to move it.
  bool following = false;

  void Changed(platform::HWND hwnd);
  void ChangedPopup(platform::HWND hwnd);
  void Destroyed(platform::HWND hwnd);
  void Follow(platform::HWND topLevel, platform::POINT origin);
};

namespace qt {

// A widget that shows one of the run time's top-level windows and hands it the widget's input: an embedded
// form (sized by its layout, in Qt's focus chain) or a window of its own (a pop-up, a dialog).
class FormWidget final : public QWidget {
 public:
  // `form` is the embedded form's layout and focus, null for a window of its own.
  FormWidget(QtHost::Impl* host, platform::HWND hwnd, std::unique_ptr<platform::EmbeddedForm> form, QWidget* parent,
             Qt::WindowFlags flags);
  ~FormWidget() override;
  platform::HWND Hwnd() const { return hwnd_; }
  // The host while it and the window live, else nullptr; whether the widget embeds a form.
  QtHost::Impl* LiveHost() const { return Live() ? host_ : nullptr; }
  bool EmbedsForm() const { return form_ != nullptr; }
  // The host went: the widget shows nothing from now on.
  void Detach();
  // The embedded form is `window`'s, which reads Qt's look through this widget from now on (QtLook.cpp).
  void ReadLookFor(Window& window);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override { Mouse(event); }
  void mouseDoubleClickEvent(QMouseEvent* event) override { Mouse(event); }
  void mouseReleaseEvent(QMouseEvent* event) override { Mouse(event); }
  void mouseMoveEvent(QMouseEvent* event) override { Mouse(event); }
  void keyPressEvent(QKeyEvent* event) override { Key(event); }
  void keyReleaseEvent(QKeyEvent* event) override { Key(event); }
  bool focusNextPrevChild(bool next) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Qt's palette, font or style changed: the window takes the new look, if it takes Qt's (QtLook.cpp).
  void changeEvent(QEvent* event) override;

 private:
  bool Live() const;
  void Mouse(QMouseEvent* event);
  void Key(QKeyEvent* event);
  // Where the widget's top-left is on the screen now, asked of Qt.
  void FollowNow();
  // The window stops reading Qt's look through this widget (QtLook.cpp).
  void StopReadingLook();

  QtHost::Impl* host_;
  platform::HWND hwnd_;
  std::unique_ptr<platform::EmbeddedForm> form_;
  Window* window_ = nullptr;  // the embedded form's window, touched only while the form lives
  // The backend's kept picture as a Qt image over the same pixels, made again only when the picture is.
  QImage image_;
  const void* imageOf_ = nullptr;
};

}  // namespace qt
}  // namespace qm
