// Peer benchmark: Qt 5's QCalendarWidget at 280 x 240 pixels rendered into an off-screen image.
//
// Prints "peer qt5_paint <ms>" for a full render after selecting another day, and "peer qt5_key <ms>" for an arrow
// key delivered to the calendar's day table followed by the render. Runs on Qt's off-screen platform.
#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QImage>
#include <QKeyEvent>
#include <QTableView>

#include <cstdio>

#include "bench/peers/PeerTiming.h"

namespace {
constexpr int Width = 280;
constexpr int Height = 240;
}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QCalendarWidget calendar;
  calendar.resize(Width, Height);
  calendar.setSelectedDate(QDate(2001, 3, 15));
  calendar.show();
  QApplication::processEvents();
  QTableView* days = calendar.findChild<QTableView*>();
  if (!days) {
    std::fprintf(stderr, "peer_qt5: the calendar has no day table\n");
    return 1;
  }
  days->setFocus();
  QApplication::processEvents();
  QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);

  const double paint = qm::bench::peers::MedianMilliseconds([&](int64_t n) {
    calendar.setSelectedDate(QDate(2001, 3, static_cast<int>(1 + n % 28)));
    calendar.render(&image);
  });
  qm::bench::peers::Report("qt5_paint", paint);

  calendar.setSelectedDate(QDate(2001, 3, 14));
  const double key = qm::bench::peers::MedianMilliseconds([&](int64_t n) {
    QKeyEvent press(QEvent::KeyPress, n % 2 == 0 ? Qt::Key_Right : Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(days, &press);
    calendar.render(&image);
  });
  qm::bench::peers::Report("qt5_key", key);

  if (argc > 1) image.save(QString::fromLocal8Bit(argv[1]));
  return 0;
}
