// Qt's palette and font as the calendars' look: read from the widget that shows the form, again when they change.
#include <QEvent>
#include <QFont>
#include <QPalette>

#include "adapters/qt/QtHostImpl.h"
#include "control/window/ToolkitLook.h"

namespace qm::qt {

namespace {

uint32_t BgrOf(const QColor& c) {
  return static_cast<uint32_t>(c.red()) | static_cast<uint32_t>(c.green()) << 8 | static_cast<uint32_t>(c.blue()) << 16;
}

// The look of Qt's palette and font where `widget` lies (its own, as Qt resolves them from the application's,
// the style's and any style sheet's).
window::ToolkitLook LookOf(const QWidget& widget) {
  const QPalette& palette = widget.palette();
  window::ToolkitLook look;
  look.window = BgrOf(palette.color(QPalette::Active, QPalette::Window));
  look.text = BgrOf(palette.color(QPalette::Active, QPalette::WindowText));
  look.selection = BgrOf(palette.color(QPalette::Active, QPalette::Highlight));
  look.selectionText = BgrOf(palette.color(QPalette::Active, QPalette::HighlightedText));
  look.disabledText = BgrOf(palette.color(QPalette::Disabled, QPalette::WindowText));
  const QFont& font = widget.font();
  look.fontFace = font.family().toStdString();
  look.bold = font.bold();
  look.italic = font.italic();
  return look;
}

}  // namespace

void FormWidget::ReadLookFor(Window& window) {
  window_ = &window;
  window::SetToolkitLookReader(window, [this] { return LookOf(*this); });
}

void FormWidget::StopReadingLook() {
  if (window_ && form_ && Live()) window::SetToolkitLookReader(*window_, nullptr);
  window_ = nullptr;
}

void FormWidget::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  const QEvent::Type type = event->type();
  if (type != QEvent::PaletteChange && type != QEvent::FontChange && type != QEvent::StyleChange) return;
  if (!window_ || !form_ || !Live()) return;
  window::ToolkitThemeChanged(*window_);
  host_->Turn();
}

}  // namespace qm::qt
