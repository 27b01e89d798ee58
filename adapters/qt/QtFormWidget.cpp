// The Qt widget that shows a window of ours: sized by the form's layout, painted from its kept picture, in Qt's
// focus chain.
#include <QCloseEvent>
#include <QFocusEvent>
#include <QPainter>
#include <QPaintEvent>

#include <cairo.h>

#include "adapters/qt/QtAccessible.h"
#include "adapters/qt/QtHostImpl.h"
#include "adapters/qt/QtInput.h"
#include "platform/backend/embedded/EmbeddedBackend.h"
#include "platform/core/Input.h"
#include "platform/core/Messages.h"
#include "platform/core/Window.h"

namespace qm::qt {

FormWidget::FormWidget(QtHost::Impl* host, platform::HWND hwnd, std::unique_ptr<platform::EmbeddedForm> form,
                       QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), host_(host), hwnd_(hwnd), form_(std::move(form)) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  if (form_) {
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  }
}

FormWidget::~FormWidget() {
  StopReadingLook();
  if (host_ && form_) host_->embedded.erase(hwnd_);
}

void FormWidget::Detach() {
  StopReadingLook();
  host_ = nullptr;
  form_.reset();
}

bool FormWidget::Live() const { return host_ && platform::IsWindow(hwnd_); }

QSize FormWidget::sizeHint() const {
  if (!form_) return QWidget::sizeHint();
  return QSize(form_->NaturalSize().width, form_->NaturalSize().height);
}

QSize FormWidget::minimumSizeHint() const {
  if (!form_) return QWidget::minimumSizeHint();
  return QSize(form_->MinimumSize().width, form_->MinimumSize().height);
}

// Only what Qt asks for is painted, from the picture the backend keeps; an embedded form's controls lie over
// Qt's own window background.
void FormWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (form_) painter.fillRect(event->rect(), palette().window());
  if (!Live() || !platform::IsWindowVisible(hwnd_)) return;
  cairo_surface_t* picture = host_->backend->Picture(hwnd_);
  if (!picture) return;
  unsigned char* data = cairo_image_surface_get_data(picture);
  const int width = cairo_image_surface_get_width(picture), height = cairo_image_surface_get_height(picture);
  if (imageOf_ != data || image_.width() != width || image_.height() != height) {
    // cairo's 24-bit images are Qt's 32-bit RGB: a pixel per 32-bit word, the top byte unused.
    image_ = QImage(data, width, height, cairo_image_surface_get_stride(picture), QImage::Format_RGB32);
    imageOf_ = data;
  }
  QRegion clip = event->region();
  if (form_) {
    QRegion controls;
    for (const platform::RECT& r : form_->ControlPlaces()) controls += QRect(r.left, r.top, r.Width(), r.Height());
    clip &= controls;
  }
  painter.setClipRegion(clip);
  painter.drawImage(0, 0, image_);
}

void FormWidget::FollowNow() {
  const QPoint origin = mapToGlobal(QPoint(0, 0));
  host_->Follow(hwnd_, platform::POINT{origin.x(), origin.y()});
}

void FormWidget::Mouse(QMouseEvent* event) {
  if (!Live()) return;
  if (form_ && event->type() == QEvent::MouseButtonPress) setFocus(Qt::MouseFocusReason);
  host_->Follow(hwnd_, WidgetOrigin(event));
  if (HandleMouse(event)) host_->Turn();
  event->accept();
}

void FormWidget::Key(QKeyEvent* event) {
  const bool returnOrEscape = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                              event->key() == Qt::Key_Escape;
  // Return and Escape the control with the focus does not use go to Qt's default and cancel buttons.
  const bool theirs = form_ && returnOrEscape &&
                      !form_->WantsKey(event->key() == Qt::Key_Escape ? platform::VK_ESCAPE : platform::VK_RETURN);
  if (!Live() || theirs) {
    event->ignore();
    return;
  }
  // A key may open a pop-up below the form.
  if (event->type() == QEvent::KeyPress) FollowNow();
  if (!HandleKey(event)) {
    event->ignore();
    return;
  }
  host_->Turn();
  event->accept();
}

// Tab and Shift+Tab move the focus among the form's own tab stops, and at its last (or first) stop on to Qt's
// next (or previous) widget.
bool FormWidget::focusNextPrevChild(bool next) {
  if (!form_ || !Live()) return QWidget::focusNextPrevChild(next);
  if (!form_->TabStaysInside(!next)) return QWidget::focusNextPrevChild(next);
  platform::InputKeyDown(platform::VK_TAB, next ? 0 : platform::ShiftMask);
  host_->Turn();
  return true;
}

void FormWidget::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  if (!form_ || !Live()) return;
  AccessibleFocusChanged(this, true);
  using Entry = platform::EmbeddedForm::Entry;
  form_->FocusEntered(event->reason() == Qt::TabFocusReason       ? Entry::Forward
                      : event->reason() == Qt::BacktabFocusReason ? Entry::Backward
                                                                  : Entry::Other);
  host_->Turn();
}

void FormWidget::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  if (form_ && Live()) AccessibleFocusChanged(this, false);
}

void FormWidget::resizeEvent(QResizeEvent*) {
  if (!form_ || !Live()) return;
  form_->Fit(platform::PixelSize{width(), height()});
  if (isVisible()) FollowNow();
  host_->Turn();
}

void FormWidget::closeEvent(QCloseEvent* event) {
  // Closing a form's Qt window asks the form, which may refuse.
  event->ignore();
  if (!Live() || form_) return;
  platform::PostMessageA(hwnd_, platform::WM_CLOSE, 0, 0);
  host_->Turn();
}

}  // namespace qm::qt
