// The Qt host: forms painted in Qt widgets, other top-level windows as Qt pop-ups, turns from Qt's loop. The one
// source builds the Qt 5 adapter and the Qt 6 one.
#include <QApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "adapters/qt/QtAccessible.h"
#include "adapters/qt/QtHostImpl.h"
#include "control/window/WindowHosts.h"
#include "platform/backend/embedded/EmbeddedBackend.h"
#include "platform/core/Messages.h"
#include "platform/core/Window.h"
#include "platform/draw/TextRenderer.h"

namespace qm {

using platform::HWND;
using qt::FormWidget;

namespace {

// The virtual desktop's size, and the density snapped to 96, 120, 144, ... as the on-screen backend takes it.
platform::ScreenMetrics DisplayMetrics() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) throw std::runtime_error("qm::QtHost: Qt has no screen");
  platform::ScreenMetrics metrics;
  const QRect desktop = screen->virtualGeometry();
  metrics.widthPixels = desktop.x() + desktop.width();
  metrics.heightPixels = desktop.y() + desktop.height();
  metrics.dpi = platform::SnappedDpi(screen->logicalDotsPerInch());
  return metrics;
}

// The work area of the screen a place starts on: the screen less the desktop's panels.
platform::RECT WorkAreaAt(const platform::RECT& place) {
  QScreen* screen = QGuiApplication::screenAt(QPoint(place.left, place.top));
  if (!screen) screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect();
  return platform::RECT{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

}  // namespace

void QtHost::Impl::Follow(HWND topLevel, platform::POINT origin) {
  following = true;
  platform::FollowToolkitWindow(topLevel, origin);
  following = false;
}

void QtHost::Impl::Changed(HWND hwnd) {
  if (embedded.find(hwnd) == embedded.end()) ChangedPopup(hwnd);
}

void QtHost::Impl::ChangedPopup(HWND hwnd) {
  platform::RECT r;
  const bool wanted = adapters::ShowsOnItsOwn(hwnd, r);
  auto p = popups.find(hwnd);
  if (!wanted) {
    if (p != popups.end()) p->second->hide();
    return;
  }
  const bool popup = platform::IsPopupWindow(hwnd);
  if (popup) {
    // Pop-ups lie wholly within the screen's work area, moved there and never cut, as Qt's own do.
    const platform::RECT within = platform::KeepWithin(r, WorkAreaAt(r));
    if (within != r) {
      platform::MoveWindow(hwnd, within.left, within.top, within.Width(), within.Height());
      return;
    }
  }
  FormWidget* widget = nullptr;
  if (p != popups.end()) {
    widget = p->second;
  } else {
    // A pop-up takes Qt's pointer and keyboard while it shows, as the run time's pop-ups hold the capture.
    widget = new FormWidget(this, hwnd, nullptr, nullptr,
                            popup ? Qt::Popup | Qt::FramelessWindowHint
                                  : Qt::Window | Qt::MSWindowsFixedSizeDialogHint);
    widget->setWindowTitle(QString::fromStdString(platform::GetWindowTextA(hwnd)));
    popups[hwnd] = widget;
  }
  if (following) widget->resize(r.Width(), r.Height());
  else widget->setGeometry(r.left, r.top, r.Width(), r.Height());
  if (!widget->isVisible()) widget->show();
  widget->update();
}

void QtHost::Impl::Destroyed(HWND hwnd) {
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

QtHost::QM_QT_HOST() : impl_(std::make_unique<Impl>()) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    throw std::runtime_error("qm::QtHost: make the QApplication first");
  if (window::HostLives()) throw std::runtime_error("qm::QtHost: another host lives in this program");
  Impl* impl = impl_.get();
  impl->wake.setSingleShot(true);
  impl->turn.setSingleShot(true);
  QObject::connect(&impl->wake, &QTimer::timeout, [impl] { impl->Turn(); });
  QObject::connect(&impl->turn, &QTimer::timeout, [impl] { impl->Turn(); });
  platform::EmbeddedToolkit toolkit;
  toolkit.topLevelChanged = [impl](HWND hwnd) { impl->Changed(hwnd); };
  toolkit.topLevelDestroyed = [impl](HWND hwnd) { impl->Destroyed(hwnd); };
  toolkit.invalidated = [impl](HWND hwnd, const platform::RECT& area) {
    if (FormWidget* widget = impl->Showing(hwnd)) widget->update(area.left, area.top, area.Width(), area.Height());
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
  qt::InstallAccessibility(impl);
  window::HostStarted();
}

QtHost::~QM_QT_HOST() {
  window::HostStopped();
  qt::RemoveAccessibility();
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

QWidget* QtHost::Embed(Window& window, QWidget* parent) {
  const HWND form = window::FormWindowOf(window);
  if (impl_->embedded.count(form)) throw std::runtime_error("qm::QtHost::Embed: the window is embedded already");
  auto* widget = new FormWidget(impl_.get(), form, std::make_unique<platform::EmbeddedForm>(window::FormHostOf(window)),
                                parent, Qt::WindowFlags());
  impl_->embedded[form] = widget;
  widget->ReadLookFor(window);
  window.Show();
  impl_->Turn();
  return widget;
}

}  // namespace qm
