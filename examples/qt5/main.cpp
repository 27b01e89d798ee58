// The calendar as a Qt widget between two Qt buttons: prints every date change and key, and the date chosen with
// a double click or Return, which ends Qt's event loop. "&Reset" (Alt+R) goes back to the first date, "&OK" (the
// default button) prints the date and ends. Optional arguments DAY MONTH YEAR give the first date;
// --toolkit-look first gives the calendar the toolkit's theme (colours and font) in place of its own look. The same
// program builds against Qt 5 (qm/Qt5.h) and Qt 6 (qm/Qt6.h).
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#if QT_VERSION_MAJOR >= 6
#include <qm/Qt6.h>
using Host = qm::Qt6Host;
#else
#include <qm/Qt5.h>
using Host = qm::Qt5Host;
#endif

namespace {

void PrintDate(const char* what, int day, int month, int year) {
  std::printf("%s %04d-%02d-%02d\n", what, year, month, day);
  std::fflush(stdout);
}

void PrintDate(const char* what, qm::Date date) { PrintDate(what, date.Day(), date.Month(), date.Year()); }

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // --toolkit-look, if first, is ours: the calendar takes the toolkit's theme.
  const bool toolkitLook = argc > 1 && std::strcmp(argv[1], "--toolkit-look") == 0;
  if (toolkitLook) {
    --argc;
    ++argv;
  }
  Host host;
  qm::Window form("Calendar");
  if (toolkitLook) form.SetLook(qm::Look::Toolkit);
  qm::Calendar& calendar = form.AddCalendar();
  if (argc == 4) calendar.SetSelectedDate(qm::Date(std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3])));
  const qm::Date first = calendar.SelectedDate();
  calendar.SetSelectedBy(false, true, true);  // a double click or Return chooses the date
  calendar.DateChanged = [](int16_t& day, int16_t& month, int16_t& year) { PrintDate("changed", day, month, year); };
  calendar.DateSelected = [](int16_t& day, int16_t& month, int16_t& year) {
    PrintDate("selected", day, month, year);
    QApplication::quit();
  };
  calendar.KeyPress = [](int16_t& key) {
    std::printf("key %d\n", key);
    std::fflush(stdout);
  };

  QDialog top;
  top.setWindowTitle("Qt calendar");
  auto* layout = new QVBoxLayout(&top);
  layout->addWidget(new QLabel("Pick a date:"));
  auto* reset = new QPushButton("&Reset");
  reset->setAutoDefault(false);
  QObject::connect(reset, &QPushButton::clicked, [&calendar, first] { calendar.SetSelectedDate(first); });
  layout->addWidget(reset);
  // The calendar takes what room the window gives it.
  QWidget* widget = host.Embed(form, &top);
  layout->addWidget(widget, 1);
  auto* ok = new QPushButton("&OK");
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, [&calendar] {
    PrintDate("ok", calendar.SelectedDate());
    QApplication::quit();
  });
  layout->addWidget(ok);
  top.show();
  widget->setFocus();
  return application.exec();
}
