// examples/qt5 with Qt's own QCalendarWidget in place of ours, for bench/run's toolkit rows (built for Qt 5 and
// Qt 6): the same dialog (a label, "&Reset", the calendar taking the room, the default button "&OK"), the calendar
// focused, every change of the selected day printed as the example prints it. Optional arguments DAY MONTH YEAR
// give the first date.
#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>

namespace {

void PrintDate(const char* what, const QDate& date) {
  std::printf("%s %04d-%02d-%02d\n", what, date.year(), date.month(), date.day());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  auto* calendar = new QCalendarWidget;
  if (argc == 4) calendar->setSelectedDate(QDate(std::atoi(argv[3]), std::atoi(argv[2]), std::atoi(argv[1])));
  const QDate first = calendar->selectedDate();
  QObject::connect(calendar, &QCalendarWidget::selectionChanged,
                   [calendar] { PrintDate("changed", calendar->selectedDate()); });
  QObject::connect(calendar, &QCalendarWidget::activated, [](const QDate& date) {
    PrintDate("selected", date);
    QApplication::quit();
  });

  QDialog top;
  top.setWindowTitle("Qt calendar");
  auto* layout = new QVBoxLayout(&top);
  layout->addWidget(new QLabel("Pick a date:"));
  auto* reset = new QPushButton("&Reset");
  reset->setAutoDefault(false);
  QObject::connect(reset, &QPushButton::clicked, [calendar, first] { calendar->setSelectedDate(first); });
  layout->addWidget(reset);
  layout->addWidget(calendar, 1);
  auto* ok = new QPushButton("&OK");
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, [calendar] {
    PrintDate("ok", calendar->selectedDate());
    QApplication::quit();
  });
  layout->addWidget(ok);
  top.show();
  calendar->setFocus();
  return application.exec();
}
