// The calendar as a Qt 5 widget under a Qt label: prints every date change and key, and the date chosen with
// a double click or Return, which ends Qt's event loop. Optional arguments DAY MONTH YEAR give the first date.
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <qm/Qt5.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  qm::Qt5Host host;
  qm::Window form("Calendar");
  qm::Calendar& calendar = form.AddCalendar();
  if (argc == 4) calendar.SetSelectedDate({int16_t(std::atoi(argv[1])), int16_t(std::atoi(argv[2])), int16_t(std::atoi(argv[3]))});
  calendar.SetSelectedBy(false, true, true);  // a double click or Return chooses the date
  calendar.DateChanged = [](int16_t& day, int16_t& month, int16_t& year) {
    std::printf("changed %04d-%02d-%02d\n", year, month, day);
  };
  calendar.DateSelected = [](int16_t& day, int16_t& month, int16_t& year) {
    std::printf("selected %04d-%02d-%02d\n", year, month, day);
    QApplication::quit();
  };
  calendar.KeyPress = [](int16_t& key) { std::printf("key %d\n", key); };

  QWidget top;
  top.setWindowTitle("Qt calendar");
  auto* layout = new QVBoxLayout(&top);
  layout->addWidget(new QLabel("Pick a date:"));
  QWidget* widget = host.Embed(form, &top);
  layout->addWidget(widget);
  top.show();
  widget->setFocus();
  return application.exec();
}
