// The Qt 5 host: forms painted in Qt widgets, other top-level windows as Qt pop-ups, turns from Qt's loop.
#include "include/qm/Qt5.h"

#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <map>
#include <stdexcept>

#include "adapters/common/ToolkitWindows.h"
#include "adapters/qt5/QtInput.h"
#include "control/window/WindowHosts.h"
#include "platform/backend/embedded/EmbeddedBackend.h"
#include "platform/core/Messages.h"
#include "platform/core/UnhandledError.h"
#include "platform/core/Window.h"
#include "platform/draw/CairoPtr.h"
#include "platform/draw/Compositor.h"
#include "platform/draw/TextRenderer.h"

namespace qm {

using platform::HWND;

namespace {

using platform::IsPopupWindow;

// The virtual desktop's size, and the density snapped to 96, 120, 144, ... as the on-screen backend takes it.
platform::ScreenMetrics DisplayMetrics() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) throw std::runtime_error("qm::Qt5Host: Qt has no screen");
  platform::ScreenMetrics metrics;
  const QRect desktop = screen->virtualGeometry();
  metrics.widthPixels = desktop.x() + desktop.width();
  metrics.heightPixels = desktop.y() + desktop.height();
  metrics.dpi = platform::SnappedDpi(screen->logicalDotsPerInch());
  return metrics;
}

}  // namespace

class FormWidget;

struct Qt5Host::Impl : adapters::ShownWindows<FormWidget> {
  QTimer wake;
  QTimer turn;

  void Changed(HWND hwnd);
  void ChangedPopup(HWND hwnd);
  void Destroyed(HWND hwnd);
};

// A widget that shows one of the run time's top-level windows and hands it the widget's input.
class FormWidget final : public QWidget {
 public:
  FormWidget(Qt5Host::Impl* host, HWND hwnd, bool embedded, QWidget* parent, Qt::WindowFlags flags)
      : QWidget(parent, flags), host_(host), hwnd_(hwnd), embedded_(embedded) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (embedded_) setFocusPolicy(Qt::StrongFocus);
  }
  ~FormWidget() override {
    if (host_ && embedded_) host_->embedded.erase(hwnd_);
  }
  HWND Hwnd() const { return hwnd_; }
  void Detach() { host_ = nullptr; }

  // The run time's screen is the display: the form lies where the widget shows on it, so that what the
  // controls place in screen pixels (the month list below its title) lands at the right place.
  void PlaceForm() {
    if (!host_ || !embedded_ || !platform::IsWindow(hwnd_) || !isVisible()) return;
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    platform::RECT r;
    platform::GetWindowRect(hwnd_, &r);
    if (r.left != origin.x() || r.top != origin.y())
      platform::MoveWindow(hwnd_, origin.x(), origin.y(), r.Width(), r.Height());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (!platform::IsWindow(hwnd_) || !platform::IsWindowVisible(hwnd_)) {
      painter.fillRect(rect(), palette().window());
      return;
    }
    try {
      const platform::CairoSurfacePtr picture(platform::SnapshotWindow(hwnd_));
      cairo_surface_flush(picture.get());
      // cairo's 24-bit images are Qt's 32-bit RGB: a pixel per 32-bit word, the top byte unused.
      const QImage image(cairo_image_surface_get_data(picture.get()), cairo_image_surface_get_width(picture.get()),
                         cairo_image_surface_get_height(picture.get()), cairo_image_surface_get_stride(picture.get()),
                         QImage::Format_RGB32);
      painter.drawImage(0, 0, image);
    } catch (...) {
      platform::ReportUnhandledError(std::current_exception());
    }
  }
  void mousePressEvent(QMouseEvent* event) override { Mouse(event); }
  void mouseDoubleClickEvent(QMouseEvent* event) override { Mouse(event); }
  void mouseReleaseEvent(QMouseEvent* event) override { Mouse(event); }
  void mouseMoveEvent(QMouseEvent* event) override { Mouse(event); }
  void keyPressEvent(QKeyEvent* event) override { Key(event); }
  void keyReleaseEvent(QKeyEvent* event) override { Key(event); }
  // Tab and Backtab belong to the controls, which move the focus among themselves.
  bool focusNextPrevChild(bool) override { return !embedded_ && QWidget::focusNextPrevChild(true); }
  void moveEvent(QMoveEvent*) override { PlaceForm(); }
  void resizeEvent(QResizeEvent*) override { PlaceForm(); }
  void showEvent(QShowEvent*) override {
    // The form follows the widget across the screen: its top-level window's moves place it again.
    if (embedded_ && window() != this) window()->installEventFilter(this);
    PlaceForm();
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window() && event->type() == QEvent::Move) PlaceForm();
    return false;
  }
  void closeEvent(QCloseEvent* event) override {
    // Closing a form's Qt window asks the form, which may refuse.
    event->ignore();
    if (!host_ || embedded_) return;
    platform::PostMessageA(hwnd_, platform::WM_CLOSE, 0, 0);
    host_->Turn();
  }

 private:
  void Mouse(QMouseEvent* event) {
    if (!host_) return;
    if (embedded_ && event->type() == QEvent::MouseButtonPress) setFocus(Qt::MouseFocusReason);
    if (qt5::HandleMouse(event)) host_->Turn();
    event->accept();
  }
  void Key(QKeyEvent* event) {
    if (!host_ || !qt5::HandleKey(event)) {
      event->ignore();
      return;
    }
    host_->Turn();
    event->accept();
  }

  Qt5Host::Impl* host_;
  HWND hwnd_;
  bool embedded_;
};

void Qt5Host::Impl::Changed(HWND hwnd) {
  auto e = embedded.find(hwnd);
  if (e == embedded.end()) {
    ChangedPopup(hwnd);
    return;
  }
  platform::RECT r;
  if (platform::GetWindowRect(hwnd, &r) && e->second->size() != QSize(r.Width(), r.Height()))
    e->second->setFixedSize(r.Width(), r.Height());
  e->second->update();
}

void Qt5Host::Impl::ChangedPopup(HWND hwnd) {
  platform::RECT r;
  const bool wanted = adapters::ShowsOnItsOwn(hwnd, r);
  auto p = popups.find(hwnd);
  if (!wanted) {
    if (p != popups.end()) p->second->hide();
    return;
  }
  FormWidget* widget = nullptr;
  if (p != popups.end()) {
    widget = p->second;
  } else {
    // A pop-up takes Qt's pointer and keyboard while it shows, as the run time's pop-ups hold the capture.
    const bool popup = IsPopupWindow(hwnd);
    widget = new FormWidget(this, hwnd, false, nullptr,
                            popup ? Qt::Popup | Qt::FramelessWindowHint : Qt::Window | Qt::MSWindowsFixedSizeDialogHint);
    widget->setWindowTitle(QString::fromStdString(platform::GetWindowTextA(hwnd)));
    popups[hwnd] = widget;
  }
  widget->setGeometry(r.left, r.top, r.Width(), r.Height());
  if (!widget->isVisible()) widget->show();
  widget->update();
}

void Qt5Host::Impl::Destroyed(HWND hwnd) {
  auto p = popups.find(hwnd);
  if (p != popups.end()) {
    FormWidget* widget = p->second;
    popups.erase(p);
    widget->Detach();
    widget->hide();
    widget->deleteLater();
  }
  auto e = embedded.find(hwnd);
  if (e != embedded.end()) e->second->update();
}

Qt5Host::Qt5Host() : impl_(std::make_unique<Impl>()) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    throw std::runtime_error("qm::Qt5Host: make the QApplication first");
  if (window::HostLives()) throw std::runtime_error("qm::Qt5Host: another host lives in this program");
  Impl* impl = impl_.get();
  impl->wake.setSingleShot(true);
  impl->turn.setSingleShot(true);
  QObject::connect(&impl->wake, &QTimer::timeout, [impl] { impl->Turn(); });
  QObject::connect(&impl->turn, &QTimer::timeout, [impl] { impl->Turn(); });
  platform::EmbeddedToolkit toolkit;
  toolkit.topLevelChanged = [impl](HWND hwnd) { impl->Changed(hwnd); };
  toolkit.topLevelDestroyed = [impl](HWND hwnd) { impl->Destroyed(hwnd); };
  toolkit.invalidated = [impl](HWND hwnd) {
    if (FormWidget* widget = impl->Showing(hwnd)) widget->update();
  };
  // Qt's pop-ups hold the pointer while they show, and a press keeps it for the widget it began in.
  toolkit.captureChanged = [](HWND) {};
  toolkit.wake = [impl] {
    if (!impl->wake.isActive()) impl->wake.start(0);
  };
  toolkit.scheduleTurn = [impl](int64_t delayMs) {
    if (delayMs < 0) impl->turn.stop();
    else impl->turn.start(static_cast<int>(std::min<int64_t>(delayMs, INT32_MAX)));
  };
  toolkit.runNested = [](const std::function<bool()>& isClosed) {
    while (!isClosed()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  };
  impl_->backend = std::make_unique<platform::EmbeddedBackend>(std::move(toolkit), DisplayMetrics());
  // Qt's text goes through fontconfig too, and Qt ends after us.
  platform::ShareFontconfigWithHost();
  window::HostStarted();
}

Qt5Host::~Qt5Host() {
  window::HostStopped();
  Impl* impl = impl_.get();
  for (const auto& [hwnd, widget] : impl->embedded) widget->Detach();
  impl->embedded.clear();
  impl->wake.stop();
  impl->turn.stop();
  impl->backend.reset();
  for (const auto& [hwnd, widget] : impl->popups) {
    widget->Detach();
    delete widget;
  }
  impl->popups.clear();
}

QWidget* Qt5Host::Embed(Window& window, QWidget* parent) {
  const HWND form = window::FormWindowOf(window);
  if (impl_->embedded.count(form)) throw std::runtime_error("qm::Qt5Host::Embed: the window is embedded already");
  auto* widget = new FormWidget(impl_.get(), form, true, parent, Qt::WindowFlags());
  impl_->embedded[form] = widget;
  window.Show();
  impl_->Changed(form);
  impl_->Turn();
  return widget;
}

}  // namespace qm
